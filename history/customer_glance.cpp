/*
 * Builds the customer summary for the slip screen from per-year digests. refresh reads each year
 * file whose stat stamp changed and keeps, per card, the loan days of films still out, the unpaid
 * slips, the amount owed and the last visit day. glance sums the wanted card's shares from current
 * digests and reads any stale file on the spot for that card alone. It then counts late films
 * against today. Both take lock_ only to compare stamps and touch files_, so a glance can run
 * while refresh reads.
 */
#include "history/customer_glance.h"

#include "core/money_text.h"
#include "core/record_file.h"
#include "core/side_by_side.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace filmeria {
namespace {

// Number, then word: countOf(2, "scheda", "schede") gives "2 schede".
std::string countOf(long n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::int64_t nanoseconds(const timespec& t) {
    // Seconds and nanoseconds in one count, so 3 s and 5 ns give 3000000005.
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int32_t dayNumber(std::string_view text) {
    if (const std::optional<CivilDate> date = parseDate(trimmedView(text)))
        return static_cast<std::int32_t>(daysFromCivil(*date));
    // A blank or unparsable date gives kNoDay, the lowest int32, which loses every max and is
    // skipped when counting late films.
    return CustomerGlances::kNoDay;
}

} // namespace

std::string glanceLine(const CustomerGlance& glance) {
    std::string line = glance.filmsOut == 0 ? std::string("nessun film in noleggio")
                                            : countOf(glance.filmsOut, "film", "film") + " in noleggio";
    if (glance.late > 0)
        line += " (" + std::to_string(glance.late) + " in ritardo)";
    line += " · ";
    if (glance.unpaidSlips == 0)
        line += "nessuna scheda da saldare";
    else
        line += "da saldare " + amountText(glance.owed) + " € su " +
                countOf(glance.unpaidSlips, "scheda", "schede");
    line += " · ";
    // No dated slip found reads as a first visit.
    line += glance.lastVisit ? "ultima visita " + formatDate(*glance.lastVisit) : std::string("prima visita");
    return line;
}

std::string glanceQuestion(const CustomerGlance& glance) {
    std::string question = "Il cliente ha ";
    if (glance.late > 0)
        question += std::to_string(glance.late) + " film in ritardo";
    // The connective appears only when there are both late films and an amount owed.
    if (glance.late > 0 && glance.owed > 0)
        question += " e ";
    if (glance.owed > 0)
        question += amountText(glance.owed) + " € da saldare";
    return question + ". Proseguire?";
}

CustomerGlances::CustomerGlances(std::string folder)
    : folder_(std::move(folder)) {}

namespace {

std::optional<CustomerGlances::Stamp> stampOf(const struct stat& st) {
    // Device and inode tell a replaced file from the same one; size and both times catch a change
    // in place.
    return CustomerGlances::Stamp{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim),
                                  nanoseconds(st.st_ctim)};
}

// What one slip adds to its card's share.
void addSlip(CustomerGlances::Share& share, const RentalView& slip) {
    share.lastVisit = std::max(share.lastVisit, dayNumber(slip.stored(SlipField::Data)));
    // A slip owes only when Saldato is not kPaid (in any letter case) and Totale reads as a
    // positive amount; a blank or unreadable total adds nothing.
    if (!equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Saldato)), kPaid)) {
        const std::optional<std::int64_t> total = amountInCents(slip.stored(SlipField::Totale));
        if (total && *total > 0) {
            ++share.unpaidSlips;
            share.owed += *total;
        }
    }
    for (int row = 1; row <= kSlipRows; ++row) {
        const std::string_view rented = trimmedView(slip.stored(RowField::Prestito, row));
        // A row is out when it has a loan date, no return date, and a code or a title.
        if (rented.empty() || !trimmedView(slip.stored(RowField::Riconsegna, row)).empty() ||
            (trimmedView(slip.stored(RowField::Codice, row)).empty() &&
             trimmedView(slip.stored(RowField::Titolo, row)).empty()))
            continue;
        share.rentedOn.push_back(dayNumber(rented));
    }
}

} // namespace

void CustomerGlances::Share::add(const Share& other) {
    rentedOn.insert(rentedOn.end(), other.rentedOn.begin(), other.rentedOn.end());
    unpaidSlips += other.unpaidSlips;
    owed += other.owed;
    lastVisit = std::max(lastVisit, other.lastVisit);
}

std::vector<std::string> CustomerGlances::staleYears(const std::vector<std::string>& years) {
    // Forgets years no longer in the folder; binary_search relies on years being in ascending
    // order.
    std::erase_if(files_, [&](const auto& file) {
        return !std::binary_search(years.begin(), years.end(), file.first);
    });
    std::vector<std::string> stale;
    for (const std::string& year : years) {
        const auto known = files_.find(year);
        struct stat st {};
        // Stale when there is no digest, the file cannot be stat'ed, or its stamp differs from the
        // one read.
        if (known == files_.end() || ::stat(yearFilePath(folder_, year).c_str(), &st) != 0 ||
            known->second.stamp != *stampOf(st))
            stale.push_back(year);
    }
    return stale;
}

void CustomerGlances::refresh() {
    const std::vector<std::string> years = yearFilesIn(folder_);
    std::vector<std::string> stale;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stale = staleYears(years);
    }
    // Read without the lock: a glance meanwhile reads the changed files for its card alone.
    std::vector<std::optional<Digest>> read(stale.size());
    // One scratch block per worker thread, reused for every file that thread reads.
    std::vector<std::vector<char>> blocks(threadsFor(stale.size()));
    sideBySide(stale.size(), blocks.size(), [&](std::uint32_t t, std::size_t i) {
        try {
            const RecordFile file(yearFilePath(folder_, stale[i]), kRentalRecordSize,
                                  RecordFile::IfMissing::Fail);
            struct stat st {};
            // The stamp is taken from the open file, so a later change shows up as a different
            // stamp at the next refresh.
            if (::fstat(file.descriptor(), &st) != 0)
                return;
            Digest digest;
            digest.stamp = *stampOf(st);
            if (file.count() > 0)
                readInBlocks(
                    file, 1, file.count(), blocks[t], [&](const char* records, std::size_t, std::size_t n) {
                        for (std::size_t k = 0; k < n; ++k) {
                            const RentalView slip({records + k * kRentalRecordSize, kRentalRecordSize});
                            const std::string_view card = trimmedView(slip.stored(SlipField::Tessera));
                            // Slips without a card are left out of every share.
                            if (card.empty())
                                continue;
                            auto found = digest.cards.find(card);
                            if (found == digest.cards.end())
                                found = digest.cards.emplace(std::string(card), Share{}).first;
                            addSlip(found->second, slip);
                        }
                        return true;
                    });
            // Only a file read to the end gets a digest; a failed one stays stale, and each glance
            // reads it.
            read[i] = std::move(digest);
        } catch (const ArchiveError&) {
            // A file that cannot be read stays unsummed: each glance reads it, and says so.
        }
    });
    const std::lock_guard<std::mutex> hold(lock_);
    // A year that vanished during the read is still stored here and dropped by the next
    // staleYears.
    for (std::size_t i = 0; i < stale.size(); ++i)
        if (read[i])
            files_[stale[i]] = std::move(*read[i]);
}

CustomerGlance CustomerGlances::glance(std::string_view card, const CivilDate& today, int lateDays) {
    CustomerGlance glance;
    const std::string_view wanted = trimmedView(card);
    const std::vector<std::string> years = yearFilesIn(folder_);
    Share total;
    std::vector<std::string> stale;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stale = staleYears(years);
        for (const auto& [year, digest] : files_) {
            // Stale years are read fresh below instead. The lookup needs stale to be sorted, and
            // it keeps the order of years.
            if (std::binary_search(stale.begin(), stale.end(), year))
                continue;
            // A blank card matches nothing, so it sums to an empty glance.
            if (const auto found = wanted.empty() ? digest.cards.end() : digest.cards.find(wanted);
                found != digest.cards.end())
                total.add(found->second);
        }
    }
    // Reflects this glance's stamp check, not whether the read below succeeds.
    wasCurrent_ = stale.empty();
    if (!stale.empty() && !wanted.empty()) {
        // The files not summed up as they stand, read for this card alone.
        const YearFilesScan scan(folder_, stale);
        glance.unreadable = scan.unreadable;
        std::vector<Share> parts(scan.partCount());
        scan.run([&](std::size_t part, std::size_t, const RentalView& slip, std::size_t) {
            // Compared ignoring ASCII letter case, like the lookup in the digests.
            if (equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Tessera)), wanted))
                addSlip(parts[part], slip);
        });
        for (const Share& part : parts)
            total.add(part);
    }
    const long todayDays = daysFromCivil(today);
    glance.filmsOut = static_cast<long>(total.rentedOn.size());
    for (const std::int32_t day : total.rentedOn)
        glance.late += day != kNoDay && todayDays - day > lateDays;
    glance.unpaidSlips = total.unpaidSlips;
    glance.owed = total.owed;
    if (total.lastVisit != kNoDay)
        glance.lastVisit = civilFromDays(total.lastVisit);
    return glance;
}

} // namespace filmeria
