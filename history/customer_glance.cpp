#include "history/customer_glance.h"

#include "core/money_text.h"
#include "core/record_file.h"
#include "core/side_by_side.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace filmeria {
namespace {

std::string countOf(long n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::int64_t nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int32_t dayNumber(std::string_view text) {
    if (const std::optional<CivilDate> date = parseDate(trimmedView(text)))
        return static_cast<std::int32_t>(daysFromCivil(*date));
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
    line += glance.lastVisit ? "ultima visita " + formatDate(*glance.lastVisit) : std::string("prima visita");
    return line;
}

std::string glanceQuestion(const CustomerGlance& glance) {
    std::string question = "Il cliente ha ";
    if (glance.late > 0)
        question += std::to_string(glance.late) + " film in ritardo";
    if (glance.late > 0 && glance.owed > 0)
        question += " e ";
    if (glance.owed > 0)
        question += amountText(glance.owed) + " € da saldare";
    return question + ". Proseguire?";
}

CustomerGlances::CustomerGlances(std::string folder)
    : folder_(std::move(folder)) {}

void CustomerGlances::refresh() {
    const std::lock_guard<std::mutex> hold(lock_);
    refreshLocked();
}

void CustomerGlances::refreshLocked() {
    const std::vector<std::string> years = yearFilesIn(folder_);
    std::erase_if(files_, [&](const auto& file) {
        return !std::binary_search(years.begin(), years.end(), file.first);
    });
    // The files that changed since they were read, read again side by side.
    std::vector<std::pair<std::string, std::string>> changed; // year, path
    for (const std::string& year : years) {
        const std::string path = yearFilePath(folder_, year);
        struct stat st {};
        const auto known = files_.find(year);
        if (known != files_.end() && ::stat(path.c_str(), &st) == 0 && !known->second.unreadable &&
            known->second.device == st.st_dev && known->second.inode == st.st_ino &&
            known->second.size == st.st_size && known->second.modifiedNs == nanoseconds(st.st_mtim) &&
            known->second.changedNs == nanoseconds(st.st_ctim))
            continue;
        changed.emplace_back(year, path);
    }
    std::vector<Digest> read(changed.size());
    std::vector<std::vector<char>> blocks(threadsFor(changed.size()));
    sideBySide(changed.size(), blocks.size(), [&](std::uint32_t t, std::size_t i) {
        Digest& digest = read[i];
        const std::string& path = changed[i].second;
        try {
            const RecordFile file(path, kRentalRecordSize, RecordFile::IfMissing::Fail);
            struct stat st {};
            if (::fstat(file.descriptor(), &st) == 0) {
                digest.device = st.st_dev;
                digest.inode = st.st_ino;
                digest.size = st.st_size;
                digest.modifiedNs = nanoseconds(st.st_mtim);
                digest.changedNs = nanoseconds(st.st_ctim);
            }
            if (file.count() == 0)
                return;
            readInBlocks(
                file, 1, file.count(), blocks[t], [&](const char* records, std::size_t, std::size_t n) {
                    for (std::size_t k = 0; k < n; ++k) {
                        const RentalView slip({records + k * kRentalRecordSize, kRentalRecordSize});
                        const std::string_view card = trimmedView(slip.stored(SlipField::Tessera));
                        if (card.empty())
                            continue;
                        auto found = digest.cards.find(card);
                        if (found == digest.cards.end())
                            found = digest.cards.emplace(std::string(card), Share{}).first;
                        Share& share = found->second;
                        share.lastVisit = std::max(share.lastVisit, dayNumber(slip.stored(SlipField::Data)));
                        if (!equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Saldato)), kPaid)) {
                            const std::optional<std::int64_t> total =
                                amountInCents(slip.stored(SlipField::Totale));
                            if (total && *total > 0) {
                                ++share.unpaidSlips;
                                share.owed += *total;
                            }
                        }
                        for (int row = 1; row <= kSlipRows; ++row) {
                            const std::string_view rented = trimmedView(slip.stored(RowField::Prestito, row));
                            if (rented.empty() ||
                                !trimmedView(slip.stored(RowField::Riconsegna, row)).empty() ||
                                (trimmedView(slip.stored(RowField::Codice, row)).empty() &&
                                 trimmedView(slip.stored(RowField::Titolo, row)).empty()))
                                continue;
                            share.rentedOn.push_back(dayNumber(rented));
                        }
                    }
                    return true;
                });
        } catch (const ArchiveError& e) {
            digest = Digest{};
            digest.unreadable = UnreadableYearFile{path.substr(path.rfind('/') + 1), e.what()};
        }
    });
    for (std::size_t i = 0; i < changed.size(); ++i)
        files_[changed[i].first] = std::move(read[i]);
}

CustomerGlance CustomerGlances::glance(std::string_view card, const CivilDate& today, int lateDays) {
    const std::lock_guard<std::mutex> hold(lock_);
    refreshLocked();
    CustomerGlance glance;
    const std::string_view wanted = trimmedView(card);
    const long todayDays = daysFromCivil(today);
    std::int32_t lastVisit = kNoDay;
    for (const auto& [year, digest] : files_) {
        if (digest.unreadable)
            glance.unreadable.push_back(*digest.unreadable);
        const auto found = wanted.empty() ? digest.cards.end() : digest.cards.find(wanted);
        if (found == digest.cards.end())
            continue;
        const Share& share = found->second;
        glance.filmsOut += static_cast<long>(share.rentedOn.size());
        for (const std::int32_t day : share.rentedOn)
            glance.late += day != kNoDay && todayDays - day > lateDays;
        glance.unpaidSlips += share.unpaidSlips;
        glance.owed += share.owed;
        lastVisit = std::max(lastVisit, share.lastVisit);
    }
    if (lastVisit != kNoDay)
        glance.lastVisit = civilFromDays(lastVisit);
    return glance;
}

} // namespace filmeria
