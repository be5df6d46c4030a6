/*
 * Implements the customer search. Each criterion text is paired by index with a fixed field. A
 * customer is listed when its number of matching criteria reaches the number of criteria in use,
 * so with no criterion every customer qualifies. The result lines have fixed-width columns and are
 * sorted. Card lookup scans the same archive and returns every customer with an equal trimmed card
 * number.
 */
#include "customers/customer_search.h"

#include "core/text_rules.h"
#include "reports/list_find.h"

namespace filmeria {
// Index i of this array is the field compared with texts[i], so its order must match the screen
// order of the criteria.
const std::array<CustomerField, 8>& CustomerCriteria::fields() {
    static const std::array<CustomerField, 8> kFields = {
        CustomerField::Nome,     CustomerField::Indirizzo, CustomerField::Citta, CustomerField::Prov,
        CustomerField::Noleggio, CustomerField::CodFisc,   CustomerField::Iva,   CustomerField::Tessera};
    return kFields;
}

int CustomerCriteria::inUse() const {
    int count = 0;
    for (const std::string& text : texts)
        count += !trimmedView(text).empty();
    return count;
}

// The criterion is not trimmed here, so "Rossi " with a trailing space only hits a field that
// contains that space.
int score(const CustomerCriteria& criteria, const CustomerView& customer) {
    int hits = 0;
    for (std::size_t i = 0; i < criteria.texts.size(); ++i) {
        const std::string& text = criteria.texts[i];
        if (!text.empty() && containsIgnoringAsciiCase(customer.stored(CustomerCriteria::fields()[i]), text))
            ++hits;
    }
    return hits;
}

// The scan callback always returns true, so the whole archive is read. Duplicate card numbers all
// end up in the result, in file order, and the result is empty when none match.
std::vector<ChosenCustomer> customersWithCard(const CustomerArchive& archive, std::string_view card) {
    std::vector<ChosenCustomer> found;
    const std::string_view wanted = trimmedView(card);
    archive.scan([&](const CustomerView& customer, std::size_t position) {
        if (equalsIgnoringAsciiCase(trimmedView(customer.stored(CustomerField::Tessera)), wanted))
            found.push_back({position, customer.record()});
        return true;
    });
    return found;
}

// Reserving the longest possible width means appendCustomerListLine never has to grow the string.
std::string customerListLine(const CustomerView& c) {
    std::string line;
    line.reserve(kCustomerListLineWidth);
    appendCustomerListLine(line, c);
    return line;
}

// Each column is padded to its width, so the columns line up in a fixed font. Only the home
// telephone, which comes last, is left unpadded.
void appendCustomerListLine(std::string& line, const CustomerView& c) {
    appendPadded(line, trimmedView(c.stored(CustomerField::Nome)), 30);
    line += "  ";
    appendPadded(line, trimmedView(c.stored(CustomerField::Indirizzo)), 30);
    line += "  ";
    appendPadded(line, trimmedView(c.stored(CustomerField::Citta)), 20);
    line += "  ";
    appendPadded(line, trimmedView(c.stored(CustomerField::Prov)), 2);
    line += "  Tessera n. ";
    appendPadded(line, trimmedView(c.stored(CustomerField::Tessera)), 20);
    line += "  Tel. casa ";
    line += trimmedView(c.stored(CustomerField::TelCasa));
}

LineList searchCustomers(const std::string& folder, const CustomerCriteria& criteria) {
    const int threshold = criteria.inUse();
    LineList lines;
    const CustomerArchive archive = customerArchive(folder);
    // With no criterion every customer is listed: room for all of them at once.
    if (threshold == 0) {
        const std::size_t customers = archive.count();
        lines.reserve(customers, customers * kCustomerListLineWidth);
    }
    // A single buffer is cleared and refilled for each listed customer instead of building a new
    // string each time.
    std::string line; // one buffer for every line
    archive.scan([&](const CustomerView& customer, std::size_t) {
        if (score(criteria, customer) >= threshold) {
            line.clear();
            appendCustomerListLine(line, customer);
            lines.push_back(line);
        }
        return true;
    });
    // The name leads each line, so sorting the lines as text orders the result mainly by name.
    lines.sortAsText();
    return lines;
}

} // namespace filmeria
