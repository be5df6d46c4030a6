/*
 * Turns the program's archives into command-line reports and checks. It exports customer (.pro)
 * and rental (.nol) record files and the SQLite film store (.db) as CSV, checks the same files for
 * damage, and reports films out, a year's statistics, a film's or customer's history and a day's
 * figures. Fixed-size record files stream through forEachRecord, which passes each whole record to
 * a callback that either writes a CSV line or checks its fields against their layout, while the
 * film store goes through exportFilms and checkFilms. Archive text is Windows-1252 and is turned
 * into UTF-8 on output. The entry points return 0 when all went well, 1 when problems were found
 * or archives were left unread, and 2 when the input or a file could not be read.
 */
#include "tools/archive_report.h"

#include "core/dates.h"
#include "core/money_text.h"
#include "core/posix_file.h"
#include "core/text_rules.h"
#include "core/windows1252.h"
#include "customers/customer_file.h"
#include "films/film_store.h"
#include "history/slip_history.h"
#include "rentals/rental_file.h"
#include "returns/films_out.h"
#include "statistics/day_summary.h"
#include "statistics/rental_statistics.h"
#include "tools/poster_jpeg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>

namespace filmeria {
namespace {

// Size at which reportFilmsOut flushes its buffer: once it holds at least this many bytes it is
// written out, and the extra kLongestLine bytes of room let the line that crosses the mark fit
// whole.
constexpr std::size_t kReportBlockBytes = std::size_t{1} << 20;
// A line of films out at its longest: seven texts of 255 characters of up to three bytes each,
// numbers and separators.
constexpr std::size_t kLongestLine = 7 * 255 * 3 + 256;

// Windows-1252's upper half in UTF-8, worked out once.
struct Utf8Bytes {
    // The UTF-8 form of one character; only the first `length` bytes belong to it.
    char bytes[3];
    // Number of valid bytes in `bytes`, taken from the converted string's size.
    std::uint8_t length;
};
// Indexed by byte - 0x80, so entry 0 is byte 0x80 and entry 127 is byte 0xFF, each converted on
// its own through utf8FromCp1252.
const std::array<Utf8Bytes, 128> kUtf8OfHighBytes = [] {
    std::array<Utf8Bytes, 128> table{};
    // An unsigned int counter lets the loop end after 0xFF; an unsigned char counter would wrap to
    // 0 and never reach the end.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string utf8 = utf8FromCp1252(std::string(1, static_cast<char>(byte)));
        Utf8Bytes& entry = table[byte - 0x80];
        entry.length = static_cast<std::uint8_t>(utf8.size());
        std::copy(utf8.begin(), utf8.end(), entry.bytes);
    }
    return table;
}();

// Bytes a text field of a list cannot copy as they are: those that quote it, a quote (doubled)
// and the upper half (UTF-8 of two or three bytes).
constexpr std::array<bool, 256> kNotCopied = [] {
    // Zero-initialised, so every ASCII byte other than the four below is copied unchanged.
    std::array<bool, 256> table{};
    for (std::size_t byte = 0x80; byte <= 0xFF; ++byte)
        table[byte] = true;
    // The films-out list separates fields with ';', so a comma does not force quoting there,
    // unlike in csvField.
    for (const char c : {';', '"', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// What kindOf yields for a record file: its field layout, its fixed record size, and whether it is
// a rental file, which turns on the amount, date and Saldato checks in checkArchive.
struct ArchiveKind {
    std::span<const FieldLayout> fields;
    std::size_t recordSize;
    bool isSlipFile;
};

// The decimals the program writes an amount field of a year file with; 0 for other fields.
int amountPlaces(const FieldLayout& field) {
    // Totale is written with 2 decimals, PrezzoDie and PrezzoTot with 4; checkArchive asks only
    // for fields of rental files.
    if (field.name == "Totale")
        return 2;
    return field.name == "PrezzoDie" || field.name == "PrezzoTot" ? 4 : 0;
}

// Only rental files have their dates checked, and a blank date passes.
bool isDateField(const FieldLayout& field) {
    return field.name == "Data" || field.name == "Prestito" || field.name == "Riconsegna";
}

// Italian singular and plural: 1 gives "1 problema trovato", 3 gives "3 problemi trovati".
std::string problemsFound(int problems) {
    if (problems == 0)
        return "nessun problema trovato\n";
    return problems == 1 ? std::string("1 problema trovato\n")
                         : std::to_string(problems) + " problemi trovati\n";
}

// The extension is compared case-insensitively, so "CLIENTI.PRO" reads as a customer file; .db is
// handled earlier by isFilmStore and any other name gives nullopt.
std::optional<ArchiveKind> kindOf(const std::string& path) {
    const std::string lower = asciiLower(path);
    const auto endsWith = [&](std::string_view tail) {
        return lower.size() >= tail.size() &&
               lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(".pro"))
        return ArchiveKind{CustomerLayout::kFields, CustomerLayout::kRecordSize, false};
    if (endsWith(".nol"))
        return ArchiveKind{RentalLayout::kFields, RentalLayout::kRecordSize, true};
    return std::nullopt;
}

// Comma-separated CSV: a field holding a comma, quote or line break is quoted with its quotes
// doubled, so Il "Padrino", parte II becomes "Il ""Padrino"", parte II".
std::string csvField(std::string_view utf8) {
    const bool quote = utf8.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!quote)
        return std::string(utf8);
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// An archive is a regular file: a pipe or a device would make a read wait for ever.
bool isRegularFile(const std::string& path, std::ostream& err) {
    // The error_code overloads make a failed stat return false rather than throw, so a path that
    // cannot be examined is reported as not existing.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        err << "impossibile leggere '" << path << "': il file non esiste\n";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ignored)) {
        err << "impossibile leggere '" << path << "': non è un file regolare\n";
        return false;
    }
    return true;
}

// Hands every whole record of an archive to `visit` as the file streams through in blocks, so
// memory stays the same whatever its size; a record cut by a block's end waits for the rest.
// Read under the shared lock, as the program reads. Returns the size of a fragment after the
// last whole record. `announce` runs first with the file's size.
std::size_t forEachRecord(const std::string& path, std::size_t recordSize,
                          const std::function<void(std::size_t size)>& announce,
                          const std::function<void(std::span<const char>)>& visit) {
    const FileDescriptor fd(openPlainFile(path, O_RDONLY));
    if (!fd.isOpen())
        failOnFile("impossibile aprire", path, errno);
    // The false argument asks for the shared lock; a refusal that leaves errno at 0 is reported as
    // EAGAIN so the message still gives a reason.
    if (!lockWholeFile(fd.get(), false))
        failOnFile("impossibile bloccare", path, errno == 0 ? EAGAIN : errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failOnFile("impossibile leggere", path, errno);
    // Called before any record, so checkArchive knows the record count before it reports progress.
    announce(static_cast<std::size_t>(info.st_size));
    std::string pending;
    // Each block first completes a record left pending by the previous one, then visits its whole
    // records in place and keeps the rest; with 100-byte records and 250-byte blocks, the first
    // block visits two records and keeps 50 bytes, and the next block's first 50 bytes finish the
    // third.
    readInBlocks(fd.get(), path, [&](const char* data, std::size_t n) {
        if (!pending.empty()) {
            // Bounded by n, so a block shorter than the missing part only extends `pending`, and
            // the early return below waits for more.
            const std::size_t taken = std::min(n, recordSize - pending.size());
            pending.append(data, taken);
            data += taken;
            n -= taken;
            if (pending.size() < recordSize)
                return;
            // The span points into `pending`, which is cleared right after, so `visit` must not
            // keep it.
            visit(pending);
            pending.clear();
        }
        // Whole records are passed straight from the block's memory, without a copy.
        for (; n >= recordSize; data += recordSize, n -= recordSize)
            visit({data, recordSize});
        pending.assign(data, n);
    });
    // Non-zero only when the file's size is not a multiple of recordSize.
    return pending.size();
}

// Case-insensitive like kindOf, and tried first by both entry points so a .db file never reaches
// kindOf.
bool isFilmStore(const std::string& path) {
    const std::string lower = asciiLower(path);
    return lower.size() >= 3 && lower.compare(lower.size() - 3, 3, ".db") == 0;
}

// Opens an existing film store (never creating one); nullptr (after reporting) when it cannot.
std::unique_ptr<TSQLiteDatabase> openFilms(const std::string& path, std::ostream& err) {
    // A missing path is refused here, before the database is opened, so the store is never created
    // by this call.
    if (!isRegularFile(path, err))
        return nullptr;
    try {
        auto db = std::make_unique<TSQLiteDatabase>(path);
        // A first query reads the file, so one that cannot be read as a database fails here and is
        // reported through the catch below.
        db->Query("SELECT count(*) FROM sqlite_master");
        return db;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return nullptr;
    }
}

int exportFilms(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto db = openFilms(path, err);
    if (!db)
        return 2;
    try {
        if (!db->HasTable("film")) {
            err << "'" << path << "' non contiene la tabella film\n";
            return 2;
        }
        // The header is built from the same column list as the query, with ID first and
        // PosterBytes last.
        std::string columns = "ID";
        for (const char* column : filmColumns())
            columns += std::string(",") + column;
        // A film without a poster counts 0 bytes, so the column is an integer on every row.
        const auto rows =
            db->Query("SELECT " + columns + ",coalesce(length(Picture), 0) FROM film ORDER BY ID");
        out << columns << ",PosterBytes\r\n";
        // First() reports whether there is a row, so an empty table writes only the header.
        for (bool row = rows->First(); row && !rows->AtEnd(); rows->Next()) {
            out << rows->IntegerAt(0);
            // Columns 1 through kFilmTextFields are read as Windows-1252 text and quoted when
            // needed; the column after them is the poster's length.
            for (int c = 1; c <= static_cast<int>(kFilmTextFields); ++c)
                out << "," << csvField(utf8FromCp1252(rows->BlobTextAt(c)));
            out << "," << rows->IntegerAt(static_cast<int>(kFilmTextFields) + 1) << "\r\n";
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 2;
    }
    return 0;
}

int checkFilms(const std::string& path, std::ostream& out, std::ostream& err, Progress* progress) {
    const auto db = openFilms(path, err);
    if (!db)
        return 2;
    int problems = 0;
    try {
        // Two steps of about the same length on a store of posters: the integrity check, then the
        // posters decoded one by one.
        ProgressShare checking(progress, 0, 1, 2);
        checking.advance(0, 0);
        const auto integrity = db->Query("PRAGMA integrity_check");
        checking.advance(1, 1);
        for (bool row = integrity->First(); row && !integrity->AtEnd(); integrity->Next()) {
            const std::string verdict = integrity->TextAt(0);
            // The integrity check can return several rows; each one other than "ok" counts as a
            // separate problem.
            if (verdict != "ok") {
                out << "integrità: " << verdict << "\n";
                ++problems;
            }
        }
        // The table is found whatever the case of its name, and its SQL must match
        // kFilmTableDefinition exactly, so any textual difference counts as a problem.
        const auto table =
            db->Query("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = 'film'");
        if (table->RowCount() == 0) {
            out << "manca la tabella film\n";
            ++problems;
        } else if (table->TextAt(0) != kFilmTableDefinition) {
            out << "la tabella film differisce dalla definizione del programma: " << table->TextAt(0) << "\n";
            ++problems;
        }
        std::size_t films = 0;
        std::size_t posters = 0;
        // Skipped when the table is missing, since queries on it would fail; films and posters
        // then stay 0.
        if (table->RowCount() > 0) {
            // One poster at a time, so a large archive is never held in memory whole.
            const auto ids = db->Query("SELECT ID FROM film WHERE Picture IS NOT NULL ORDER BY ID");
            films = static_cast<std::size_t>(db->Query("SELECT count(*) AS n FROM film")->IntegerAt(0));
            ProgressShare decoding(progress, 1, 1, 2);
            for (bool row = ids->First(); row && !ids->AtEnd(); ids->Next()) {
                decoding.advance(ids->CurrentRow(), ids->RowCount());
                const std::int64_t id = ids->IntegerAt(0);
                // Each poster is fetched alone by ID; a blob that cannot be read counts as a
                // problem, just like one that is not a JPEG.
                const auto poster = db->Query("SELECT Picture FROM film WHERE ID = ?", {id});
                ++posters;
                const auto bytes = poster->BlobAt(0);
                if (!bytes || !decodesAsJpeg(*bytes)) {
                    out << "film " << id << ": la locandina non è un'immagine JPEG leggibile\n";
                    ++problems;
                }
            }
            // Every film's price is checked, with or without a poster, against the 4-decimal form
            // the program writes.
            const auto prices = db->Query("SELECT ID, varPrezzo FROM film ORDER BY ID");
            for (bool row = prices->First(); row && !prices->AtEnd(); prices->Next()) {
                const std::string price = prices->BlobTextAt(1);
                if (!isAmountAsWritten(price, 4)) {
                    out << "film " << prices->IntegerAt(0) << ": il prezzo \"" << utf8FromCp1252(price)
                        << "\" non è un importo come lo scrive il programma\n";
                    ++problems;
                }
            }
        }
        // The counts are written even when problems were found, before the verdict line.
        out << path << ": " << films << " film, " << posters << " locandine\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 2;
    }
    out << problemsFound(problems);
    // 1 means problems were found, 0 none; read failures have already returned 2.
    return problems ? 1 : 0;
}

} // namespace

// Writes CSV with CRLF line ends; the header comes from the field labels in `announce`, so an
// empty file still gets one, and a trailing fragment is left out silently, unlike in checkArchive.
int exportArchive(const std::string& path, std::ostream& out, std::ostream& err) {
    if (isFilmStore(path))
        return exportFilms(path, out, err);
    const auto kind = kindOf(path);
    if (!kind) {
        err << "tipo di archivio sconosciuto: '" << path << "' (previsti .pro, .nol o .db)\n";
        return 2;
    }
    // The extension is judged before the file's existence, so an unknown type is reported even for
    // a missing path.
    if (!isRegularFile(path, err))
        return 2;
    try {
        // Reused for every record, so its storage is allocated once rather than per line.
        std::string line;
        forEachRecord(
            path, kind->recordSize,
            [&](std::size_t) {
                for (std::size_t i = 0; i < kind->fields.size(); ++i)
                    out << (i ? "," : "") << kind->fields[i].label();
                out << "\r\n";
            },
            [&](std::span<const char> record) {
                line.clear();
                for (std::size_t i = 0; i < kind->fields.size(); ++i)
                    line.append(i ? "," : "")
                        .append(csvField(utf8FromCp1252(readText(record, kind->fields[i]))));
                out << line << "\r\n";
            });
    } catch (const ArchiveError& e) {
        err << e.what() << "\n";
        return 2;
    }
    return 0;
}

int checkArchive(const std::string& path, std::ostream& out, std::ostream& err, Progress* progress) {
    if (isFilmStore(path))
        return checkFilms(path, out, err, progress);
    const auto kind = kindOf(path);
    if (!kind) {
        err << "tipo di archivio sconosciuto: '" << path << "' (previsti .pro, .nol o .db)\n";
        return 2;
    }
    if (!isRegularFile(path, err))
        return 2;
    const std::size_t recordSize = kind->recordSize;
    int problems = 0;
    std::size_t records = 0;
    std::size_t total = 0;
    // r counts from zero; the messages show r + 1, so the first record is "record 1".
    const auto checkRecord = [&](std::span<const char> record) {
        const std::size_t r = records++;
        // Progress is reported every 4096 records, against the total that `announce` set before
        // the first record.
        if (progress != nullptr && r % 4096 == 0)
            progress->advance(r, total);
        for (const FieldLayout& field : kind->fields) {
            // The message shows the field's length byte at field.offset, the value that went past
            // the capacity.
            if (lengthExceedsCapacity(record, field)) {
                out << "record " << r + 1 << ": il campo " << field.label() << " ha lunghezza "
                    << static_cast<int>(static_cast<unsigned char>(record[field.offset]))
                    << " oltre la sua capacità " << field.capacity << "\n";
                ++problems;
            }
            const int places = kind->isSlipFile ? amountPlaces(field) : 0;
            if (places > 0) {
                const std::string amount = readText(record, field);
                if (!isAmountAsWritten(amount, places)) {
                    out << "record " << r + 1 << ": l'importo " << field.label() << " \""
                        << utf8FromCp1252(amount) << "\" non è come lo scrive il programma\n";
                    ++problems;
                } else if (textToNumber(amount).value_or(0.0) < 0) {
                    out << "record " << r + 1 << ": l'importo " << field.label() << " \""
                        << utf8FromCp1252(amount) << "\" è negativo\n";
                    ++problems;
                } else if (!amountFitsField(amount, places, static_cast<int>(field.capacity))) {
                    out << "record " << r + 1 << ": l'importo " << field.label() << " \""
                        << utf8FromCp1252(amount) << "\" non entra nel campo come lo scrive il programma (\""
                        << NormaliseMoneyText(amount, places, "") << "\"): forse è stato troncato\n";
                    ++problems;
                }
            }
            if (kind->isSlipFile && isDateField(field)) {
                const std::string date = readText(record, field);
                if (!trimmedView(date).empty() && !parseDate(date)) {
                    out << "record " << r + 1 << ": la data " << field.label() << " \""
                        << utf8FromCp1252(date) << "\" non è una data del calendario\n";
                    ++problems;
                }
            }
        }
        if (kind->isSlipFile) {
            // Saldato must equal kPaid or kNotPaid exactly; any other text, including a blank one,
            // counts as a problem.
            const std::string paid = RentalView(record).text(SlipField::Saldato);
            if (paid != kPaid && paid != kNotPaid) {
                out << "record " << r + 1 << ": il campo Saldato \"" << utf8FromCp1252(paid)
                    << "\" non è né \"si\" né \"no\"\n";
                ++problems;
            }
        }
    };
    std::size_t fragment = 0;
    try {
        fragment = forEachRecord(
            path, recordSize,
            [&](std::size_t size) {
                // Integer division leaves out a trailing fragment: 1050 bytes of 100-byte records
                // give 10 records and a 50-byte fragment.
                total = size / recordSize;
                out << path << ": " << total << " record di " << recordSize << " byte\n";
            },
            checkRecord);
        // Reports completion, since the per-record reports come only every 4096 records.
        if (progress != nullptr)
            progress->advance(total, total);
    } catch (const ArchiveError& e) {
        err << e.what() << "\n";
        return 2;
    }
    // A trailing fragment counts as one problem, on top of any field problems.
    if (fragment > 0) {
        out << "frammento finale di " << fragment << " byte dopo l'ultimo record (il programma lo ignora)\n";
        ++problems;
    }
    out << problemsFound(problems);
    return problems ? 1 : 0;
}

// Uses today's local date when `at` is empty, otherwise `at` in gg/mm/aaaa form.
int reportFilmsOut(const std::string& folder, const std::string& at, std::ostream& out, std::ostream& err) {
    CivilDate today{};
    if (at.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, so both are shifted to civil values.
        today = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    } else if (const std::optional<CivilDate> date = parseDate(at)) {
        today = *date;
    } else {
        err << "data non valida: \"" << at << "\" (prevista gg/mm/aaaa)\n";
        return 2;
    }
    std::string folderPath = folder;
    // A separator is added unless the folder already ends in one; an empty folder stays empty.
    if (!folderPath.empty() && folderPath.back() != '/')
        folderPath += '/';
    try {
        const FilmsOut films = filmsOut(folderPath, today);
        // The lines are made in one buffer, handed on a block at a time.
        const std::unique_ptr<char[]> buffer(new char[kReportBlockBytes + kLongestLine]);
        char* end = buffer.get();
        const auto put = [&](std::string_view text) { end = std::copy(text.begin(), text.end(), end); };
        // Writes one text field converted to UTF-8, followed by ';'.
        const auto field = [&](std::string_view text) {
            // Most fields are plain: one pass to tell, then one copy.
            bool plain = true;
            for (const char c : text)
                plain &= !kNotCopied[static_cast<unsigned char>(c)];
            if (plain) {
                put(text);
                *end++ = ';';
                return;
            }
            // A text holding the separator, a quote or a line break is quoted, its quotes
            // doubled (RFC 4180 with ";"): it comes back as it was.
            // One pass over the short field: a search per character costs more than the field.
            const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
                return c == ';' || c == '"' || c == '\r' || c == '\n';
            });
            if (quoted)
                *end++ = '"';
            for (const char c : text) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x80) {
                    if (c == '"')
                        *end++ = '"';
                    *end++ = c;
                } else {
                    // Upper-half bytes take their UTF-8 form from the table built once, rather
                    // than converting each field whole.
                    const Utf8Bytes& utf8 = kUtf8OfHighBytes[byte - 0x80];
                    end = std::copy(utf8.bytes, utf8.bytes + utf8.length, end);
                }
            }
            if (quoted)
                *end++ = '"';
            *end++ = ';';
        };
        // 24 bytes of room hold any long value, whose longest form is 20 characters with the sign.
        const auto number = [&](long value) { end = std::to_chars(end, end + 24, value).ptr; };
        put("Anno;Scheda;Posizione;Riga;Codice;Titolo;Cliente;Tessera;Prestito;Giorni\n");
        for (std::size_t i = 0; i < films.size(); ++i) {
            const FilmOut f = films[i];
            // The year is written as it is, without the quoting that `field` applies.
            put(f.year);
            *end++ = ';';
            field(f.slip);
            number(static_cast<long>(f.position));
            *end++ = ';';
            number(f.row);
            *end++ = ';';
            for (const std::string_view text : {f.code, f.title, f.customer, f.card, f.rented})
                field(text);
            // When the days out are unknown the Giorni field is left empty; the line ends without
            // a trailing ';'.
            if (f.daysOut)
                number(*f.daysOut);
            *end++ = '\n';
            if (end - buffer.get() >= static_cast<std::ptrdiff_t>(kReportBlockBytes)) {
                out.write(buffer.get(), end - buffer.get());
                end = buffer.get();
            }
        }
        // Writes whatever is left after the last flush, including the header when no film is out.
        out.write(buffer.get(), end - buffer.get());
        for (const FilmsOut::Unreadable& file : films.unreadable)
            err << "archivio non letto, i suoi film in noleggio mancano: " << file.reason << "\n";
        // Unread archives give 1 only after the readable part of the report has been written.
        if (!films.unreadable.empty())
            return 1;
    } catch (const ArchiveError& e) {
        err << e.what() << "\n";
        return 2;
    }
    return 0;
}

int reportStatistics(const std::string& folder, const std::string& year, std::ostream& out,
                     std::ostream& err) {
    // Exactly four ASCII digits, so the std::stoi below always gets a valid number.
    if (year.size() != 4 ||
        !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        err << "anno non valido: \"" << year << "\" (previste 4 cifre)\n";
        return 2;
    }
    std::string folderPath = folder;
    if (!folderPath.empty() && folderPath.back() != '/')
        folderPath += '/';
    struct stat st {};
    // The folder must exist and be a directory before the year file is looked for.
    if (::stat(folderPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "impossibile leggere la cartella '" << folder << "'\n";
        return 2;
    }
    // A year without its file is a year that cannot be read: a script asked for it.
    if (const std::string path = yearFilePath(folderPath, year); ::stat(path.c_str(), &st) != 0) {
        err << "impossibile leggere l'archivio '" << path << "'\n";
        return 2;
    }
    try {
        // The table goes to `out` and warnings to `err`, each prefixed "Altro:", so a script can
        // keep the table apart.
        const YearStatistics figures = yearStatistics(folderPath, std::stoi(year));
        out << monthlyTable(figures);
        for (const std::string& warning : figures.warnings)
            err << "Altro: " << warning << "\n";
        if (const std::string unlisted = unlistedWarningsLine(figures); !unlisted.empty())
            err << "Altro: " << unlisted << "\n";
    } catch (const ArchiveError& e) {
        err << e.what() << "\n";
        return 2;
    }
    return 0;
}

namespace {

// The folder with its trailing separator, or nullopt (told on `err`) when it is no folder.
std::optional<std::string> readableFolder(const std::string& folder, std::ostream& err) {
    // A trailing separator is added as in reportFilmsOut; the message names the folder as it was
    // given.
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "impossibile leggere la cartella '" << folder << "'\n";
        return std::nullopt;
    }
    return path;
}

// Writes one line per unread year file and returns 1 when there was any, 0 otherwise.
int toldUnreadable(const std::vector<UnreadableYearFile>& files, std::ostream& err) {
    for (const UnreadableYearFile& file : files)
        err << "archivio non letto, le sue schede mancano: " << file.reason << "\n";
    return files.empty() ? 0 : 1;
}

} // namespace

int reportHistory(const std::string& folder, const std::string& option, const std::string& key,
                  std::ostream& out, std::ostream& err) {
    // The key is turned into Windows-1252 so it compares with archive text; a key that is blank
    // after trimming is refused.
    const std::string wanted = cp1252FromUtf8(key);
    if (trimmedView(wanted).empty()) {
        err << (option == "--film" ? "codice del film vuoto\n" : "numero di tessera vuoto\n");
        return 2;
    }
    const std::optional<std::string> path = readableFolder(folder, err);
    if (!path)
        return 2;
    try {
        // Any option other than --film asks for a customer's history by card number.
        if (option == "--film") {
            const FilmHistory history = filmHistory(*path, wanted);
            // The CSV is built in Windows-1252 and converted to UTF-8 as a whole.
            out << utf8FromCp1252(filmHistoryCsv(history));
            return toldUnreadable(history.unreadable, err);
        }
        const CustomerHistory history = customerHistory(*path, wanted);
        out << utf8FromCp1252(customerHistoryCsv(history));
        return toldUnreadable(history.unreadable, err);
    } catch (const ArchiveError& e) {
        err << e.what() << "\n";
        return 2;
    }
}

int reportDay(const std::string& folder, const std::string& day, std::ostream& out, std::ostream& err) {
    // The day must be in gg/mm/aaaa form; the folder is checked only after the date parses.
    const std::optional<CivilDate> date = parseDate(day);
    if (!date) {
        err << "data non valida: \"" << day << "\" (prevista gg/mm/aaaa)\n";
        return 2;
    }
    const std::optional<std::string> path = readableFolder(folder, err);
    if (!path)
        return 2;
    try {
        // The figures go to `out`, and unread archives add lines on `err` and make the result 1.
        const DaySummary summary = daySummary(*path, *date);
        out << dayFiguresCsv(summary);
        return toldUnreadable(summary.unreadable, err);
    } catch (const ArchiveError& e) {
        err << e.what() << "\n";
        return 2;
    }
}

} // namespace filmeria
