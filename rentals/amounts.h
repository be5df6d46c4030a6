#pragma once
// Rental amounts: the row calculation (days from the two dates, then the row amount) and
// the slip total, on the program's money and day texts.
#include "core/money_text.h"

#include <array>
#include <string>

namespace filmeria {

// The texts of one film row that the row calculation reads and writes.
struct RowTexts {
    std::string prestito;
    std::string riconsegna;
    std::string prezzoDie;
    std::string totGiorni;
    std::string prezzoTot;
};

struct RowCalculation {
    enum Problem {
        None,
        MissingRentalDate,
        MissingReturnDate,
        ReturnBeforeRental,
        ImpossibleRentalDate, // a text in the field that is no day of the calendar
        ImpossibleReturnDate,
        UnreadablePrice, // a price per day that is not a number (read from a year file)
        DaysTooLong,     // more days than the day field holds
        AmountTooLong,   // an amount the money rule writes longer than its field
    } problem = None;
    std::string message; // UTF-8, for a problem
    RowTexts texts;      // the row after the calculation (unchanged on a problem)
};

inline constexpr const char* kMissingRentalDate =
    "Attenzione: per effettuare il calcolo, è necessario indicare la data di noleggio utilizzando "
    "l'apposito pulsante a destra della relativa casella di testo.";
inline constexpr const char* kMissingReturnDate =
    "Attenzione: per effettuare il calcolo, è necessario indicare la data di riconsegna utilizzando "
    "l'apposito pulsante a destra della relativa casella di testo.";
inline constexpr const char* kReturnBeforeRental =
    "Attenzione: la data di riconsegna non può essere antecedente alla data di noleggio. Si prega di "
    "effettuare la correzione prima di eseguire il calcolo.";

// Days from the two dates (at least one), then days times price per day as the row amount.
// A row that cannot be calculated, or whose days or amount would not fit their fields, is
// left as it was, with the reason.
RowCalculation CalculateRow(const RowTexts& row);

struct SlipTotal {
    std::string text;      // the sum as a money text with two places
    int unreadableRow = 0; // 1 to 10: the first row whose amount is not a number (text empty)
    bool fits = true;      // whether the text fits the slip's total field
};

// The slip total from the ten row amounts.
SlipTotal CalculateTotal(const std::array<std::string, 10>& rowAmounts);

// Whether a slip's total is what Calcola totale makes of its rows (an empty total counts as
// such): one that is not was typed by hand, and a recalculation replaces it only when asked.
bool TotalIsRowsSum(const std::string& total, const std::array<std::string, 10>& rowAmounts);

// Whether amount `a` is greater than `b`, an empty or unreadable text counting as zero.
bool AmountAbove(const std::string& a, const std::string& b);

} // namespace filmeria
