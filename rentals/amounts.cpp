/*
 * Rental slip arithmetic on the texts of the slip fields. CalculateRow checks a row's two dates
 * and daily price, then fills its day count and row amount. It refuses any value that will not fit
 * its field, returning the untouched row with a reason. CalculateTotal sums the row amounts, and
 * TotalIsRowsSum checks a shown total against that sum.
 */
#include "rentals/amounts.h"

#include "core/dates.h"
#include "core/text_rules.h"
#include "rentals/rental_file.h"

namespace filmeria {

namespace {

// A refusal hands back the row exactly as given, so the caller never receives half-filled texts.
RowCalculation refused(const RowTexts& row, RowCalculation::Problem problem, std::string message) {
    return {problem, std::move(message), row};
}

std::string impossibleDate(const char* which, const std::string& text) {
    return std::string("Attenzione: la data ") + which + " \"" + trimmed(text) +
           "\" non è una data del calendario: la riga non è stata calcolata. Correggere la data "
           "utilizzando l'apposito pulsante a destra della relativa casella di testo.";
}

} // namespace

// The checks run in a fixed order: empty dates, then unparseable dates, then a return before the
// rental. The clerk is therefore told about the first problem only.
RowCalculation CalculateRow(const RowTexts& row) {
    if (trimmedView(row.prestito).empty())
        return refused(row, RowCalculation::MissingRentalDate, kMissingRentalDate);
    if (trimmedView(row.riconsegna).empty())
        return refused(row, RowCalculation::MissingReturnDate, kMissingReturnDate);
    const auto rental = parseDate(row.prestito);
    if (!rental)
        return refused(row, RowCalculation::ImpossibleRentalDate,
                       impossibleDate("di noleggio", row.prestito));
    const auto back = parseDate(row.riconsegna);
    if (!back)
        return refused(row, RowCalculation::ImpossibleReturnDate,
                       impossibleDate("di riconsegna", row.riconsegna));
    // A same-day return gives 0 here; below, that counts as one charged day.
    const long days = daysFromCivil(*back) - daysFromCivil(*rental);
    if (days < 0)
        return refused(row, RowCalculation::ReturnBeforeRental, kReturnBeforeRental);
    RowCalculation result;
    result.texts = row;
    // Example: dates two days apart give "2", and a daily price of 3.5 then gives an amount of 7
    // before normalising.
    result.texts.totGiorni = days == 0 ? "1" : std::to_string(days);
    if (result.texts.totGiorni.size() > static_cast<std::size_t>(fieldCapacity(RowField::TotGiorni)))
        return refused(row, RowCalculation::DaysTooLong,
                       valueTooLongMessage(result.texts.totGiorni, fieldCapacity(RowField::TotGiorni)));
    // An empty daily price counts as zero, so the row still gets days and a zero amount.
    if (trimmedView(result.texts.prezzoDie).empty())
        result.texts.prezzoDie = "0,00";
    const auto price = textToExtended(trimmed(result.texts.prezzoDie));
    if (!price)
        return refused(row, RowCalculation::UnreadablePrice,
                       "Attenzione: il prezzo al giorno \"" + trimmed(row.prezzoDie) +
                           "\" non è un importo: la riga non è stata calcolata. Correggere il prezzo.");
    const auto count = static_cast<long double>(days == 0 ? 1 : days);
    const auto product = static_cast<double>(*price * count);
    result.texts.prezzoTot = NormaliseMoneyText(generalFormat(product), 4, "");
    if (result.texts.prezzoTot.size() > static_cast<std::size_t>(fieldCapacity(RowField::PrezzoTot)))
        return refused(row, RowCalculation::AmountTooLong,
                       valueTooLongMessage(result.texts.prezzoTot, fieldCapacity(RowField::PrezzoTot)));
    return result;
}

// Empty rows are skipped. The first unreadable amount stops the sum and is reported by its 1-based
// row, so k=2 gives row 3 with no text.
SlipTotal CalculateTotal(const std::array<std::string, 10>& rowAmounts) {
    long double sum = 0.0L;
    for (std::size_t k = 0; k < rowAmounts.size(); ++k) {
        const std::string& amount = rowAmounts[k];
        if (trimmedView(amount).empty())
            continue;
        const auto value = textToNumber(amount);
        if (!value)
            return {"", static_cast<int>(k) + 1, true};
        sum += *value;
    }
    SlipTotal total;
    total.text = NormaliseMoneyText(generalFormat(static_cast<double>(sum)), 2, "0,00");
    // An oversized total is still returned with its text; only fits tells the caller it is too
    // long.
    total.fits = total.text.size() <= static_cast<std::size_t>(fieldCapacity(SlipField::Totale));
    return total;
}

bool TotalIsRowsSum(const std::string& total, const std::array<std::string, 10>& rowAmounts) {
    // An empty total counts as agreeing with the rows.
    if (trimmedView(total).empty())
        return true;
    const SlipTotal sum = CalculateTotal(rowAmounts);
    const auto shown = textToNumber(total);
    // The shown total is rounded to two decimals before it is compared with the freshly calculated
    // sum.
    return sum.unreadableRow == 0 && shown && RoundAmount(*shown, 2) == *textToNumber(sum.text);
}

bool AmountAbove(const std::string& a, const std::string& b) {
    // An empty or unreadable amount counts as 0 on either side.
    return textToNumber(a).value_or(0.0) > textToNumber(b).value_or(0.0);
}

} // namespace filmeria
