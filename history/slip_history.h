#pragma once
// What a customer rented over the years and who rented a film: gathered from every year file
// of the data folder, nothing stored anywhere else. Texts are Windows-1252, trimmed.
#include "rentals/year_scan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace filmeria {

struct HistoryFilm {
    int row = 0; // 1 to 10
    std::string code, title, rented, returned, days, amount;
};

struct HistorySlip {
    std::string year; // of the year file
    std::size_t position = 0;
    std::string number, date, customer, card, total;
    bool paid = false;                 // Saldato "si"; blank or anything else is owed
    std::optional<std::int64_t> cents; // the total; none when it is not an amount
    std::vector<HistoryFilm> films;    // the rows with a code or a title
};

struct HistoryTotals {
    long slips = 0;
    long films = 0;
    std::int64_t takings = 0;  // the slips' totals
    std::int64_t owed = 0;     // of the slips not paid
    long unreadableTotals = 0; // slips whose total is not an amount, left out of the sums
};

struct CustomerHistory {
    std::vector<HistorySlip> slips; // newest first
    std::vector<UnreadableYearFile> unreadable;

    // The years that hold slips of the card, newest first.
    std::vector<std::string> years() const;
    // The totals of the slips of `year` (every year when empty).
    HistoryTotals totals(std::string_view year = {}) const;
};

// Every slip whose card (Tessera) is `card` (trimmed, letters in either case). Newest first: by
// year file, then date (slips with no date behind the dated ones of their year), then position.
// An empty card gives no slip. Throws ArchiveError when the folder cannot be read.
CustomerHistory customerHistory(const std::string& folder, std::string_view card);

// The list's lines of a slip: the slip, then one line per film under it.
std::string customerHistorySlipLine(const HistorySlip& slip);
std::string customerHistoryFilmLine(const HistoryFilm& film);
// "Schede: 4  Film: 7  Incasso € 31,00  Da saldare € 12,50" (Windows-1252).
std::string historyTotalsLine(const HistoryTotals& totals);

struct FilmRental {
    std::string year;
    std::size_t position = 0;
    int row = 0;
    std::string slip, date, customer, card, code, title, rented, returned, days, amount;
    std::optional<std::int64_t> cents; // the row's amount; none when it is not an amount
};

struct FilmHistory {
    std::vector<FilmRental> rentals; // newest first
    std::vector<UnreadableYearFile> unreadable;
    std::int64_t takings = 0;   // the rows' amounts
    long unreadableAmounts = 0; // rows whose amount is not an amount, left out of the takings
    // The customer who had the film last: the newest rental with a rental date; none when none
    // has one.
    const FilmRental* last() const;
};

// Every film row whose code is `code` (trimmed, letters in either case). Newest first: by rental
// date (rows with no rental date last), then year file, position and row. An empty code gives
// none. Throws ArchiveError when the folder cannot be read.
FilmHistory filmHistory(const std::string& folder, std::string_view code);

std::string filmHistoryLine(const FilmRental& rental);
// "Noleggi: 3  Incasso € 9,00  Ultimo cliente: Rossi Mario (tessera 12)" (Windows-1252).
std::string filmHistoryTotalsLine(const FilmHistory& history);

// The companion's tables, ";" between fields and a heading row. Customer: one line per film of
// every slip (a slip with no film on one line of its own); film: one line per rental.
std::string customerHistoryCsv(const CustomerHistory& history);
std::string filmHistoryCsv(const FilmHistory& history);

} // namespace filmeria
