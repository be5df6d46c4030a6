/*
 * Checks the money rules on their own, with no screen. CalculateRow turns a row's rental date,
 * return date and daily price into a day count and an amount. CalculateTotal adds the ten row
 * amounts of a slip into its total. TotalIsRowsSum and AmountAbove compare amounts by value.
 * Amounts are texts with a decimal comma, and a row with a problem gets the problem and a message
 * back, with its day, price and amount texts as they were given.
 */
#include "rentals/amounts.h"

#include <gtest/gtest.h>

namespace filmeria {
namespace {

TEST(Amounts, RowCalculation) {
    // One case per entry: the five input texts (rental date, return date, daily price, days,
    // amount), the problem expected and the three texts that should come out. For example, 28/02
    // to 03/03/2009 is 3 days and 3 × 1,99 = 5,97, while a same-day return counts as one day.
    const struct {
        RowTexts in;
        RowCalculation::Problem problem;
        const char* days;
        const char* price;
        const char* amount;
    } cases[] = {
        {{"01/03/2009", "01/03/2009", "2,50", "", ""}, RowCalculation::None, "1", "2,50", "2,50"},
        {{"28/02/2009", "03/03/2009", "1,99", "9", "x"}, RowCalculation::None, "3", "1,99", "5,97"},
        {{"28/02/2008", "01/03/2008", "", "", ""}, RowCalculation::None, "2", "0,00", "0,00"}, // leap year
        {{"01/03/2009", "11/03/2009", "0,3333", "", ""}, RowCalculation::None, "10", "0,3333", "3,333"},
        {{"", "03/03/2009", "1", "7", "7,00"}, RowCalculation::MissingRentalDate, "7", "1", "7,00"},
        {{"01/03/2009", " ", "1", "7", "7,00"}, RowCalculation::MissingReturnDate, "7", "1", "7,00"},
        {{"05/03/2009", "04/03/2009", "1", "7", "7,00"},
         RowCalculation::ReturnBeforeRental,
         "7",
         "1",
         "7,00"},
        // A row that cannot be calculated, or would not fit its fields, is left as it was.
        {{"31/02/2009", "04/03/2009", "1", "7", "7,00"},
         RowCalculation::ImpossibleRentalDate,
         "7",
         "1",
         "7,00"},
        {{"01/03/2009", "00/13/2009", "1", "7", "7,00"},
         RowCalculation::ImpossibleReturnDate,
         "7",
         "1",
         "7,00"},
        {{"01/03/2009", "04/03/2009", "abc", "", "5,00"}, RowCalculation::UnreadablePrice, "", "abc", "5,00"},
        {{"01/01/2026", "01/01/2027", "29999999,9", "", ""},
         RowCalculation::AmountTooLong,
         "",
         "29999999,9",
         ""},
        {{"01/01/2026", "01/01/2027", "99999,99", "", ""}, RowCalculation::AmountTooLong, "", "99999,99", ""},
        {{"01/01/2026", "01/01/2027", "27397,26", "", ""},
         RowCalculation::None,
         "365",
         "27397,26",
         "9999999,90"},
        {{"01/01/0001", "31/12/9999", "0", "", ""}, RowCalculation::DaysTooLong, "", "0", ""},
    };
    // 27397,26 × 365 = 9999999,90 fills the 10-character amount field exactly, while 99999,99 ×
    // 365 = 36499996,35 is one character too long.
    for (const auto& c : cases) {
        const RowCalculation r = CalculateRow(c.in);
        // Each failure is labelled with the case's two dates.
        const std::string label = c.in.prestito + " -> " + c.in.riconsegna;
        EXPECT_EQ(r.problem, c.problem) << label;
        EXPECT_EQ(r.texts.totGiorni, c.days) << label;
        EXPECT_EQ(r.texts.prezzoDie, c.price) << label;
        EXPECT_EQ(r.texts.prezzoTot, c.amount) << label;
    }
    // ReturnBeforeRental brings this text even when the price is empty.
    EXPECT_EQ(CalculateRow({"05/03/2009", "04/03/2009", "", "", ""}).message,
              "Attenzione: la data di riconsegna non può essere antecedente alla data di noleggio. Si prega "
              "di effettuare la correzione prima di eseguire il calcolo.");
    EXPECT_EQ(
        CalculateRow({"01/01/2026", "01/01/2027", "99999,99", "", ""}).message,
        "Attenzione: il valore 36499996,35 non entra nella casella, che contiene al massimo 10 caratteri. "
        "Il valore non è stato accettato: indicarne uno minore.");
    // An impossible date is quoted in the message as it was typed.
    EXPECT_NE(CalculateRow({"31/02/2026", "04/03/2026", "1", "", ""}).message.find("\"31/02/2026\""),
              std::string::npos);
}

TEST(Amounts, SlipTotal) {
    // 2,50 + 3,25 = 5,75, and empty rows count as nothing.
    EXPECT_EQ(CalculateTotal({"2,50", "", "3,25", "", "", "", "", "", "", ""}).text, "5,75");
    // Ten empty rows still give a written total, 0,00.
    EXPECT_EQ(CalculateTotal({"", "", "", "", "", "", "", "", "", ""}).text, "0,00");
    // The sum is written in the general format (1,305) and that text rounded: 1,305 read back
    // is the double just below 1.305, so it rounds down.
    EXPECT_EQ(CalculateTotal({"0,1", "0,2", "", "", "", "", "", "", "", "1,005"}).text, "1,30");
    // A row amount that is not a number is named, not taken as a total of nothing.
    const SlipTotal unreadable = CalculateTotal({"2,50", "", "abc", "", "", "", "", "", "", ""});
    // The third amount, "abc", is named by its row, counting from one, and no total text is given.
    EXPECT_EQ(unreadable.unreadableRow, 3);
    EXPECT_EQ(unreadable.text, "");
    // Ten rows of 9999999,99 make a total longer than the field: said, never cut.
    std::array<std::string, 10> large;
    large.fill("9999999,99");
    EXPECT_FALSE(CalculateTotal(large).fits);
    // 10 × 9999999,99 = 99999999,90, which is eleven characters, so fits is false and the text is
    // still kept whole.
    EXPECT_EQ(CalculateTotal(large).text, "99999999,90");
}

TEST(Amounts, ATotalTypedByHandIsToldFromTheRowsSum) {
    const std::array<std::string, 10> rows{"2,00", "", "1,50"};
    EXPECT_TRUE(TotalIsRowsSum("3,50", rows));
    // The comparison is by value, so 3,5 matches a rows' sum of 3,50.
    EXPECT_TRUE(TotalIsRowsSum("3,5", rows));
    // An empty total is taken as the sum, while 0,00 is a different value and is not.
    EXPECT_TRUE(TotalIsRowsSum("", rows));
    EXPECT_FALSE(TotalIsRowsSum("3,00", rows));
    EXPECT_FALSE(TotalIsRowsSum("0,00", rows));
    // A row amount that cannot be read makes the answer false.
    EXPECT_FALSE(TotalIsRowsSum("3,50", {"2,00", "x", "1,50"}));
    EXPECT_TRUE(AmountAbove("42,00", "2,00"));
    // 2,00 and 2 are equal, so neither is above the other; 1 is above an empty amount.
    EXPECT_FALSE(AmountAbove("2,00", "2"));
    EXPECT_TRUE(AmountAbove("1", ""));
}

} // namespace
} // namespace filmeria
