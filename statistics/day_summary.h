#pragma once
// "Riepilogo del giorno": what one day brought to the till, from every year file: the slips
// issued that day and their totals, the films rented and returned that day with the returned
// films' amounts, and the day's slips marked paid.
#include "core/dates.h"
#include "rentals/year_scan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filmeria {

struct DaySlip {
    std::string year, number, customer, card, total; // Windows-1252, trimmed
    std::size_t position = 0;
    bool paid = false;
    bool issued = false;    // dated that day
    long filmsReturned = 0; // of its films, returned that day
};

struct DayReturn {
    std::string year, slip, code, title, customer, rented, days, amount;
    std::optional<std::int64_t> cents;
};

struct DaySummary {
    CivilDate day{};
    long slipsIssued = 0;
    long issuedPaidSlips = 0, issuedUnpaidSlips = 0;
    std::int64_t issuedTotal = 0, issuedPaid = 0, issuedUnpaid = 0; // cents: total = paid + unpaid
    long filmsRented = 0;                                           // rows with that rental date
    long filmsReturned = 0;                                         // rows with that return date
    std::int64_t returnedAmounts = 0;                               // their amounts
    long slipsPaid = 0;         // of the day's slips (issued or with a film returned), marked paid
    std::int64_t paidTotal = 0; // their totals
    long unreadableAmounts = 0; // totals or amounts that are not amounts, left out of the sums
    std::vector<DaySlip> slips; // the day's slips, in file order
    std::vector<DayReturn> returns;
    std::vector<UnreadableYearFile> unreadable;
};

// The summary of `day` from every year file of the folder (a film rented last year may come
// back today). Throws ArchiveError when the folder cannot be read.
DaySummary daySummary(const std::string& folder, const CivilDate& day);

// The summary's figures in the order the page and the companion give them: "Schede emesse",
// "di cui saldate", "di cui da saldare", "Film noleggiati", "Film rientrati", "Schede saldate".
struct DayFigure {
    const char* label; // UTF-8
    long count;
    std::optional<std::int64_t> cents;
};
std::vector<DayFigure> dayFigures(const DaySummary& summary);
// The companion's table: "Voce;Numero;Importo", then one line per figure (UTF-8).
std::string dayFiguresCsv(const DaySummary& summary);

// The day's page as lines (Windows-1252): the title, the figures, the films returned and the
// day's slips; what would not fit `maxLines` is counted on the last line ("... e altre N righe").
std::vector<std::string> dayPageLines(const DaySummary& summary, std::size_t maxLines);

} // namespace filmeria
