/*
 * Builds one day's till summary by scanning every year file of the folder, then turns it into
 * labelled figures, a semicolon table and the lines of a page. daySummary first collects, for each
 * part of the scan, the slips and returned films that touch the day, then merges the parts in
 * order and adds up counts and cents. dayFigures is the single list of figures that both
 * dayFiguresCsv and dayPageLines walk, so the two give the same entries in the same order.
 */
#include "statistics/day_summary.h"

#include "core/money_text.h"
#include "core/text_rules.h"
#include "core/windows1252.h"

namespace filmeria {

DaySummary daySummary(const std::string& folder, const CivilDate& day) {
    DaySummary summary;
    summary.day = day;
    const std::string date = formatDate(day);
    const YearFilesScan scan(folder);
    summary.unreadable = scan.unreadable;
    struct Found {
        std::vector<DaySlip> slips;
        std::vector<DayReturn> returns;
        long rented = 0;
    };
    // Results are kept per scan part and merged only after run finishes, so the summary's lists
    // come out in part order.
    std::vector<Found> found(scan.partCount());
    // The date as written is the common case; any other way of writing that day is parsed.
    const auto sameDay = [&date, &day](std::string_view text) {
        const std::string_view t = trimmedView(text);
        if (t == date)
            return true;
        // A text that does not parse as a date is simply not that day.
        const std::optional<CivilDate> d = parseDate(t);
        return d && *d == day;
    };
    scan.run([&](std::size_t part, std::size_t year, const RentalView& slip, std::size_t position) {
        Found& f = found[part];
        DaySlip s;
        s.issued = sameDay(slip.stored(SlipField::Data));
        for (int row = 1; row <= kSlipRows; ++row) {
            const std::string_view code = trimmedView(slip.stored(RowField::Codice, row));
            const std::string_view title = trimmedView(slip.stored(RowField::Titolo, row));
            // A row with neither code nor title is an empty line of the slip and counts for
            // nothing.
            if (code.empty() && title.empty())
                continue;
            // Rentals are counted on any slip, even one that is not kept for the day.
            if (sameDay(slip.stored(RowField::Prestito, row)))
                ++f.rented;
            if (!sameDay(slip.stored(RowField::Riconsegna, row)))
                continue;
            ++s.filmsReturned;
            DayReturn r{scan.years()[year],
                        std::string(trimmedView(slip.stored(SlipField::NumScheda))),
                        std::string(code),
                        std::string(title),
                        std::string(trimmedView(slip.stored(SlipField::Cliente))),
                        std::string(trimmedView(slip.stored(RowField::Prestito, row))),
                        std::string(trimmedView(slip.stored(RowField::TotGiorni, row))),
                        std::string(trimmedView(slip.stored(RowField::PrezzoTot, row))),
                        {}};
            // cents stays empty when the amount text is not an amount, and the merge then counts
            // it as unreadable.
            r.cents = amountInCents(r.amount);
            f.returns.push_back(std::move(r));
        }
        // A slip neither dated that day nor with a film returned that day is left out. Its rented
        // rows have already been counted.
        if (!s.issued && s.filmsReturned == 0)
            return;
        s.year = scan.years()[year];
        s.position = position;
        s.number = trimmedView(slip.stored(SlipField::NumScheda));
        s.customer = trimmedView(slip.stored(SlipField::Cliente));
        s.card = trimmedView(slip.stored(SlipField::Tessera));
        s.total = trimmedView(slip.stored(SlipField::Totale));
        s.paid = equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Saldato)), kPaid);
        f.slips.push_back(std::move(s));
    });
    for (Found& f : found) {
        summary.filmsRented += f.rented;
        for (DaySlip& s : f.slips) {
            // An unreadable total is counted once per slip. It is left out of issuedTotal and its
            // paid and unpaid parts, and it adds 0 to paidTotal, though the slip still counts as
            // issued or paid.
            const std::optional<std::int64_t> total = amountInCents(s.total);
            if (!total)
                ++summary.unreadableAmounts;
            if (s.issued) {
                ++summary.slipsIssued;
                ++(s.paid ? summary.issuedPaidSlips : summary.issuedUnpaidSlips);
                if (total) {
                    summary.issuedTotal += *total;
                    (s.paid ? summary.issuedPaid : summary.issuedUnpaid) += *total;
                }
            }
            // slipsPaid covers every kept slip marked paid, so a paid slip from another day with a
            // film returned today is counted here but not among the issued ones.
            if (s.paid) {
                ++summary.slipsPaid;
                summary.paidTotal += total.value_or(0);
            }
            summary.slips.push_back(std::move(s));
        }
        for (DayReturn& r : f.returns) {
            ++summary.filmsReturned;
            if (r.cents)
                summary.returnedAmounts += *r.cents;
            else
                ++summary.unreadableAmounts;
            summary.returns.push_back(std::move(r));
        }
    }
    return summary;
}

std::vector<DayFigure> dayFigures(const DaySummary& s) {
    return {{"Schede emesse", s.slipsIssued, s.issuedTotal},
            {"di cui saldate", s.issuedPaidSlips, s.issuedPaid},
            {"di cui da saldare", s.issuedUnpaidSlips, s.issuedUnpaid},
            {"Film noleggiati", s.filmsRented, std::nullopt},
            {"Film rientrati", s.filmsReturned, s.returnedAmounts},
            {"Schede saldate", s.slipsPaid, s.paidTotal}};
}

// Each figure gives label;count;amount, with the amount left empty when there is none: three
// rentals give "Film noleggiati;3;".
std::string dayFiguresCsv(const DaySummary& summary) {
    std::string csv = "Voce;Numero;Importo\n";
    for (const DayFigure& f : dayFigures(summary)) {
        csv += f.label;
        csv += ';' + std::to_string(f.count) + ';';
        if (f.cents)
            csv += amountText(*f.cents);
        csv += '\n';
    }
    return csv;
}

std::vector<std::string> dayPageLines(const DaySummary& summary, std::size_t maxLines) {
    std::vector<std::string> lines;
    lines.push_back("**Riepilogo del giorno " + formatDate(summary.day));
    lines.emplace_back();
    for (const DayFigure& f : dayFigures(summary)) {
        std::string line;
        // The label is UTF-8 and is converted before padding, so its width is counted in the
        // page's single-byte encoding.
        appendPadded(line, cp1252FromUtf8(f.label), 22);
        std::string count = std::to_string(f.count);
        // The count is right-aligned in six characters, so 42 gets four spaces before it. A count
        // longer than six characters is written whole.
        line += std::string(count.size() < 6 ? 6 - count.size() : 0, ' ') + count;
        if (f.cents) {
            const std::string amount = amountText(*f.cents);
            // Amounts are right-aligned in ten characters the same way.
            line += "   \x80 " + std::string(amount.size() < 10 ? 10 - amount.size() : 0, ' ') + amount;
        }
        lines.push_back(line);
    }
    if (summary.unreadableAmounts > 0)
        lines.push_back("(" + std::to_string(summary.unreadableAmounts) + " importi non leggibili esclusi)");
    // Detail lines are gathered separately so only they are cut to maxLines. The title, the
    // figures and the note on unreadable amounts always go on the page.
    std::vector<std::string> details;
    if (!summary.returns.empty()) {
        details.emplace_back();
        details.push_back("**Film rientrati");
        for (const DayReturn& r : summary.returns) {
            std::string line = "  ";
            appendPadded(line, r.code, 10);
            line += ' ';
            appendPadded(line, r.title, 30);
            line += ' ';
            appendPadded(line, r.customer, 22);
            line += " dal " + r.rented + "  " + (r.days.empty() ? std::string() : r.days + " gg  ") +
                    "\x80 " + r.amount;
            details.push_back(line);
        }
    }
    if (!summary.slips.empty()) {
        details.emplace_back();
        details.push_back("**Schede del giorno");
        for (const DaySlip& s : summary.slips) {
            std::string line = "  n. ";
            appendPadded(line, s.number + '/' + s.year, 11);
            line += ' ';
            appendPadded(line, s.customer, 28);
            line += " \x80 ";
            appendPadded(line, s.total, 10);
            line += s.paid ? " saldata" : " da saldare";
            if (s.issued)
                line += ", emessa oggi";
            if (s.filmsReturned > 0)
                line += ", film rientrati: " + std::to_string(s.filmsReturned);
            details.push_back(line);
        }
    }
    for (std::size_t i = 0; i < details.size(); ++i) {
        // When the page would fill and more than one detail line is left, a single line stands for
        // the rest. With maxLines 60, 59 lines taken and 5 details left, the 60th line is "... e
        // altre 5 righe, non stampate". A single last detail is printed instead, since it takes
        // the same room.
        if (lines.size() + 1 >= maxLines && i + 1 < details.size()) {
            lines.push_back("... e altre " + std::to_string(details.size() - i) + " righe, non stampate");
            break;
        }
        lines.push_back(details[i]);
    }
    return lines;
}

} // namespace filmeria
