/*
 * Builds a customer's slip history and a film's rental history from one YearFilesScan of the data
 * folder, then totals them and writes them as list lines or semicolon tables. The scan callback
 * appends only to the vector of the part it is given, and gathered joins the parts in order
 * afterwards. A stable descending sort then puts the newest first. Fields are copied trimmed, and
 * each amount is parsed once into optional cents so that totals can leave out the ones that are
 * not amounts.
 */
#include "history/slip_history.h"

#include "core/dates.h"
#include "core/money_text.h"
#include "core/text_rules.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace filmeria {
namespace {

std::string text(const RentalView& slip, SlipField field) {
    return std::string(trimmedView(slip.stored(field)));
}
std::string text(const RentalView& slip, RowField field, int row) {
    return std::string(trimmedView(slip.stored(field, row)));
}

// Only a trimmed Saldato equal to kPaid, letters in either case, counts as paid.
bool isPaid(const RentalView& slip) {
    return equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Saldato)), kPaid);
}

// A date as a day number for ordering: none sorts below every date.
long dayKey(std::string_view date) {
    if (const std::optional<CivilDate> d = parseDate(trimmedView(date)))
        return daysFromCivil(*d);
    // A date that parseDate rejects counts as none; under the descending sorts below, LONG_MIN
    // puts such a slip or row after every dated one.
    return LONG_MIN;
}

// What each part of the scan gathered, put together part by part in file order.
template <typename Row> std::vector<Row> gathered(std::vector<std::vector<Row>>& perPart) {
    // Parts are appended in index order, each part's rows in the order the callback produced them;
    // the rows are moved out, so perPart is left holding moved-from rows.
    std::vector<Row> rows;
    std::size_t total = 0;
    for (const auto& part : perPart)
        total += part.size();
    rows.reserve(total);
    for (auto& part : perPart)
        std::move(part.begin(), part.end(), std::back_inserter(rows));
    return rows;
}

// A field of the companion's tables: quoted when it holds the separator, a quote or a line
// break, its quotes doubled, so that it comes back as it was.
void appendCsvField(std::string& line, std::string_view field, char after = ';') {
    // For example a;"b" is written as "a;""b""" followed by `after`, while a field with none of
    // those characters goes in as it is.
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        line += field;
    } else {
        line += '"';
        for (const char c : field) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    line += after;
}

void appendAmount(std::string& line, std::string_view label, std::int64_t cents) {
    line += label;
    line += " \x80 "; // the euro sign in Windows-1252
    line += amountText(cents);
}

} // namespace

CustomerHistory customerHistory(const std::string& folder, std::string_view card) {
    CustomerHistory history;
    const std::string_view wanted = trimmedView(card);
    // An empty card returns before any scan, so unreadable stays empty too.
    if (wanted.empty())
        return history;
    const YearFilesScan scan(folder);
    history.unreadable = scan.unreadable;
    // One vector per scan part, each filled only through the callback's part index, so no two
    // parts push into the same vector.
    std::vector<std::vector<HistorySlip>> found(scan.partCount());
    scan.run([&](std::size_t part, std::size_t year, const RentalView& slip, std::size_t position) {
        if (!equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Tessera)), wanted))
            return;
        HistorySlip s;
        s.year = scan.years()[year];
        s.position = position;
        s.number = text(slip, SlipField::NumScheda);
        s.date = text(slip, SlipField::Data);
        s.customer = text(slip, SlipField::Cliente);
        s.card = text(slip, SlipField::Tessera);
        s.total = text(slip, SlipField::Totale);
        s.paid = isPaid(slip);
        s.cents = amountInCents(s.total);
        for (int row = 1; row <= kSlipRows; ++row) {
            HistoryFilm film{row,
                             text(slip, RowField::Codice, row),
                             text(slip, RowField::Titolo, row),
                             text(slip, RowField::Prestito, row),
                             text(slip, RowField::Riconsegna, row),
                             text(slip, RowField::TotGiorni, row),
                             text(slip, RowField::PrezzoTot, row)};
            // A row holding only dates or amounts, with neither code nor title, is dropped and not
            // counted as a film.
            if (!film.code.empty() || !film.title.empty())
                s.films.push_back(std::move(film));
        }
        found[part].push_back(std::move(s));
    });
    history.slips = gathered(found);
    std::stable_sort(history.slips.begin(), history.slips.end(),
                     [](const HistorySlip& a, const HistorySlip& b) {
                         // Descending tuple order: the year compared as text, so years of equal
                         // length order as numbers, then the day number, then the position. For
                         // example ("2024", any date, 1) comes before ("2023", ...), and within
                         // one year an undated slip comes after the dated ones. Equal keys keep
                         // the gathered order because the sort is stable.
                         return std::make_tuple(a.year, dayKey(a.date), a.position) >
                                std::make_tuple(b.year, dayKey(b.date), b.position);
                     });
    return history;
}

std::vector<std::string> CustomerHistory::years() const {
    std::vector<std::string> years;
    // Only adjacent repeats are dropped, so each year appears once only while slips stay grouped
    // by year, as customerHistory leaves them.
    for (const HistorySlip& slip : slips)
        if (years.empty() || years.back() != slip.year)
            years.push_back(slip.year);
    return years;
}

HistoryTotals CustomerHistory::totals(std::string_view year) const {
    HistoryTotals totals;
    for (const HistorySlip& slip : slips) {
        if (!year.empty() && slip.year != year)
            continue;
        ++totals.slips;
        totals.films += static_cast<long>(slip.films.size());
        // This tests whether the optional holds an amount, not whether it is zero, so a 0,00 total
        // is summed. A slip with no amount still counts in slips and films. For example a paid
        // 1000, an unpaid 550 and one unreadable total give slips 3, takings 1550, owed 550 and
        // unreadableTotals 1.
        if (!slip.cents) {
            ++totals.unreadableTotals;
            continue;
        }
        totals.takings += *slip.cents;
        if (!slip.paid)
            totals.owed += *slip.cents;
    }
    return totals;
}

std::string customerHistorySlipLine(const HistorySlip& slip) {
    std::string line = "Scheda n. ";
    appendPadded(line, slip.number + '/' + slip.year, 12);
    line += " del ";
    appendPadded(line, slip.date.empty() ? std::string("(senza data)") : slip.date, 12);
    line += "  Totale \x80 ";
    appendPadded(line, slip.total, 10);
    // Both markers are twelve characters long, so the film count starts in the same column either
    // way.
    line += slip.paid ? "  saldata   " : "  DA SALDARE";
    line += "  Film: " + std::to_string(slip.films.size());
    return trimmed(line);
}

std::string customerHistoryFilmLine(const HistoryFilm& film) {
    std::string line = "      ";
    appendPadded(line, film.code, 12);
    line += ' ';
    appendPadded(line, film.title, 40);
    line += " dal ";
    appendPadded(line, film.rented, 10);
    // " in noleggio  " is fourteen characters, as long as " al " plus a ten-character date, which
    // keeps the following columns aligned.
    line += film.returned.empty() ? std::string(" in noleggio  ") : " al " + film.returned;
    if (!film.days.empty())
        line += "  " + film.days + " gg";
    if (!film.amount.empty())
        line += "  \x80 " + film.amount;
    return line;
}

std::string historyTotalsLine(const HistoryTotals& totals) {
    std::string line =
        "Schede: " + std::to_string(totals.slips) + "  Film: " + std::to_string(totals.films) + "  ";
    appendAmount(line, "Incasso", totals.takings);
    line += "  ";
    appendAmount(line, "Da saldare", totals.owed);
    if (totals.unreadableTotals > 0)
        line += "  (" + std::to_string(totals.unreadableTotals) + " totali non leggibili esclusi)";
    return line;
}

FilmHistory filmHistory(const std::string& folder, std::string_view code) {
    FilmHistory history;
    const std::string_view wanted = trimmedView(code);
    // An empty code returns before any scan, with no rentals and no unreadable files.
    if (wanted.empty())
        return history;
    const YearFilesScan scan(folder);
    history.unreadable = scan.unreadable;
    std::vector<std::vector<FilmRental>> found(scan.partCount());
    scan.run([&](std::size_t part, std::size_t year, const RentalView& slip, std::size_t position) {
        // Every row is checked, so a slip naming the film on two rows gives two rentals.
        for (int row = 1; row <= kSlipRows; ++row) {
            if (!equalsIgnoringAsciiCase(trimmedView(slip.stored(RowField::Codice, row)), wanted))
                continue;
            FilmRental r;
            r.year = scan.years()[year];
            r.position = position;
            r.row = row;
            r.slip = text(slip, SlipField::NumScheda);
            r.date = text(slip, SlipField::Data);
            r.customer = text(slip, SlipField::Cliente);
            r.card = text(slip, SlipField::Tessera);
            r.code = text(slip, RowField::Codice, row);
            r.title = text(slip, RowField::Titolo, row);
            r.rented = text(slip, RowField::Prestito, row);
            r.returned = text(slip, RowField::Riconsegna, row);
            r.days = text(slip, RowField::TotGiorni, row);
            r.amount = text(slip, RowField::PrezzoTot, row);
            r.cents = amountInCents(r.amount);
            found[part].push_back(std::move(r));
        }
    });
    history.rentals = gathered(found);
    // Takings are summed before sorting, and only rows whose amount parses are added.
    for (const FilmRental& r : history.rentals) {
        if (r.cents)
            history.takings += *r.cents;
        else
            ++history.unreadableAmounts;
    }
    std::stable_sort(history.rentals.begin(), history.rentals.end(),
                     [](const FilmRental& a, const FilmRental& b) {
                         // Descending by rental day first, so rentals from different year files
                         // interleave by date. Rows with no parsable rental date go last, and
                         // year, position and row break ties, newest first.
                         return std::make_tuple(dayKey(a.rented), a.year, a.position, a.row) >
                                std::make_tuple(dayKey(b.rented), b.year, b.position, b.row);
                     });
    return history;
}

const FilmRental* FilmHistory::last() const {
    // Undated rows sort last, so an undated front means no rental has a date and there is no last
    // customer.
    if (rentals.empty() || dayKey(rentals.front().rented) == LONG_MIN)
        return nullptr;
    return &rentals.front();
}

std::string filmHistoryLine(const FilmRental& rental) {
    std::string line;
    appendPadded(line, rental.rented.empty() ? std::string("(senza data)") : rental.rented, 12);
    line += ' ';
    appendPadded(line, rental.returned.empty() ? std::string("in noleggio") : rental.returned, 11);
    line += "  ";
    appendPadded(line, rental.customer, 30);
    line += " tessera ";
    appendPadded(line, rental.card, 10);
    line += "  ";
    appendPadded(line, rental.days.empty() ? std::string() : rental.days + " gg", 8);
    line += "  \x80 ";
    appendPadded(line, rental.amount, 10);
    line += "  scheda " + rental.slip + '/' + rental.year;
    return line;
}

std::string filmHistoryTotalsLine(const FilmHistory& history) {
    std::string line = "Noleggi: " + std::to_string(history.rentals.size()) + "  ";
    appendAmount(line, "Incasso", history.takings);
    // Left out when last() finds no dated rental.
    if (const FilmRental* last = history.last())
        line += "  Ultimo cliente: " + last->customer + " (tessera " + last->card + ")";
    if (history.unreadableAmounts > 0)
        line += "  (" + std::to_string(history.unreadableAmounts) + " importi non leggibili esclusi)";
    return line;
}

std::string customerHistoryCsv(const CustomerHistory& history) {
    std::string csv = "Anno;Scheda;Posizione;Data;Cliente;Tessera;Totale;Saldato;Riga;Codice;Titolo;Prestito;"
                      "Riconsegna;Giorni;Importo\n";
    for (const HistorySlip& slip : history.slips) {
        std::string head;
        for (const std::string& field : {slip.year, slip.number, std::to_string(slip.position), slip.date,
                                         slip.customer, slip.card, slip.total})
            appendCsvField(head, field);
        head += slip.paid ? "si;" : "no;";
        if (slip.films.empty())
            csv += head + ";;;;;;\n";
        for (const HistoryFilm& film : slip.films) {
            // The row number is written unquoted, and the six film fields that follow complete the
            // fifteen columns, the last one ending the line.
            csv += head + std::to_string(film.row) + ';';
            for (const std::string& field : {film.code, film.title, film.rented, film.returned, film.days})
                appendCsvField(csv, field);
            appendCsvField(csv, film.amount, '\n');
        }
    }
    return csv;
}

std::string filmHistoryCsv(const FilmHistory& history) {
    std::string csv =
        "Anno;Scheda;Posizione;Riga;Codice;Titolo;Cliente;Tessera;Prestito;Riconsegna;Giorni;Importo\n";
    for (const FilmRental& r : history.rentals) {
        appendCsvField(csv, r.year);
        appendCsvField(csv, r.slip);
        // Position and row are numbers and go in unquoted, while the other fields may need
        // quoting.
        csv += std::to_string(r.position) + ';' + std::to_string(r.row) + ';';
        for (const std::string& field : {r.code, r.title, r.customer, r.card, r.rented, r.returned, r.days})
            appendCsvField(csv, field);
        appendCsvField(csv, r.amount, '\n');
    }
    return csv;
}

} // namespace filmeria
