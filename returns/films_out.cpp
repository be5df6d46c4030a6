#include "returns/films_out.h"

#include "core/posix_file.h"
#include "core/record_file.h"
#include "core/side_by_side.h"
#include "core/text_rules.h"
#include "rentals/rental_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <exception>
#include <memory>
#include <utility>

namespace filmeria {
namespace {

struct Part {
    std::size_t file; // among the year files
    std::size_t first;
    std::size_t last;
};

// The order of the list: most days out first, rows without a date last; equal ranks keep the
// order they were gathered in (year, position, row).
std::uint32_t rankOf(std::int32_t daysOut, std::int32_t noDays) {
    if (daysOut == noDays)
        return UINT32_MAX;
    return static_cast<std::uint32_t>(std::int64_t{INT32_MAX} - daysOut);
}

} // namespace

FilmOut FilmsOut::operator[](std::size_t i) const {
    const Entry& e = entries_[i];
    const char* text = texts_[e.arena].at(e.text);
    std::array<std::string_view, TextCount> t;
    for (std::size_t k = 0; k < TextCount; ++k) {
        t[k] = std::string_view(text, e.lengths[k]);
        text += e.lengths[k];
    }
    std::optional<long> days;
    if (e.daysOut != kNoDays)
        days = e.daysOut;
    return {t[Year], t[Slip], e.position, e.row, t[Code], t[Title], t[Customer], t[Card], t[Rented], days};
}

std::size_t FilmsOut::outLongerThan(long days) const {
    const auto longer = std::partition_point(entries_.begin(), entries_.end(), [days](const Entry& e) {
        return e.daysOut != kNoDays && e.daysOut > days;
    });
    return static_cast<std::size_t>(longer - entries_.begin());
}

std::optional<FilmOut> FilmsOut::findCode(std::string_view code) const {
    const std::string_view wanted = trimmedView(code);
    if (wanted.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.lengths[Code] != wanted.size())
            continue;
        const char* text = texts_[e.arena].at(e.text) + e.lengths[Year] + e.lengths[Slip];
        if (equalsIgnoringAsciiCase(std::string_view(text, wanted.size()), wanted))
            return (*this)[i];
    }
    return std::nullopt;
}

FilmsOut filmsOut(const std::string& folder, const CivilDate& today, FilmsOut reuse) {
    using Entry = FilmsOut::Entry;
    const std::vector<std::string> years = yearFilesIn(folder);
    // Each year file open under its shared lock until every part of it is read.
    std::vector<RecordFile> files;
    std::vector<std::string_view> yearOf; // of each file read
    std::vector<Part> parts;
    files.reserve(years.size());
    FilmsOut out = std::move(reuse);
    out.unreadable.clear();
    out.entries_.clear();
    for (const std::string& year : years) {
        // A year file that cannot be read is named; the others are read all the same.
        const std::string path = yearFilePath(folder, year);
        try {
            files.emplace_back(path, kRentalRecordSize, RecordFile::IfMissing::Fail);
        } catch (const ArchiveError& e) {
            out.unreadable.push_back({path.substr(path.rfind('/') + 1), e.what()});
            continue;
        }
        yearOf.push_back(year);
        const std::size_t count = files.back().count();
        const std::size_t perPart = recordsPerPart(kRentalRecordSize);
        for (std::size_t first = 1; first <= count; first += perPart)
            parts.push_back({files.size() - 1, first, std::min(count, first + perPart - 1)});
    }

    const std::size_t threads = threadsFor(parts.size());
    std::size_t slips = 0;
    for (const RecordFile& file : files)
        slips += file.count();

    // Each thread keeps the films it finds in its own arena and list; each part remembers where
    // its films are, so the list can be put together in the files' order.
    struct Found {
        std::uint32_t arena;
        std::size_t begin;
        std::size_t end;
    };
    using Entries = FilmsOut::Entries;
    std::vector<Entries> entriesOf = std::move(out.gathered_);
    entriesOf.resize(threads);
    out.texts_.resize(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        out.texts_[t].clear();
        // Room for two films out a slip, kept emptied in gathered_, or new: a room mapped and not
        // filled costs nothing, a list that outgrows it is copied.
        entriesOf[t].reserve(2 * slips / threads);
    }
    std::vector<Found> found(parts.size());
    const long todayDays = daysFromCivil(today);
    const auto takeSlip = [&](std::uint32_t t, const RentalView& slip, std::size_t position,
                              std::string_view year) {
        TextArena& text = out.texts_[t];
        for (int row = 1; row <= kSlipRows; ++row) {
            // Most rows are blank or returned: the fields that rule a row out are read first.
            const std::string_view rented = trimmedView(slip.stored(RowField::Prestito, row));
            if (rented.empty() || !trimmedView(slip.stored(RowField::Riconsegna, row)).empty())
                continue;
            const std::string_view code = trimmedView(slip.stored(RowField::Codice, row));
            const std::string_view title = trimmedView(slip.stored(RowField::Titolo, row));
            if (code.empty() && title.empty())
                continue;
            std::int32_t days = FilmsOut::kNoDays;
            if (const std::optional<CivilDate> date = parseDate(rented))
                days = static_cast<std::int32_t>(
                    std::clamp<long>(todayDays - daysFromCivil(*date), INT32_MIN + 1, INT32_MAX));
            const std::array<std::string_view, FilmsOut::TextCount> texts = {
                year,
                trimmedView(slip.stored(SlipField::NumScheda)),
                code,
                title,
                trimmedView(slip.stored(SlipField::Cliente)),
                trimmedView(slip.stored(SlipField::Tessera)),
                rented};
            // A field holds at most 255 bytes: its length is one byte in the record. The room is
            // made first: it may begin a new chunk.
            text.reserveMore(std::size_t{255} * FilmsOut::TextCount);
            Entry entry{
                t,  static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(position), days,
                {}, static_cast<std::uint8_t>(row)};
            for (std::size_t k = 0; k < texts.size(); ++k) {
                entry.lengths[k] = static_cast<std::uint8_t>(texts[k].size());
                text.appendReserved(texts[k]);
            }
            entriesOf[t].push_back(entry);
        }
    };
    // The parts are read side by side, each thread into its own block.
    std::vector<std::vector<char>> blocks(threads);
    sideBySide(parts.size(), threads, [&](std::uint32_t t, std::size_t p) {
        const Part& part = parts[p];
        found[p] = {t, entriesOf[t].size(), 0};
        readInBlocks(files[part.file], part.first, part.last, blocks[t],
                     [&](const char* records, std::size_t first, std::size_t n) {
                         for (std::size_t i = 0; i < n; ++i)
                             takeSlip(t, RentalView({records + i * kRentalRecordSize, kRentalRecordSize}),
                                      first + i, yearOf[part.file]);
                         return true;
                     });
        found[p].end = entriesOf[t].size();
    });

    // The list in its order: a stable sort on the rank, two passes of 16 bits, the first one
    // taking the films part by part (the files' order); the second is left out when every rank
    // has the same upper half (days out seldom differ there).
    std::size_t total = 0;
    for (const Entries& entries : entriesOf)
        total += entries.size();
    const auto rank = [](const Entry& e) { return rankOf(e.daysOut, FilmsOut::kNoDays); };
    const auto scatter = [&](int shift, const auto& forEach, Entries& into) {
        std::vector<std::size_t> counts(std::size_t{1} << 16, 0);
        forEach([&](const Entry& e) { ++counts[(rank(e) >> shift) & 0xFFFF]; });
        const bool oneDigit = std::find(counts.begin(), counts.end(), total) != counts.end();
        if (oneDigit && shift > 0)
            return true; // already in order
        into.resize(total);
        std::size_t at = 0;
        for (std::size_t& count : counts)
            at += std::exchange(count, at);
        forEach([&](const Entry& e) { into[counts[(rank(e) >> shift) & 0xFFFF]++] = e; });
        return oneDigit;
    };
    scatter(
        0,
        [&](const auto& visit) {
            for (const Found& f : found)
                for (std::size_t i = f.begin; i < f.end; ++i)
                    visit(entriesOf[f.arena][i]);
        },
        out.entries_);
    for (Entries& entries : entriesOf)
        entries.clear();
    out.gathered_ = std::move(entriesOf);
    Entries upper;
    const bool sameUpperHalf = scatter(
        16,
        [&](const auto& visit) {
            for (const Entry& e : out.entries_)
                visit(e);
        },
        upper);
    if (!sameUpperHalf)
        out.entries_.swap(upper);
    return out;
}

} // namespace filmeria
