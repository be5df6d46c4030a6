// Rental slips as a year file holds them, read as the slip screen, the searches and the row
// calculation read them.
#include "record_properties.h"
#include "rentals/amounts.h"
#include "rentals/rental_file.h"
#include "rentals/rental_search.h"

namespace filmeria::fuzz {
namespace {

// Builds a seed as encoded bytes: the slip fields are filled, then rows 1 to `rows` each get a
// code F1, F2, and so on with the same dates and amounts. With `rows` at 0, as in the " 7 " seed,
// the slip has no filled rows.
std::string slip(const char* number, const char* paid, int rows) {
    RentalRecord r;
    r[SlipField::NumScheda] = number;
    r[SlipField::Cliente] = "Bar Sport";
    r[SlipField::Tessera] = "A15";
    r[SlipField::Data] = "28/02/2009";
    r[SlipField::Totale] = "12,50";
    r[SlipField::Saldato] = paid;
    for (int k = 1; k <= rows; ++k) {
        r.at(RowField::Codice, k) = "F" + std::to_string(k);
        r.at(RowField::Titolo, k) = "Notte di luna";
        r.at(RowField::Prestito, k) = "28/02/2009";
        r.at(RowField::Riconsegna, k) = "03/03/2009";
        r.at(RowField::PrezzoDie, k) = "2,50";
        r.at(RowField::TotGiorni, k) = "3";
        r.at(RowField::PrezzoTot, k) = "7,50";
    }
    return r.encode();
}

void run(std::string_view input) {
    // The fuzz input is turned into bytes of the slip layout before anything reads it, so every
    // later step sees a record of the expected shape.
    const std::string bytes = asRecordBytes<RentalLayout>(input);
    checkRecordProperties<RentalLayout>(bytes);
    const RentalView view(bytes);
    // The list line is built only so that any bytes pass through it; its text is not checked.
    rentalListLine(view);
    std::array<std::string, kSlipRows> amounts;
    // Rows are numbered from 1, as in `slip` above, so `amounts` is filled at k - 1.
    for (int k = 1; k <= kSlipRows; ++k) {
        const RowCalculation row =
            CalculateRow({view.text(RowField::Prestito, k), view.text(RowField::Riconsegna, k),
                          view.text(RowField::PrezzoDie, k), view.text(RowField::TotGiorni, k),
                          view.text(RowField::PrezzoTot, k)});
        // A row carries a message exactly when it has a problem.
        FUZZ_EXPECT((row.problem == RowCalculation::None) == row.message.empty(), bytes);
        // A calculated row fits its fields; a refused one is left as it was.
        FUZZ_EXPECT(
            row.texts.totGiorni.size() <= static_cast<std::size_t>(fieldCapacity(RowField::TotGiorni)) &&
                row.texts.prezzoTot.size() <= static_cast<std::size_t>(fieldCapacity(RowField::PrezzoTot)),
            bytes);
        // A refused row keeps the amount stored on the slip, so the total below adds what the file
        // holds for it.
        FUZZ_EXPECT(row.problem == RowCalculation::None ||
                        row.texts.prezzoTot == view.text(RowField::PrezzoTot, k),
                    bytes);
        amounts[static_cast<std::size_t>(k - 1)] = row.texts.prezzoTot;
    }
    const SlipTotal total = CalculateTotal(amounts);
    // The length is checked only when the total reports that it fits.
    FUZZ_EXPECT(!total.fits ||
                    total.text.size() <= static_cast<std::size_t>(fieldCapacity(SlipField::Totale)),
                bytes);
    // A slip always meets criteria taken from itself.
    RentalCriteria own;
    own.number = view.stored(SlipField::NumScheda);
    own.issueDate = view.stored(SlipField::Data);
    // `substr(0, 4)` keeps a shorter name whole.
    own.customer = std::string(view.stored(SlipField::Cliente)).substr(0, 4);
    own.firstCode = view.stored(RowField::Codice, 1);
    const std::string_view title = view.stored(RowField::Titolo, 1);
    // `std::min` keeps the start within the title, so a title shorter than 2 gives an empty
    // criterion instead of throwing. For example, "Notte di luna" gives "tte d".
    own.firstTitle = title.substr(std::min<std::size_t>(2, title.size()), 5);
    // `payment` keeps its default unless Saldato holds exactly `kPaid`.
    if (view.stored(SlipField::Saldato) == kPaid)
        own.payment = PaymentCriterion::Paid;
    FUZZ_EXPECT(matches(own, view), bytes);
}

} // namespace

Target target() {
    // The target holds the name, the three slips built above plus 1368 zero bytes and 1368 0xFF
    // bytes as seeds, a list of short strings, and `run`.
    return {"slip record",
            {slip("1", kPaid, 1), slip("1368", kNotPaid, 10), slip(" 7 ", "xx", 0), std::string(1368, '\0'),
             std::string(1368, '\xFF')},
            {"\x0A", "\x32", "\x06", "31/12/2099", "29/02/2009", "0,00", "99999999", ",", "\x02si"},
            run};
}

} // namespace filmeria::fuzz
