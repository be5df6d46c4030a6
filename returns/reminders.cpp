/*
 * Builds the reminder list from a returns desk and formats it. reminders groups the desk's late
 * lines under one Reminder per customer, lets findCustomers fill the e-mail, address, town and
 * telephones from the customer archive, then sorts films and customers. The four formatting
 * functions read a finished Reminder and turn it into a call-list line, film lines, a letter or a
 * mailto link. Texts stay Windows-1252 throughout; only reminderMailto converts them to UTF-8,
 * just before percent-encoding.
 */
#include "returns/reminders.h"

#include "core/record_file.h"
#include "core/text_rules.h"
#include "core/windows1252.h"
#include "customers/customer_file.h"

#include <algorithm>
#include <sys/stat.h>
#include <unordered_map>

namespace filmeria {
namespace {

// Gives the number, a space, then the singular word only for exactly 1: countOf(2, "giorno",
// "giorni") is "2 giorni", and countOf(0, ...) is "0 giorni".
std::string countOf(long n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// Every byte outside `kept` as %XX.
std::string percentEncoded(std::string_view utf8, std::string_view kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII letters and digits always pass unchanged. A byte of 0x80 or above, such as either
        // byte of a UTF-8 accented letter, becomes its own %XX escape.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            // The high nibble, then the low one: a space, byte 0x20, becomes "%20".
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Each card's e-mail and address, from the first customer of the archive with the card.
void findCustomers(const std::string& folder, std::vector<Reminder>& reminders) {
    // The keys are views into the reminders' own card strings, compared with the folded hash and
    // equality, so cards differing only in letter case meet. The pointers hold because the vector
    // is not resized here.
    std::unordered_map<std::string_view, std::vector<Reminder*>, AsciiFoldedHash, AsciiFoldedEqual> wanted;
    for (Reminder& r : reminders)
        if (!r.card.empty())
            wanted[r.card].push_back(&r);
    struct stat st {};
    // With no card to look for, or no customer file on disk, every Reminder keeps empty archive
    // fields. The file is not opened, so IfMissing::Fail cannot throw for a missing file.
    if (wanted.empty() || ::stat(customerFilePath(folder).c_str(), &st) != 0)
        return;
    const RecordFile customers(customerFilePath(folder), kCustomerRecordSize, RecordFile::IfMissing::Fail);
    customers.scan([&](std::span<const char> record, std::size_t) {
        const CustomerView customer({record.data(), record.size()});
        const auto found = wanted.find(trimmedView(customer.stored(CustomerField::Tessera)));
        if (found == wanted.end())
            return true;
        const auto text = [&](CustomerField f) { return std::string(trimmedView(customer.stored(f))); };
        std::string town = text(CustomerField::Cap);
        // Cap "20100", Citta "Milano" and Prov "MI" give "20100 Milano (MI)"; Prov alone gives
        // "(MI)".
        if (const std::string city = text(CustomerField::Citta); !city.empty())
            town += (town.empty() ? "" : " ") + city;
        if (const std::string prov = text(CustomerField::Prov); !prov.empty())
            town += (town.empty() ? "(" : " (") + prov + ")";
        std::string phones;
        for (const CustomerField f : {CustomerField::TelCasa, CustomerField::TelUff, CustomerField::TelCel})
            if (const std::string number = text(f); !number.empty())
                phones += (phones.empty() ? "" : " - ") + number;
        // These archive telephones replace the ones the desk gave when the Reminder was created.
        for (Reminder* r : found->second) {
            r->email = text(CustomerField::Email);
            r->address = text(CustomerField::Indirizzo);
            r->town = town;
            r->phones = phones;
        }
        // Erasing the card keeps the first customer holding it. Once no card is wanted, returning
        // false ends the scan early.
        wanted.erase(found);
        return !wanted.empty();
    });
}

} // namespace

// Only lines the desk marks late are taken, in desk order. The first late film of a customer
// creates its Reminder; later ones are appended to it through the index stored in byCustomer,
// which stays valid while result grows.
std::vector<Reminder> reminders(const std::string& folder, const ReturnsDesk& desk) {
    std::vector<Reminder> result;
    std::unordered_map<std::string, std::size_t, AsciiFoldedHash, AsciiFoldedEqual> byCustomer;
    for (std::size_t i = 0; i < desk.size(); ++i) {
        const FilmOutLine line = desk.line(i);
        if (!line.late)
            continue;
        const FilmOut& f = line.film;
        // Without a card, the name tells the customer ("\n" keeps names apart from cards).
        const std::string key = f.card.empty() ? "\n" + std::string(f.customer) : std::string(f.card);
        auto [at, isNew] = byCustomer.emplace(key, result.size());
        if (isNew) {
            result.push_back(
                {std::string(f.customer), std::string(f.card), std::string(line.phones), {}, {}, {}, {}, 0});
        }
        Reminder& r = result[at->second];
        // A late line always has daysOut: ReturnsDesk::line marks a line late only when daysOut
        // holds a value above lateDays. With lateDays 3 and daysOut 10, daysLate is 7.
        const long days = *f.daysOut;
        r.films.push_back({std::string(f.year), std::string(f.slip), std::string(f.code),
                           std::string(f.title), std::string(f.rented), f.position, f.row, days,
                           days - desk.lateDays});
        // mostDaysLate starts at 0 and every late film has daysLate of at least 1, so the max is
        // the customer's largest.
        r.mostDaysLate = std::max(r.mostDaysLate, days - desk.lateDays);
    }
    // Runs after all grouping is done, so the Reminder pointers findCustomers keeps cannot be
    // moved by a later push_back.
    findCustomers(folder, result);
    for (Reminder& r : result)
        std::stable_sort(r.films.begin(), r.films.end(),
                         [](const LateFilm& a, const LateFilm& b) { return a.daysLate > b.daysLate; });
    // Ties in days late are broken by upper-cased name; the stable sort keeps first-seen order for
    // equal names.
    std::stable_sort(result.begin(), result.end(), [](const Reminder& a, const Reminder& b) {
        if (a.mostDaysLate != b.mostDaysLate)
            return a.mostDaysLate > b.mostDaysLate;
        return asciiUpper(a.customer) < asciiUpper(b.customer);
    });
    return result;
}

std::string reminderCustomerLine(const Reminder& r) {
    std::string line;
    // Columns are padded to 30, 8 and 36. A blank name or phone field is filled with a placeholder
    // word, and "film" is used for both one and many.
    appendPadded(line, r.customer.empty() ? std::string("(senza nome)") : r.customer, 30);
    line += "  tessera ";
    appendPadded(line, r.card, 8);
    line += "  tel. ";
    appendPadded(line, r.phones.empty() ? std::string("nessuno") : r.phones, 36);
    line += "  " + countOf(static_cast<long>(r.films.size()), "film", "film") + ", fino a " +
            countOf(r.mostDaysLate, "giorno", "giorni") + " di ritardo";
    if (!r.email.empty())
        line += "  " + r.email;
    return line;
}

std::string reminderFilmLine(const LateFilm& f) {
    std::string line = "      ";
    appendPadded(line, f.code, 12);
    line += ' ';
    appendPadded(line, f.title, 40);
    // Ends with the slip and its year file, as "(scheda 123/2023)".
    line += " dal " + f.rented + "  " + countOf(f.daysLate, "giorno", "giorni") + " di ritardo  (scheda " +
            f.slip + '/' + f.year + ')';
    return line;
}

// Address, town and card appear only when known. The opening sentence is singular for one film.
// Each film is named by its title, or by its code when the title is empty. Only the first
// non-empty letterhead line signs the letter.
std::vector<std::string> reminderLetter(const Reminder& r, const Letterhead& store, const CivilDate& today) {
    std::vector<std::string> lines;
    lines.push_back(formatDate(today));
    lines.emplace_back();
    lines.push_back("Gentile " + (r.customer.empty() ? std::string("cliente") : r.customer));
    if (!r.address.empty())
        lines.push_back(r.address);
    if (!r.town.empty())
        lines.push_back(r.town);
    if (!r.card.empty())
        lines.push_back("Tessera n. " + r.card);
    lines.emplace_back();
    lines.push_back(r.films.size() == 1
                        ? "risulta ancora in Suo possesso il film che segue, noleggiato presso il"
                        : "risultano ancora in Suo possesso i film che seguono, noleggiati presso il");
    lines.push_back("nostro negozio e non ancora riconsegnati:");
    lines.emplace_back();
    for (const LateFilm& f : r.films)
        lines.push_back("  - " + (f.title.empty() ? f.code : f.title) +
                        (f.code.empty() ? "" : " (" + f.code + ")") + ", noleggiato il " + f.rented);
    lines.emplace_back();
    lines.push_back("La preghiamo di riportarli al pi\xF9 presto: il noleggio continua a maturare fino alla");
    lines.push_back("riconsegna. Se li ha gi\xE0 riportati, non tenga conto di questa lettera.");
    lines.emplace_back();
    lines.push_back("Cordiali saluti");
    for (const std::string& storeLine : store)
        if (!storeLine.empty()) {
            lines.push_back(storeLine);
            break;
        }
    return lines;
}

// Body lines end in CR LF. Unlike the letter, every non-empty letterhead line is appended.
std::string reminderMailto(const Reminder& r, const Letterhead& store) {
    if (r.email.empty())
        return {};
    std::string body =
        "Gentile " + (r.customer.empty() ? std::string("cliente") : r.customer) + ",\r\n\r\n" +
        (r.films.size() == 1 ? "risulta ancora da riconsegnare il film noleggiato presso di noi:"
                             : "risultano ancora da riconsegnare i film noleggiati presso di noi:") +
        "\r\n\r\n";
    for (const LateFilm& f : r.films)
        body += "- " + (f.title.empty() ? f.code : f.title) + ", noleggiato il " + f.rented + "\r\n";
    body += "\r\nLa preghiamo di riportarli al pi\xF9 presto.\r\n\r\nCordiali saluti\r\n";
    for (const std::string& line : store)
        if (!line.empty())
            body += line + "\r\n";
    // The texts from the archives are Windows-1252; the address carries UTF-8.
    const std::string subject = "Sollecito riconsegna film";
    // The address also keeps "@", "+" and ".", while subject and body keep only the unreserved
    // marks. Spaces thus become %20, and each CR LF becomes %0D%0A.
    return "mailto:" + percentEncoded(utf8FromCp1252(r.email), "@.-_+~") +
           "?subject=" + percentEncoded(subject, "-._~") +
           "&body=" + percentEncoded(utf8FromCp1252(body), "-._~");
}

} // namespace filmeria
