#pragma once
// "Solleciti": who to call today. The late films of the returns desk grouped by customer, with
// the customer's telephones, e-mail and address from the customer archive; the call list's
// lines, the reminder letter and the reminder e-mail.
#include "core/dates.h"
#include "reports/letterhead.h"
#include "returns/returns_desk.h"

#include <string>
#include <vector>

namespace filmeria {

struct LateFilm {
    std::string year, slip, code, title, rented; // Windows-1252, trimmed
    std::size_t position = 0;
    int row = 0;
    long daysOut = 0;
    long daysLate = 0; // beyond the store's days
};

struct Reminder {
    std::string customer, card;  // as the slips give them
    std::string phones, email;   // from the customer archive; empty when not there
    std::string address, town;   // "Via Roma 1", "20100 Milano (MI)"
    std::vector<LateFilm> films; // most days late first
    long mostDaysLate = 0;
};

// The desk's late films by card (letters in either case; a slip without a card is its own
// customer, by name), the customer with the most days late first, then by name. E-mail and
// address are read from the folder's customer archive for these cards only (first customer with
// the card); a missing archive leaves them empty. Throws ArchiveError when it cannot be read.
std::vector<Reminder> reminders(const std::string& folder, const ReturnsDesk& desk);

// The call list: one line per customer ("Rossi Mario  tessera B7  tel. 06 555  3 film, fino a
// 12 giorni di ritardo"), then one line per film under it (Windows-1252).
std::string reminderCustomerLine(const Reminder& reminder);
std::string reminderFilmLine(const LateFilm& film);

// The reminder letter of one customer, as lines under the store's letterhead (Windows-1252):
// place and date, the customer's name and address, the films and their rental dates, a request
// to bring them back and the store's greeting.
std::vector<std::string> reminderLetter(const Reminder& reminder, const Letterhead& store,
                                        const CivilDate& today);

// The reminder e-mail: "mailto:" to the customer's address with subject and body, every byte
// outside the unreserved set percent-encoded from UTF-8; empty when the customer has no e-mail.
std::string reminderMailto(const Reminder& reminder, const Letterhead& store);

} // namespace filmeria
