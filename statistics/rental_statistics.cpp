#include "statistics/rental_statistics.h"

#include "core/dates.h"
#include "core/folded_key_table.h"
#include "core/money_text.h"
#include "core/posix_file.h"
#include "core/record_file.h"
#include "core/side_by_side.h"
#include "core/text_rules.h"
#include "core/windows1252.h"
#include "films/film_store.h"
#include "films/sqlite_access.h"
#include "rentals/rental_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace filmeria {

void PeriodFigures::add(const PeriodFigures& other) {
    slips += other.slips;
    films += other.films;
    takings += other.takings;
    paid += other.paid;
    unpaid += other.unpaid;
}

namespace {

// A film or a card as counted. Its spelling and name are those of the first slip that has it,
// read again once the ten first are known.
struct Counted {
    std::uint32_t first = 0; // that slip's position
    std::uint32_t count = 0;
    std::int64_t takings = 0;
};
// Keyed by the code or card; the letters A-Z in either case are one key.
using CountTable = FoldedKeyTable<Counted>;

void count(CountTable& table, const CountTable::Hashed& key, std::size_t position, std::uint32_t times,
           std::int64_t takings) {
    Counted& counted = *table.insert(key, Counted{static_cast<std::uint32_t>(position), 0, 0}).first;
    if (position < counted.first)
        counted.first = static_cast<std::uint32_t>(position);
    counted.count += times;
    counted.takings += takings;
}

// A film or card met in the block being read, counted once the block's slips are taken: the
// look-ups of a whole block then wait on memory side by side, with no file read between them.
struct Met {
    CountTable::Hashed key; // views the block
    std::uint32_t position = 0;
    std::int64_t takings = 0;
};

// What one thread has counted of the parts it read.
struct Tally {
    std::array<PeriodFigures, 12> months{};
    PeriodFigures other;
    std::array<long, 7> weekdays{};
    CountTable films;
    CountTable cards;
    std::vector<Met> filmsMet; // of the block being read
    std::vector<Met> cardsMet;
};

// Monday 0 ... Sunday 6; 1970-01-01 was a Thursday.
int weekdayOf(const CivilDate& date) {
    const long days = daysFromCivil(date);
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

// Films' titles as the film archive gives them, for the codes found there.
void titleFromFilmArchive(const std::string& folder, std::vector<RankedFilm>& films) {
    struct stat st {};
    if (films.empty() || ::stat((folder + "Film.db").c_str(), &st) != 0)
        return; // no film archive: the slips' titles stand, and none is made
    try {
        FilmStore store(folder);
        for (RankedFilm& film : films) {
            const std::unique_ptr<TSQLiteTable> found = store.withCode(film.code);
            if (found->First() && !found->AtEnd())
                film.title = trimmed(found->BlobTextAt(found->ColumnIndex(filmColumn(FilmField::varTitolo))));
        }
    } catch (const ESQLiteException&) {
        // A film archive that cannot be read leaves the slips' titles.
    }
}

// One slip into the thread's tally; a slip counted in "Altro" adds its warning to the part's.
void takeSlip(const RentalView& slip, std::size_t position, int year, Tally& tally,
              std::vector<std::string>& warnings) {
    PeriodFigures one;
    one.slips = 1;
    const std::string_view dateText = trimmedView(slip.stored(SlipField::Data));
    const std::optional<CivilDate> date = parseDate(dateText);
    const std::optional<std::int64_t> total = amountInCents(slip.stored(SlipField::Totale));
    const bool ofTheYear = date && date->year == year;
    // The rankings count the slips of the months only: "Altro" stands on its own line.
    const bool counted = ofTheYear && total;
    for (int row = 1; row <= kSlipRows; ++row) {
        // A row with a code is a film; without one, its title alone makes it one.
        const std::string_view code = trimmedView(slip.stored(RowField::Codice, row));
        if (!code.empty()) {
            ++one.films;
            if (counted)
                tally.filmsMet.push_back({CountTable::hashed(code), static_cast<std::uint32_t>(position), 0});
        } else if (!trimmedView(slip.stored(RowField::Titolo, row)).empty()) {
            ++one.films;
        }
    }
    if (total) {
        one.takings = *total;
        // What is not marked paid is owed: Incasso is always Saldato plus Da saldare.
        if (equalsIgnoringAsciiCase(trimmedView(slip.stored(SlipField::Saldato)), kPaid))
            one.paid = *total;
        else
            one.unpaid = *total;
    }
    if (counted) {
        tally.months[static_cast<std::size_t>(date->month - 1)].add(one);
        tally.weekdays[static_cast<std::size_t>(weekdayOf(*date))] += one.films;
        if (const std::string_view card = trimmedView(slip.stored(SlipField::Tessera)); !card.empty())
            tally.cardsMet.push_back(
                {CountTable::hashed(card), static_cast<std::uint32_t>(position), *total});
        return;
    }
    tally.other.add(one);
    if (warnings.size() >= kWarningsListed)
        return;
    std::string why = "Scheda n. " + utf8FromCp1252(trimmedView(slip.stored(SlipField::NumScheda))) +
                      " (posizione " + std::to_string(position) + "):";
    if (!ofTheYear)
        why += " data \"" + utf8FromCp1252(dateText) + "\" non dell'anno " + std::to_string(year);
    if (!total)
        why += std::string(ofTheYear ? "" : ";") + " totale \"" +
               utf8FromCp1252(trimmedView(slip.stored(SlipField::Totale))) + "\" non valido";
    warnings.push_back(std::move(why));
}

// Counts what the block met, each slot brought into the cache kLookAhead look-ups ahead.
void countMet(CountTable& table, std::vector<Met>& met) {
    takeAnnouncedAhead(
        met.size(), [&](std::size_t i) { table.prefetch(met[i].key); },
        [&](std::size_t i) {
            count(table, met[i].key, met[i].position, 1, met[i].takings);
            return true;
        });
    met.clear();
}

// Adds the counts of `from` to those of `into`.
void mergeCounts(CountTable& into, const CountTable& from) {
    from.forEach([&into](std::string_view key, const Counted& counted) {
        count(into, CountTable::hashed(key), counted.first, counted.count, counted.takings);
    });
}

// A key as ranked: the table's keys are folded, so their order is that of the letters in either case.
struct Ranked {
    std::string_view key;
    Counted counted;
};

// The ten first by count; ties in the order of the code or card, letters in either case. Kept
// as the table is walked: the ranking holds ten entries, never a copy of the table.
std::vector<Ranked> topTen(const CountTable& table) {
    const auto before = [](const Ranked& a, const Ranked& b) {
        return a.counted.count != b.counted.count ? a.counted.count > b.counted.count : a.key < b.key;
    };
    std::vector<Ranked> order;
    order.reserve(kTopCount + 1);
    table.forEach([&](std::string_view key, const Counted& counted) {
        const Ranked entry{key, counted};
        if (order.size() == kTopCount && !before(entry, order.back()))
            return;
        order.insert(std::upper_bound(order.begin(), order.end(), entry, before), entry);
        if (order.size() > kTopCount)
            order.pop_back();
    });
    return order;
}

} // namespace

YearStatistics yearStatistics(const std::string& folder, int year, Progress* progress) {
    YearStatistics figures;
    figures.year = year;
    const std::string path = yearFilePath(folder, std::to_string(year));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            failOnFile("impossibile leggere", path, errno);
        return figures;
    }

    // The file open under its shared lock until every part of it is read.
    const RecordFile file(path, kRentalRecordSize, RecordFile::IfMissing::Fail);
    const std::size_t count = file.count();
    const std::size_t perPart = recordsPerPart(kRentalRecordSize);
    const std::size_t parts = (count + perPart - 1) / perPart;
    const std::size_t threads = threadsFor(parts);
    std::vector<Tally> tallies(threads);
    for (Tally& tally : tallies) {
        // Room for a store's films and for its customers' cards, so the tables rarely grow and stay
        // small enough for the cache; the first thread's cards take the others' in the end.
        tally.films.reserve(std::min<std::size_t>(count, 16384));
        tally.cards.reserve(&tally == &tallies.front() ? std::min<std::size_t>(count, 65536)
                                                       : std::min<std::size_t>(count / threads, 32768));
    }
    std::vector<std::vector<std::string>> warningsOf(parts);
    std::vector<std::vector<char>> blocks(threads);
    std::atomic<std::uint64_t> read{0}; // slips read by every thread, told by the caller's
    sideBySide(parts, threads, [&](std::uint32_t t, std::size_t p) {
        readInBlocks(file, p * perPart + 1, std::min(count, (p + 1) * perPart), blocks[t],
                     [&](const char* records, std::size_t first, std::size_t n) {
                         const auto slip = [records](std::size_t i) {
                             return RentalView({records + i * kRentalRecordSize, kRentalRecordSize});
                         };
                         Tally& tally = tallies[t];
                         for (std::size_t i = 0; i < n; ++i)
                             takeSlip(slip(i), first + i, year, tally, warningsOf[p]);
                         countMet(tally.films, tally.filmsMet);
                         countMet(tally.cards, tally.cardsMet);
                         const std::uint64_t sofar = read.fetch_add(n, std::memory_order_relaxed) + n;
                         if (progress != nullptr && t == 0)
                             progress->advance(sofar, count);
                         return true;
                     });
    });
    if (progress != nullptr)
        progress->advance(count, count);

    Tally& all = tallies.front();
    for (std::size_t t = 1; t < tallies.size(); ++t) {
        const Tally& other = tallies[t];
        for (std::size_t m = 0; m < all.months.size(); ++m)
            all.months[m].add(other.months[m]);
        all.other.add(other.other);
        for (std::size_t d = 0; d < all.weekdays.size(); ++d)
            all.weekdays[d] += other.weekdays[d];
        mergeCounts(all.films, other.films);
        mergeCounts(all.cards, other.cards);
    }
    figures.months = all.months;
    figures.other = all.other;
    figures.filmsByWeekday = all.weekdays;
    for (const PeriodFigures& month : figures.months)
        figures.total.add(month);
    for (std::vector<std::string>& part : warningsOf) {
        const std::size_t room = kWarningsListed - figures.warnings.size();
        const auto end = part.begin() + static_cast<std::ptrdiff_t>(std::min(room, part.size()));
        std::move(part.begin(), end, std::back_inserter(figures.warnings));
    }

    // The spellings and names of the first slips, read again.
    std::vector<char> record(kRentalRecordSize);
    const auto firstSlip = [&](const Ranked& entry) {
        file.readRecords(entry.counted.first, 1, record.data());
        return RentalView({record.data(), record.size()});
    };
    for (const Ranked& film : topTen(all.films)) {
        RankedFilm ranked{std::string(film.key), {}, static_cast<long>(film.counted.count)};
        const RentalView slip = firstSlip(film);
        for (int row = 1; row <= kSlipRows; ++row) {
            const std::string_view code = trimmedView(slip.stored(RowField::Codice, row));
            if (equalsIgnoringAsciiCase(code, ranked.code)) {
                ranked.code = code;
                ranked.title = trimmedView(slip.stored(RowField::Titolo, row));
                break;
            }
        }
        figures.topFilms.push_back(std::move(ranked));
    }
    titleFromFilmArchive(folder, figures.topFilms);
    for (const Ranked& customer : topTen(all.cards)) {
        const RentalView slip = firstSlip(customer);
        figures.topCustomers.push_back({std::string(trimmedView(slip.stored(SlipField::Tessera))),
                                        std::string(trimmedView(slip.stored(SlipField::Cliente))),
                                        static_cast<long>(customer.counted.count), customer.counted.takings});
    }
    return figures;
}

std::string unlistedWarningsLine(const YearStatistics& year) {
    const auto listed = static_cast<long>(year.warnings.size());
    if (year.other.slips <= listed)
        return {};
    return "... e altre " + std::to_string(year.other.slips - listed) + " schede in Altro, non elencate";
}

std::string rankedFilmName(const YearStatistics& year, std::size_t index) {
    const RankedFilm& film = year.topFilms[index];
    const std::string& name = film.title.empty() ? film.code : film.title;
    const auto sameName = [&name](const RankedFilm& other) {
        return (other.title.empty() ? other.code : other.title) == name;
    };
    if (std::count_if(year.topFilms.begin(), year.topFilms.end(), sameName) > 1)
        return name + " (" + film.code + ")";
    return name;
}

std::string monthlyTable(const YearStatistics& figures) {
    std::string table = "Mese;Schede;Film;Incasso;Saldato;Da saldare\n";
    const auto line = [&table](const std::string& name, const PeriodFigures& f) {
        table += name + ';' + std::to_string(f.slips) + ';' + std::to_string(f.films) + ';' +
                 amountText(f.takings) + ';' + amountText(f.paid) + ';' + amountText(f.unpaid) + '\n';
    };
    for (std::size_t m = 0; m < figures.months.size(); ++m)
        line((m < 9 ? "0" : "") + std::to_string(m + 1), figures.months[m]);
    line("Totale", figures.total);
    if (figures.other.slips > 0)
        line("Altro", figures.other);
    return table;
}

} // namespace filmeria
