#include "films/film_store.h"

#include "core/posix_file.h"
#include "core/text_rules.h"
#include "core/windows1252.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>

namespace filmeria {
namespace {

constexpr std::array<const char*, kFilmTextFields> kColumns = {
    "varTitolo",       "varNazione",     "varAnno",      "varGenere",      "varDurata", "varRegista",
    "varDistributore", "varCast",        "varOriginale", "varSottotitoli", "varLingue", "varPrezzo",
    "varSupporto",     "varDisponibile", "varTrama",     "varCodice",      "varWeb"};

std::vector<SqlValue> trimmedTexts(const FilmRow& row) {
    std::vector<SqlValue> values;
    values.reserve(kFilmTextFields);
    for (const std::string& text : row.texts)
        values.emplace_back(SqlText{trimmed(text)});
    return values;
}

// The seventeen texts (trimmed) of film `id`.
void updateTexts(TSQLiteDatabase& db, std::int64_t id, const FilmRow& row) {
    std::string sql = "UPDATE film SET ";
    for (std::size_t i = 0; i < kFilmTextFields; ++i)
        sql += std::string(i ? "," : "") + kColumns[i] + "=?";
    std::vector<SqlValue> values = trimmedTexts(row);
    values.emplace_back(id);
    db.Execute(sql + " WHERE ID=?;", values);
}

} // namespace

const std::array<const char*, kFilmTextFields>& filmColumns() {
    return kColumns;
}
const char* filmColumn(FilmField field) {
    return kColumns[static_cast<std::size_t>(field)];
}

std::string filmStorePath(const std::string& folder) {
    return folder + "Film.db";
}

FilmStore::FilmStore(const std::string& folder)
    : db_(filmStorePath(folder)) {
    if (!db_.HasTable("film"))
        db_.Execute(kFilmTableDefinition);
    ensureSearchIndexes();
}

void FilmStore::ensureSearchIndexes() {
    // Each film's texts share their pages with its poster, so a search through the table reads
    // every poster; an index holding every text column (and the ID, which every index row
    // carries) answers the searches from a few megabytes. The code's own index finds a scanned
    // code at once. Neither changes the table; a store that cannot take them (read-only,
    // busy) is searched through the table as before.
    static const std::string kTexts = [] {
        std::string sql = "CREATE INDEX IF NOT EXISTS film_testi ON film(";
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            sql += std::string(i ? "," : "") + kColumns[i];
        return sql + ");";
    }();
    try {
        db_.Execute(kTexts);
        db_.Execute("CREATE INDEX IF NOT EXISTS film_codice ON film(varCodice COLLATE NOCASE);");
    } catch (const ESQLiteException&) {
    }
}

std::unique_ptr<TSQLiteTable> FilmStore::query(const FilmQuery& query) {
    return db_.Query(query.sql, query.values);
}

std::unique_ptr<TSQLiteTable> FilmStore::withCode(const std::string& code) {
    return db_.Query(std::string("SELECT ") + kFilmListColumns +
                         " FROM film WHERE varCodice = ? COLLATE NOCASE ORDER BY +ID",
                     {SqlText{trimmed(code)}});
}

FilmQuery FirstFilmQuery() {
    return {"SELECT * FROM film LIMIT 1 OFFSET 0", {}};
}

FilmQuery PreviousFilmQuery(std::int64_t id) {
    return {"SELECT * FROM film WHERE ID <= ? ORDER BY ID DESC LIMIT 1 OFFSET 1", {id}};
}

FilmQuery NextFilmQuery(std::int64_t id) {
    return {"SELECT * FROM film WHERE ID > ? ORDER BY ID LIMIT 1", {id}};
}

FilmQuery LastFilmQuery() {
    return {"SELECT * FROM film WHERE ID = (SELECT MAX(ID) FROM film)", {}};
}

FilmQuery FilmByIdQuery(std::int64_t id) {
    return {"SELECT * FROM film WHERE ID=?", {id}};
}

FilmQuery AllFilmsQuery() {
    return {"SELECT * FROM film", {}};
}

FilmQuery SearchFilmsQuery(FilmField column, const std::string& key) {
    // In the table's order, read from the text index: "+ID" keeps the planner from walking the
    // table (with its posters) just to have the rows in that order.
    return {std::string("SELECT ") + kFilmListColumns + " FROM film WHERE " + filmColumn(column) +
                " LIKE ? ORDER BY +ID",
            {SqlText{"%" + trimmed(key) + "%"}}};
}

std::int64_t FilmStore::insert(const FilmRow& row, const PosterSource& poster) {
    SQLiteTransaction transaction(db_);
    std::string sql = "INSERT INTO film(ID";
    for (const char* column : kColumns)
        sql += std::string(",") + column;
    sql += ",Ext) VALUES (NULL";
    for (std::size_t i = 0; i < kFilmTextFields; ++i)
        sql += ",?";
    sql += ",'JPG');";
    db_.Execute(sql, trimmedTexts(row));
    const std::int64_t id = db_.LastInsertId();
    storePoster(id, poster);
    transaction.commit();
    return id;
}

void FilmStore::update(std::int64_t id, const FilmRow& row, const PosterSource& poster) {
    SQLiteTransaction transaction(db_);
    updateTexts(db_, id, row);
    storePoster(id, poster);
    transaction.commit();
}

void FilmStore::storePoster(std::int64_t id, const PosterSource& poster) {
    if (!poster.bytes.empty()) {
        db_.StoreBlob("UPDATE film SET picture = ? WHERE ID = ?", poster.bytes, {id});
        return;
    }
    const std::string file = trimmed(poster.path);
    if (file.empty())
        return;
    // The path is Windows-1252 like every text of the card; the message is UTF-8.
    const std::string named = "la locandina '" + utf8FromCp1252(file) + "'";
    std::optional<std::string> bytes;
    try {
        bytes = readWholeFile(file);
    } catch (const ArchiveError&) {
        throw PosterFileError(named + " non si può leggere");
    }
    if (!bytes)
        throw PosterFileError(named + " non esiste più");
    if (bytes->empty())
        throw PosterFileError(named + " è un file vuoto");
    db_.StoreBlob("UPDATE film SET picture = ? WHERE ID = ?", *bytes, {id});
}

std::string filmStoreFailureReason(const std::exception& failure) {
    if (dynamic_cast<const PosterFileError*>(&failure))
        return std::string("Non è stato possibile leggere l'immagine della locandina: ") + failure.what() +
               ".";
    if (dynamic_cast<const ESQLiteFileRefused*>(&failure))
        return std::string("L'archivio dei film non si può usare: ") + failure.what() + ".";
    if (const auto* store = dynamic_cast<const ESQLiteException*>(&failure)) {
        switch (store->code()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "L'archivio dei film è in uso da un'altra postazione: riprovare tra qualche istante.";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_AUTH:
            return "L'archivio dei film non si può scrivere: accertarsi di possedere i privilegi di "
                   "scrittura "
                   "nella cartella dei dati e che il disco non sia pieno.";
        default:
            break;
        }
    }
    // The library's own words are for a technician: the clerk reads what happened first.
    return std::string("Errore imprevisto dell'archivio dei film: la scheda è rimasta com'era.\r\n\r\n"
                       "Dettagli per il tecnico: ") +
           failure.what();
}

void FilmStore::remove(std::int64_t id) {
    db_.Execute("DELETE FROM film WHERE ID=?", {id});
}

bool FilmStore::stillAsLoaded(const FilmRow& loaded) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < kFilmTextFields; ++i)
        sql += std::string(i ? "," : "") + kColumns[i];
    const std::unique_ptr<TSQLiteTable> now = db_.Query(sql + " FROM film WHERE ID=?", {loaded.ID});
    if (!now->First() || now->AtEnd())
        return false;
    for (std::size_t i = 0; i < kFilmTextFields; ++i)
        if (now->BlobTextAt(static_cast<int>(i)) != loaded.texts[i])
            return false;
    return true;
}

bool FilmStore::updateLoaded(const FilmRow& loaded, const FilmRow& row, const PosterSource& poster) {
    // The comparison and the writing in one transaction: no other counter comes between them.
    SQLiteTransaction transaction(db_, true);
    if (!stillAsLoaded(loaded))
        return false;
    updateTexts(db_, loaded.ID, row);
    storePoster(loaded.ID, poster);
    transaction.commit();
    return true;
}

bool FilmStore::removeLoaded(const FilmRow& loaded) {
    SQLiteTransaction transaction(db_, true);
    if (!stillAsLoaded(loaded))
        return false;
    db_.Execute("DELETE FROM film WHERE ID=?", {loaded.ID});
    transaction.commit();
    return true;
}

void FilmStore::vacuum() {
    // VACUUM builds its copy in temporary storage: in a file, not in memory, so a store of any
    // size is compacted in a few megabytes. The connection goes back to memory afterwards.
    db_.Execute("PRAGMA temp_store = FILE;");
    try {
        db_.Execute("VACUUM;");
    } catch (...) {
        db_.Execute("PRAGMA temp_store = MEMORY;");
        throw;
    }
    db_.Execute("PRAGMA temp_store = MEMORY;");
}

void FilmStore::compact(Progress* progress) {
    if (progress == nullptr) {
        vacuum();
        return;
    }
    // VACUUM writes the used pages three times (the copy, the journal of the pages it replaces,
    // the pages themselves: measured on stores of posters) and tells nothing while it writes most
    // of them. So it runs on a thread of its own, while the caller hears how many bytes this
    // process has written meanwhile, and keeps its window painting.
    const auto pragma = [this](const char* name) {
        const TSQLiteTable value(db_, std::string("PRAGMA ") + name);
        return value.AtEnd() ? 0 : static_cast<std::uint64_t>(std::max<std::int64_t>(0, value.IntegerAt(0)));
    };
    const std::uint64_t expected =
        3 * (pragma("page_count") - std::min(pragma("page_count"), pragma("freelist_count"))) *
        pragma("page_size");
    const std::optional<std::uint64_t> writtenBefore = bytesWrittenByProcess();
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            vacuum();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    do {
        const std::optional<std::uint64_t> written = bytesWrittenByProcess();
        if (writtenBefore && written && expected > 0)
            progress->advance(std::min(*written - *writtenBefore, expected - 1),
                              expected); // never done before it is
        else
            progress->advance(0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (!finished);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    progress->advance(std::max<std::uint64_t>(expected, 1), std::max<std::uint64_t>(expected, 1));
}

FilmRow ReadFilmRow(const TSQLiteTable& result) {
    FilmRow row;
    row.ID = result.IntegerAt(result.ColumnIndex("ID"));
    for (std::size_t i = 0; i < kFilmTextFields; ++i)
        row.texts[i] = result.BlobTextAt(result.ColumnIndex(kColumns[i]));
    const int picture = result.ColumnIndex("picture");
    if (!result.IsNullAt(picture))
        row.picture = std::string(*result.BlobAt(picture));
    return row;
}

std::string SanitizeFilmText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ';' || c == '"')
            c = ' ';
    }
    return out;
}

std::string FilmListLine(const TSQLiteTable& r) {
    std::string line;
    appendFilmListLine(line, r, FilmListColumns(r));
    return line;
}

FilmListColumns::FilmListColumns(const TSQLiteTable& r)
    : title(r.ColumnIndex(filmColumn(FilmField::varTitolo)))
    , country(r.ColumnIndex(filmColumn(FilmField::varNazione)))
    , year(r.ColumnIndex(filmColumn(FilmField::varAnno)))
    , director(r.ColumnIndex(filmColumn(FilmField::varRegista))) {}

void appendFilmListLine(std::string& line, const TSQLiteTable& r, const FilmListColumns& columns) {
    const auto text = [&](int column) { return r.BlobAt(column).value_or(std::string_view()); };
    line += text(columns.title);
    line += " - ";
    line += text(columns.country);
    line += " ";
    line += text(columns.year);
    line += " - ";
    line += text(columns.director);
}

LineList FilmListLines(TSQLiteTable& result) {
    LineList lines;
    if (!result.First() || result.AtEnd())
        return lines;
    const FilmListColumns columns(result);
    // The result is in memory: its lines' exact room, asked for once.
    std::size_t bytes = 0;
    for (; !result.AtEnd(); result.Next()) {
        for (const int column : {columns.title, columns.country, columns.year, columns.director})
            if (const auto text = result.BlobAt(column))
                bytes += text->size();
        bytes += 7; // " - ", " ", " - "
    }
    lines.reserve(result.RowCount(), bytes);
    result.First();
    std::string line; // one buffer for every line
    for (; !result.AtEnd(); result.Next()) {
        line.clear();
        appendFilmListLine(line, result, columns);
        lines.push_back(line);
    }
    return lines;
}

} // namespace filmeria
