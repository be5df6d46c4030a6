/*
 * Builds a reproducible demo store: a customer file, a film database and one file of rental slips
 * per year, all drawn from a seed. Each customer, film and slip gets its own generator seeded from
 * the seed and its index. makeSlip and writeDemoYear can therefore rebuild the customer or film a
 * row names by calling makeCustomer or makeFilm again, and always get what writeCustomers and
 * writeFilms wrote. writeDemoStore writes customers and films first, then last year's and this
 * year's slips. Between the two years a Shelf carries which films are still out, so no film is
 * lent twice at once.
 */
#include "tools/demo_data.h"

#include "core/dates.h"
#include "core/text_rules.h"
#include "rentals/amounts.h"
#include "tools/poster_jpeg.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

namespace filmeria::demo {
namespace {

// A small generator of our own, so the output does not depend on the standard library.
class Random {
public:
    // The seed is spread by a multiply-and-add, so seeds that differ by one start from distant
    // states.
    explicit Random(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ULL + 0xD1B54A32D192ED03ULL) {}
    std::uint64_t next() {
        // The state only ever advances by a fixed step; the mixing below works on a copy, so the
        // n-th value depends only on the seed and n.
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Remainder of the next value, from 0 to n-1; n must be positive, which callers ensure with
    // std::max(…, 1) where a count may be zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // One uniformly drawn element of any fixed-size array, using one draw of the generator.
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(N))];
    }

private:
    // Advanced on every call to next; every record's content depends on the exact order of draws,
    // so reordering calls in a make function changes all output for a seed.
    std::uint64_t state_;
};

const std::array<const char*, 40> kSurnames = {
    "Rossi",      "Russo",  "Ferrari",  "Esposito", "Bianchi",  "Romano",    "Colombo",  "Ricci",
    "Marino",     "Greco",  "Bruno",    "Gallo",    "Conti",    "De Luca",   "Mancini",  "Costa",
    "Giordano",   "Rizzo",  "Lombardi", "Moretti",  "Barbieri", "Fontana",   "Santoro",  "Mariani",
    "Rinaldi",    "Caruso", "Ferrara",  "Galli",    "Martini",  "Leone",     "Longo",    "Gentile",
    "Martinelli", "Vitale", "Lombardo", "Serra",    "Coppola",  "De Santis", "D'Angelo", "Marchetti"};
const std::array<const char*, 24> kMaleNames = {
    "Marco",  "Giuseppe", "Luca",      "Andrea",  "Francesco", "Alessandro", "Matteo",   "Lorenzo",
    "Davide", "Simone",   "Nicol\xF2", "Stefano", "Paolo",     "Roberto",    "Giovanni", "Antonio",
    "Fabio",  "Riccardo", "Emanuele",  "Tommaso", "Pietro",    "Filippo",    "Gabriele", "Michele"};
const std::array<const char*, 24> kFemaleNames = {
    "Giulia",   "Francesca", "Chiara", "Sara",     "Martina",  "Valentina", "Alessia", "Elisa",
    "Federica", "Silvia",    "Laura",  "Anna",     "Paola",    "Elena",     "Giorgia", "Ilaria",
    "Marta",    "Roberta",   "Simona", "Cristina", "Beatrice", "Noemi",     "Arianna", "Lucia"};

struct Town {
    const char* name;
    const char* province;
    const char* cap;
    const char* cadastral; // the town's code inside fiscal codes
};
// makeCustomer takes the postcode, province and name from the home town, and the code from the
// birth town. One draw in three picks the birth town separately, and that pick can still be the
// home town.
const std::array<Town, 20> kTowns = {{
    {"Roma", "RM", "00185", "H501"},     {"Milano", "MI", "20121", "F205"},
    {"Napoli", "NA", "80134", "F839"},   {"Torino", "TO", "10121", "L219"},
    {"Palermo", "PA", "90133", "G273"},  {"Genova", "GE", "16121", "D969"},
    {"Bologna", "BO", "40121", "A944"},  {"Firenze", "FI", "50122", "D612"},
    {"Bari", "BA", "70121", "A662"},     {"Catania", "CT", "95121", "C351"},
    {"Venezia", "VE", "30121", "L736"},  {"Verona", "VR", "37121", "L781"},
    {"Padova", "PD", "35121", "G224"},   {"Trieste", "TS", "34121", "L424"},
    {"Brescia", "BS", "25121", "B157"},  {"Parma", "PR", "43121", "G337"},
    {"Modena", "MO", "41121", "F257"},   {"Perugia", "PG", "06121", "G478"},
    {"Cagliari", "CA", "09124", "B354"}, {"Forl\xEC", "FC", "47121", "D704"},
}};
const std::array<const char*, 12> kStreets = {"Via Roma",    "Via Garibaldi",    "Corso Italia",
                                              "Via Mazzini", "Via Dante",        "Piazza della Libert\xE0",
                                              "Via Verdi",   "Viale Europa",     "Via Cavour",
                                              "Via Manzoni", "Via XX Settembre", "Via Marconi"};
const std::array<const char*, 10> kGenres = {"Commedia",     "Drammatico", "Giallo", "Fantascienza",
                                             "Animazione",   "Western",    "Horror", "Thriller",
                                             "Documentario", "Musical"};
// makeFilm gives films 1 to 30 these titles in order; films past 30 reuse a random one with their
// number appended.
const std::array<const char*, 30> kTitles = {"Ladri di biciclette",
                                             "La dolce vita",
                                             "Il sorpasso",
                                             "Roma citt\xE0 aperta",
                                             "Nuovo cinema Paradiso",
                                             "La vita \xE8 bella",
                                             "Il postino",
                                             "Mediterraneo",
                                             "Amarcord",
                                             "Otto e mezzo",
                                             "Il gattopardo",
                                             "C'era una volta il West",
                                             "Il buono, il brutto, il cattivo",
                                             "Divorzio all'italiana",
                                             "I soliti ignoti",
                                             "La grande bellezza",
                                             "Perfetti sconosciuti",
                                             "Il divo",
                                             "Gomorra",
                                             "Caro diario",
                                             "La stanza del figlio",
                                             "Pane e tulipani",
                                             "Io non ho paura",
                                             "Il racconto dei racconti",
                                             "Lo chiamavano Jeeg Robot",
                                             "Smetto quando voglio",
                                             "Marrakech Express",
                                             "Non ci resta che piangere",
                                             "Il ciclone",
                                             "Johnny Stecchino"};

const std::array<const char*, 16> kDirectors = {
    "Federico Fellini", "Vittorio De Sica",    "Roberto Rossellini",     "Luchino Visconti",
    "Sergio Leone",     "Pier Paolo Pasolini", "Michelangelo Antonioni", "Ettore Scola",
    "Mario Monicelli",  "Dino Risi",           "Giuseppe Tornatore",     "Nanni Moretti",
    "Paolo Sorrentino", "Gabriele Salvatores", "Matteo Garrone",         "Roberto Benigni"};
const std::array<const char*, 12> kActors = {
    "Marcello Mastroianni", "Sophia Loren",  "Anna Magnani",          "Alberto Sordi",
    "Vittorio Gassman",     "Monica Vitti",  "Gian Maria Volont\xE8", "Claudia Cardinale",
    "Toni Servillo",        "Nino Manfredi", "Ugo Tognazzi",          "Giulietta Masina"};
const std::array<const char*, 6> kMedia = {"DivX",           "DVD",      "Pellicola",
                                           "Super video CD", "Video CD", "Videocassetta"};
const std::array<const char*, 8> kFilmGenres = {"Commedia",     "Drammatico", "Giallo",  "Western",
                                                "Fantascienza", "Animazione", "Storico", "Thriller"};
// Italia is listed twice, so it is drawn two times in six.
const std::array<const char*, 6> kCountries = {"Italia",      "Italia",      "Francia",
                                               "Stati Uniti", "Regno Unito", "Spagna"};

// Upper-case ASCII consonants in order; spaces, apostrophes and accented bytes such as \xF2 are
// dropped. "De Luca" gives "DLC".
std::string consonants(std::string_view s) {
    std::string out;
    for (const char c : asciiUpper(s)) {
        if (c >= 'A' && c <= 'Z' && std::string_view("AEIOU").find(c) == std::string_view::npos)
            out += c;
    }
    return out;
}

// Only the five plain vowels count, so an accented letter adds nothing: "Nicol\xF2" gives "IO".
std::string vowels(std::string_view s) {
    std::string out;
    for (const char c : asciiUpper(s)) {
        if (std::string_view("AEIOU").find(c) != std::string_view::npos)
            out += c;
    }
    return out;
}

// Consonants first, then vowels, padded with X to three letters: "Rossi" gives RSS+OI, hence
// "RSS"; "Bo" would give "BOX".
std::string surnameCode(std::string_view surname) {
    return (consonants(surname) + vowels(surname) + "XXX").substr(0, 3);
}

// With four or more consonants the second is skipped: "Francesco" has FRNCSC and gives "FNC".
// Otherwise it works as for surnames, so "Nicol\xF2" gives "NCL" and "Anna" gives "NNA".
std::string nameCode(std::string_view name) {
    const std::string c = consonants(name);
    if (c.size() >= 4)
        return {c[0], c[2], c[3]};
    return (c + vowels(name) + "XXX").substr(0, 3);
}

std::string fiscalCode(std::string_view surname, std::string_view name, const CivilDate& birth, bool female,
                       const char* cadastral) {
    // One letter per month, January first, indexed by month-1.
    static constexpr char kMonths[] = "ABCDEHLMPRST";
    char date[8];
    // Two-digit year, month letter and day, plus 40 for women. 7 March 1975 for a woman gives
    // "75C47": five characters plus the terminator fit in the eight-byte buffer.
    std::snprintf(date, sizeof date, "%02d%c%02d", birth.year % 100, kMonths[birth.month - 1],
                  birth.day + (female ? 40 : 0));
    const std::string first15 = surnameCode(surname) + nameCode(name) + date + cadastral;
    // Three surname letters, three name letters, five date characters and the four-character town
    // code make the 15 characters the check character is computed from.
    return first15 + fiscalCodeCheckCharacter(first15);
}

// Letters a-z of a name, for an e-mail address.
std::string mailbox(std::string_view s) {
    std::string out;
    for (const char c : asciiLower(s)) {
        if (c >= 'a' && c <= 'z')
            out += c;
    }
    return out;
}

// Formats whole cents as euros with a comma and two decimals, e.g. 105 gives "1,05" and 99 gives
// "0,99", then passes them through NormaliseMoneyText.
std::string money(int cents) {
    return NormaliseMoneyText(std::to_string(cents / 100) + "," + (cents % 100 < 10 ? "0" : "") +
                                  std::to_string(cents % 100),
                              4, "");
}

// Row `k` of the slip back on `back`: its days and amount as the slip screen calculates them;
// returns the amount.
std::string returnFilm(RentalRecord& r, int k, const CivilDate& back) {
    // Both the return date and the computed days and total are written into row k, so the slip
    // reads as if the film had been returned on the slip screen.
    r.at(RowField::Riconsegna, k) = formatDate(back);
    const RowCalculation row = CalculateRow(
        {r.at(RowField::Prestito, k), r.at(RowField::Riconsegna, k), r.at(RowField::PrezzoDie, k), "", ""});
    r.at(RowField::TotGiorni, k) = row.texts.totGiorni;
    r.at(RowField::PrezzoTot, k) = row.texts.prezzoTot;
    return row.texts.prezzoTot;
}

} // namespace

// first15 must hold only digits and upper-case letters; any other character would index outside
// kOdd.
char fiscalCodeCheckCharacter(std::string_view first15) {
    // Values of a character in an odd (1st, 3rd, ...) position; digits count as A-J.
    static constexpr int kOdd[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                     20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int sum = 0;
    for (std::size_t i = 0; i < first15.size(); ++i) {
        const char c = first15[i];
        // Digits map to 0–9 and letters to 0–25, so '3' and 'D' both count as 3.
        const int index = (c >= '0' && c <= '9') ? c - '0' : c - 'A';
        // Even indices are the 1st, 3rd, … positions and take the table value; the others add
        // their plain value.
        sum += (i % 2 == 0) ? kOdd[index] : index;
    }
    // The sum modulo 26, counted from A, is the check letter.
    return static_cast<char>('A' + sum % 26);
}

// The same seed and index always give the same customer; makeSlip and writeDemoYear rely on this
// to copy a customer's name and card without reading the customer file.
CustomerRecord makeCustomer(std::uint64_t seed, int index) {
    Random rng(seed * std::uint64_t{1000003} + static_cast<std::uint64_t>(index));
    const bool female = rng.below(2) == 1;
    const std::string surname = rng.pick(kSurnames);
    const std::string name = female ? rng.pick(kFemaleNames) : rng.pick(kMaleNames);
    const Town& home = rng.pick(kTowns);
    // The pick is drawn only when the one-in-three test passes, so the number of draws varies from
    // customer to customer.
    const Town& birthplace = rng.below(3) == 0 ? rng.pick(kTowns) : home;
    // Birth years run from 1940 to 2005. Days stop at 28, so every drawn date exists in any month.
    const CivilDate birth{1940 + rng.below(66), 1 + rng.below(12), 1 + rng.below(28)};
    const CivilDate joined{2005 + rng.below(20), 1 + rng.below(12), 1 + rng.below(28)};

    CustomerRecord r;
    r[CustomerField::Nome] = surname + " " + name;
    r[CustomerField::Indirizzo] = std::string(rng.pick(kStreets)) + ", " + std::to_string(1 + rng.below(180));
    r[CustomerField::Cap] = home.cap;
    r[CustomerField::Citta] = home.name;
    r[CustomerField::Prov] = home.province;
    r[CustomerField::DataNasc] = formatDate(birth);
    r[CustomerField::LuogoNasc] = birthplace.name;
    r[CustomerField::CodFisc] = fiscalCode(surname, name, birth, female, birthplace.cadastral);
    // One customer in eight gets an eleven-character VAT number: "0" followed by ten digits from
    // 1000000000 up.
    if (rng.below(8) == 0)
        r[CustomerField::Iva] = "0" + std::to_string(1000000000 + rng.below(999999999));
    // The card number follows the index: customer 1 gets "T100001".
    r[CustomerField::Tessera] = "T" + std::to_string(100000 + index);
    r[CustomerField::Iscrizione] = formatDate(joined);
    r[CustomerField::Noleggio] = rng.pick(kGenres);
    if (rng.below(3) != 0)
        r[CustomerField::TelCasa] =
            "0" + std::to_string(2 + rng.below(8)) + " " + std::to_string(4000000 + rng.below(5999999));
    r[CustomerField::TelCel] =
        "3" + std::to_string(20 + rng.below(80)) + " " + std::to_string(1000000 + rng.below(8999999));
    if (rng.below(2) == 0)
        r[CustomerField::Email] = mailbox(name) + "." + mailbox(surname) + "@esempio.it";
    if (rng.below(5) == 0)
        r[CustomerField::Trama] = "Preferisce i film in lingua originale.\r\nAvvisare per le nuove uscite.";
    return r;
}

// The generator mixes in the year, so slip 5 of one year differs from slip 5 of another. Customers
// are drawn from 1 to `customers` and films from 1 to `films`, the ranges writeCustomers and
// writeFilms use.
RentalRecord makeSlip(std::uint64_t seed, int index, int year, int customers, int films, int maxRows,
                      int outOf) {
    Random rng(seed * std::uint64_t{7919} + static_cast<std::uint64_t>(index) * std::uint64_t{31} +
               static_cast<std::uint64_t>(year));
    const int customerIndex = 1 + rng.below(customers);
    const CustomerRecord customer = makeCustomer(seed, customerIndex);
    const CivilDate issued{year, 1 + rng.below(12), 1 + rng.below(28)};

    RentalRecord r;
    r[SlipField::NumScheda] = std::to_string(index);
    r[SlipField::Cliente] = customer[CustomerField::Nome];
    r[SlipField::Tessera] = customer[CustomerField::Tessera];
    r[SlipField::Data] = formatDate(issued);
    // Between 1 and maxRows rows, with maxRows held within 1 to kSlipRows.
    const int rows = 1 + rng.below(std::clamp(maxRows, 1, kSlipRows));
    std::array<std::string, 10> amounts;
    // A whole slip is either returned or out. With outOf 4, three slips in four are returned; with
    // outOf at 1 or below, below(1) is always 0 and no slip is returned.
    const bool returned = rng.below(std::max(outOf, 1)) != 0;
    for (int k = 1; k <= rows; ++k) {
        const int days = 1 + rng.below(6);
        // A film of the archive written with the same seed, as the film picker fills a row.
        const FilmRow film = makeFilm(seed, 1 + rng.below(std::max(films, 1)));
        r.at(RowField::Codice, k) = film[FilmField::varCodice];
        r.at(RowField::Titolo, k) = film[FilmField::varTitolo];
        r.at(RowField::Prestito, k) = r[SlipField::Data];
        r.at(RowField::PrezzoDie, k) = film[FilmField::varPrezzo];
        if (returned) {
            // Back a few days after the issue date, possibly in the next year.
            CivilDate back = issued;
            // Moves one day at a time, turning to the 1st of the next month (and year after
            // December) when the day does not exist: a slip issued 28 December with 5 days comes
            // back on 2 January of the next year.
            for (int d = 0; d < days; ++d) {
                back.day += 1;
                if (!isValidDate(back)) {
                    back.day = 1;
                    if (++back.month > 12) {
                        back.month = 1;
                        ++back.year;
                    }
                }
            }
            amounts[static_cast<std::size_t>(k - 1)] = returnFilm(r, k, back);
        }
    }
    // The total is the sum of the rows' amounts and is left empty for a slip still out.
    r[SlipField::Totale] = returned ? CalculateTotal(amounts).text : "";
    // Only a returned slip can be paid, four times in five.
    r[SlipField::Saldato] = returned && rng.below(5) != 0 ? kPaid : kNotPaid;
    return r;
}

FilmRow makeFilm(std::uint64_t seed, int index) {
    Random rng(seed * std::uint64_t{104729} + static_cast<std::uint64_t>(index));
    FilmRow f;
    // The first films have a title each; later ones a title again, with their number.
    const std::string title = rng.pick(kTitles);
    // Index 3 gives "Il sorpasso"; index 31 gives a random title followed by " 31".
    f[FilmField::varTitolo] = index <= static_cast<int>(kTitles.size())
                                  ? kTitles[static_cast<std::size_t>(index - 1)]
                                  : title + " " + std::to_string(index);
    f[FilmField::varNazione] = rng.pick(kCountries);
    f[FilmField::varAnno] = std::to_string(1945 + rng.below(80));
    f[FilmField::varGenere] = rng.pick(kFilmGenres);
    f[FilmField::varDurata] = std::to_string(80 + rng.below(80)) + " min";
    f[FilmField::varRegista] = rng.pick(kDirectors);
    f[FilmField::varDistributore] = rng.below(2) ? "Cineteca Nazionale" : "Lanterna Distribuzione";
    f[FilmField::varCast] = std::string(rng.pick(kActors)) + ", " + rng.pick(kActors);
    f[FilmField::varOriginale] = f[FilmField::varTitolo];
    f[FilmField::varSottotitoli] = rng.below(2) ? "Italiano, Inglese" : "";
    f[FilmField::varLingue] = rng.below(3) ? "Italiano" : "Italiano, Inglese";
    // Daily prices are 99 to 349 cents in steps of 50, i.e. "0,99" to "3,49".
    f[FilmField::varPrezzo] = money(99 + 50 * rng.below(6));
    f[FilmField::varSupporto] = rng.pick(kMedia);
    f[FilmField::varDisponibile] = rng.below(4) ? "S\xEC" : "No";
    f[FilmField::varTrama] =
        "Una storia italiana raccontata con ironia e affetto.\r\nUn classico da rivedere.";
    // Film 1 gets code "F1001"; the slips copy this code and title into their rows.
    f[FilmField::varCodice] = "F" + std::to_string(1000 + index);
    f[FilmField::varWeb] = "http://www.esempio.it/film/" + std::to_string(index);
    return f;
}

void writeFilms(const std::string& folder, int count, const PosterPlan& posters, std::uint64_t seed) {
    // The old database file is deleted first, so no film from an earlier run remains beside the
    // new ones.
    std::filesystem::remove(filmStorePath(folder));
    FilmStore store(folder);
    TSQLiteDatabase& db = store.database();
    // The statement has one placeholder per text field plus one for Picture; each row's values
    // vector must match that count, so a film's texts plus one poster value.
    std::string sql = "INSERT INTO film(ID";
    for (const char* column : filmColumns())
        sql += std::string(",") + column;
    sql += ",Picture,Ext) VALUES (NULL";
    for (std::size_t i = 0; i < kFilmTextFields; ++i)
        sql += ",?";
    sql += ",?,'JPG');";
    // All films are inserted in a single transaction, committed after the last row.
    db.StartTransaction();
    for (int i = 1; i <= count; ++i) {
        const FilmRow film = makeFilm(seed, i);
        std::vector<SqlValue> values;
        for (const std::string& text : film.texts)
            values.emplace_back(SqlText{text});
        // A poster goes to films 1, 1+every, 1+2·every, …: with every 3 that is films 1, 4, 7;
        // with every 1, since 1 % 1 is 0, every film. With every 0 or less, Picture is NULL.
        if (posters.every > 0 && i % posters.every == 1 % posters.every)
            values.emplace_back(SqlBlob{posterJpeg(seed * 31 + static_cast<std::uint64_t>(i), posters.width,
                                                   posters.height, posters.quality, posters.grain)});
        else
            values.emplace_back(std::monostate{});
        db.Execute(sql, values);
    }
    db.CommitTransaction();
}

void writeCustomers(const std::string& folder, int count, std::uint64_t seed) {
    // Truncated and rewritten whole; customers are written in index order, so record i is
    // makeCustomer(seed, i).
    std::ofstream out(customerFilePath(folder), std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= count; ++i)
        out << makeCustomer(seed, i).encode();
    if (!out.flush())
        throw std::runtime_error("cannot write " + customerFilePath(folder));
}

void writeSlips(const std::string& folder, int year, int count, int customers, int films, std::uint64_t seed,
                int maxRows, int outOf) {
    // One file per year; an existing file for that year is replaced.
    const std::string path = yearFilePath(folder, std::to_string(year));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= count; ++i)
        out << makeSlip(seed, i, year, customers, films, maxRows, outOf).encode();
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

namespace {

// The films of the store as the slips see them: when each is back on the shelf.
class Shelf {
public:
    // The back day of a film lent on a slip that is still out, so pick never offers it again.
    static constexpr long kNeverBack = std::numeric_limits<long>::max();

    // Every film starts with the smallest day, so it is on the shelf from any day on.
    explicit Shelf(int films)
        : backOn_(static_cast<std::size_t>(films), std::numeric_limits<long>::min()) {}

    // A film on the shelf on `day` that is not yet on `taken`, or 0 when none is.
    int pick(Random& rng, long day, const std::vector<int>& taken) const {
        // Films are numbered from 1, one past their position in backOn_.
        std::vector<int> free;
        for (std::size_t i = 0; i < backOn_.size(); ++i) {
            const int film = static_cast<int>(i) + 1;
            if (backOn_[i] <= day && std::find(taken.begin(), taken.end(), film) == taken.end())
                free.push_back(film);
        }
        // A draw is taken only when some film is free, so an empty shelf leaves the generator
        // untouched.
        return free.empty() ? 0 : free[static_cast<std::size_t>(rng.below(static_cast<int>(free.size())))];
    }
    // Records the day the film is back on the shelf; film must be between 1 and the count given to
    // the constructor.
    void lend(int film, long backOn) { backOn_[static_cast<std::size_t>(film - 1)] = backOn; }

private:
    std::vector<long> backOn_;
};

// The slips of one year, the day of each spread evenly from the 1st of January to `last`.
void writeDemoYear(const std::string& folder, int year, long last, long today, Shelf& shelf, Random& rng,
                   std::uint64_t seed, const DemoStoreSize& size) {
    // Days are counted as day numbers from daysFromCivil, so `last` minus `first` plus one is the
    // number of days covered, both ends included.
    const long first = daysFromCivil({year, 1, 1});
    const long days = last - first + 1;
    // The yearly rate is scaled to the days covered: 3650 per year over 40 days gives 400 slips,
    // and over a 366-day year 3660.
    const int count = std::max(1, static_cast<int>(size.slipsPerYear * days / 365));
    int late = 0;
    std::string bytes;
    for (int index = 1; index <= count; ++index) {
        // Slips are spread by integer division: 400 slips over 40 days put ten on each day, the
        // first on 1 January.
        const long day = first + (days * (index - 1)) / count;
        const CustomerRecord customer = makeCustomer(seed, 1 + rng.below(size.customers));
        RentalRecord r;
        r[SlipField::NumScheda] = std::to_string(index);
        r[SlipField::Cliente] = customer[CustomerField::Nome];
        r[SlipField::Tessera] = customer[CustomerField::Tessera];
        r[SlipField::Data] = formatDate(civilFromDays(day));
        // 13 in 20 slips ask for one film, 5 in 20 for two and 2 in 20 for three; fewer rows are
        // filled when the shelf runs short.
        const int wanted = 1 + (rng.below(20) < 13 ? 0 : rng.below(7) < 5 ? 1 : 2);
        std::vector<int> taken;
        std::array<std::string, kSlipRows> amounts;
        bool allBack = true;
        for (int k = 1; k <= wanted; ++k) {
            const int film = shelf.pick(rng, day, taken);
            if (film == 0)
                break;
            taken.push_back(film);
            const FilmRow row = makeFilm(seed, film);
            r.at(RowField::Codice, k) = row[FilmField::varCodice];
            r.at(RowField::Titolo, k) = row[FilmField::varTitolo];
            r.at(RowField::Prestito, k) = r[SlipField::Data];
            r.at(RowField::PrezzoDie, k) = row[FilmField::varPrezzo];
            // Most films come back in one to three days; one in twenty-five stays out a week or
            // more, and one taken out a few days ago has not come back yet.
            long back = day + 1 + (rng.below(20) < 8 ? 0 : rng.below(3) < 2 ? 1 : 2);
            // One film in twenty-five instead comes back 7 to 12 days later.
            if (rng.below(25) == 0)
                back = day + 7 + rng.below(6);
            // late counts within this call only, so each year keeps at most one first-row film
            // out: the first slip dated 5 to 9 days before today, whose film is set back tomorrow.
            if (k == 1 && late == 0 && today - day >= 5 && today - day <= 9)
                back = today + ++late;
            // A film not back by today keeps its code, title and price in the row but no return
            // date or amount, and stays off the shelf.
            if (back > today) {
                shelf.lend(film, Shelf::kNeverBack);
                allBack = false;
                continue;
            }
            shelf.lend(film, back);
            amounts[static_cast<std::size_t>(k - 1)] = returnFilm(r, k, civilFromDays(back));
        }
        if (taken.empty())
            continue; // every film out that day: the customer went home without a slip
        // Amounts exist only for returned rows, so a slip with some films still out still shows
        // the total of those back.
        const bool anyBack =
            std::any_of(amounts.begin(), amounts.end(), [](const auto& a) { return !a.empty(); });
        r[SlipField::Totale] = anyBack ? CalculateTotal(amounts).text : "";
        // Only a slip whose films are all back can be paid, six times in seven.
        r[SlipField::Saldato] = allBack && rng.below(7) != 0 ? kPaid : kNotPaid;
        // Numbered from the kRentalRecordSize-byte records already in `bytes`, so slips skipped
        // for an empty shelf leave no gap in the numbering.
        r[SlipField::NumScheda] = std::to_string(bytes.size() / kRentalRecordSize + 1);
        bytes += r.encode();
    }
    const std::string path = yearFilePath(folder, std::to_string(year));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The whole year is built in memory and written in one call, and the flush is checked before
    // returning.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace

// Customers and films are written before the slips, which copy names and codes by recomputing them
// from the same seed.
void writeDemoStore(const std::string& folder, const CivilDate& today, std::uint64_t seed,
                    const DemoStoreSize& size) {
    writeCustomers(folder, size.customers, seed);
    writeFilms(folder, size.films, {}, seed);
    // One generator and one shelf are shared by both years, so films still out on 31 December are
    // still taken when this year begins.
    Random rng(seed * std::uint64_t{6151} + 17);
    Shelf shelf(size.films);
    const long now = daysFromCivil(today);
    // Last year runs to 31 December; its returns are still judged against today, so a film lent
    // then is out only if due after today.
    writeDemoYear(folder, today.year - 1, daysFromCivil({today.year - 1, 12, 31}), now, shelf, rng, seed,
                  size);
    // This year's slips end today; those of the last days may still have films out.
    writeDemoYear(folder, today.year, now, now, shelf, rng, seed, size);
}

} // namespace filmeria::demo
