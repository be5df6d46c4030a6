/*
 * Tests each slip of a year file against the search criteria and builds a slip's fixed-width list
 * line. searchSlips opens the year's archive and scans every record through matches. It writes
 * each matching slip's line into one reused buffer, pushes that into the list, and sorts the list
 * once the scan ends. appendRentalListLine writes into a caller's string so a scan reuses one
 * allocation; rentalListLine wraps it for a single slip.
 */
#include "rentals/rental_search.h"

#include "core/text_rules.h"
#include "reports/list_find.h"

#include <algorithm>

namespace filmeria {
namespace {

bool equalsFolded(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

} // namespace

// Blank texts do not count; for example, a customer text plus a payment choice of Paid gives 2,
// and 7 is the most.
int RentalCriteria::inUse() const {
    int count = 0;
    for (const std::string* text : {&number, &issueDate, &customer, &card, &firstCode, &firstTitle})
        count += !trimmedView(*text).empty();
    return count + (payment != PaymentCriterion::Any);
}

bool matches(const RentalCriteria& c, const RentalView& slip) {
    // A criterion in use that fails rules the slip out; criteria not in use never count.
    if (!trimmedView(c.number).empty() &&
        !equalsFolded(trimmedView(c.number), trimmedView(slip.stored(SlipField::NumScheda))))
        return false;
    // Unlike the number, the date is compared with neither side trimmed.
    if (!trimmedView(c.issueDate).empty() && !equalsFolded(c.issueDate, slip.stored(SlipField::Data)))
        return false;
    // A stored "SI" counts as paid, since the case is folded; a stored text that is neither "si"
    // nor "no" meets no payment choice.
    if (c.payment != PaymentCriterion::Any &&
        !equalsFolded(slip.stored(SlipField::Saldato),
                      c.payment == PaymentCriterion::Paid ? kPaid : kNotPaid))
        return false;
    // Customer, card and first title need only contain the typed text; number, date and first code
    // must equal it.
    if (!trimmedView(c.customer).empty() &&
        !containsIgnoringAsciiCase(slip.stored(SlipField::Cliente), c.customer))
        return false;
    if (!trimmedView(c.card).empty() && !containsIgnoringAsciiCase(slip.stored(SlipField::Tessera), c.card))
        return false;
    if (!trimmedView(c.firstCode).empty() && !equalsFolded(c.firstCode, slip.stored(RowField::Codice, 1)))
        return false;
    if (!trimmedView(c.firstTitle).empty() &&
        !containsIgnoringAsciiCase(slip.stored(RowField::Titolo, 1), c.firstTitle))
        return false;
    return true;
}

std::string rentalListLine(const RentalView& slip) {
    std::string line;
    // Reserving the longest possible line means appending never has to regrow the string.
    line.reserve(kRentalListLineWidth);
    appendRentalListLine(line, slip);
    return line;
}

void appendRentalListLine(std::string& line, const RentalView& slip) {
    const auto field = [&](SlipField f) { return trimmedView(slip.stored(f)); };
    line += "Scheda n. ";
    appendPadded(line, field(SlipField::NumScheda), 10);
    line += " del ";
    appendPadded(line, field(SlipField::Data), 10);
    line += "  Cliente: ";
    appendPadded(line, field(SlipField::Cliente), 25);
    line += "  Tessera n. ";
    appendPadded(line, field(SlipField::Tessera), 20);
    // In Windows-1252, byte 0x80 is the euro sign.
    line += "  Totale \x80 ";
    appendPadded(line, field(SlipField::Totale), 10);
    line += "  Film: ";
    // The first title is not padded, so line lengths vary.
    line += trimmedView(slip.stored(RowField::Titolo, 1));
    // The whole line trimmed: it starts with "Scheda", so only its end can need it.
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32)
        line.pop_back();
}

LineList searchSlips(const std::string& folder, const std::string& year, const RentalCriteria& criteria) {
    LineList lines;
    const RentalArchive archive = yearArchive(folder, year);
    // With no criterion every slip is listed: room for all of them at once.
    if (criteria.inUse() == 0) {
        // Only with no criterion is the match count known in advance: it is every record.
        const std::size_t slips = archive.count();
        lines.reserve(slips, slips * kRentalListLineWidth);
    }
    std::string line; // one buffer for every line
    archive.scan([&](const RentalView& slip, std::size_t) {
        if (matches(criteria, slip)) {
            line.clear();
            appendRentalListLine(line, slip);
            lines.push_back(line);
        }
        return true;
    });
    // The list order comes from the line texts, not from the slips' order in the file.
    lines.sortAsText();
    return lines;
}

} // namespace filmeria
