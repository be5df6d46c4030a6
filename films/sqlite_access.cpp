/*
 * Wraps the SQLite C API. TSQLiteDatabase owns the connection, runs statements through compile and
 * bind, and tracks whether a transaction it began is open. SQLiteTransaction ties that transaction
 * to a scope. TSQLiteTable steps its query to the end in its constructor, copying every row into a
 * flat cell array and one byte buffer, and keeps no link to the connection afterwards. Errors go
 * through report, and the connection swaps SQLite's two-argument LIKE for a byte-wise one suited
 * to single-byte Windows-1252 texts.
 */
#include "films/sqlite_access.h"

#include "core/sqlite_plain_files.h"
#include "core/text_rules.h"

#include <sqlite3.h>

#include <cstring>

namespace filmeria {
namespace {

// Deleter so each prepared statement is finalized on every path, including when report throws.
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// B, or B followed by the statement and SQLite's message when SQLite has an error code.
[[noreturn]] void report(sqlite3* db, const std::string& base, const std::string& sql) {
    // A refusal from the plain-file guard comes first, raised as ESQLiteFileRefused with
    // SQLITE_CANTOPEN.
    if (std::string refused = takeSqliteFileRefusal(); !refused.empty())
        throw ESQLiteFileRefused(refused, SQLITE_CANTOPEN);
    // An error code of 0 (SQLITE_OK) means SQLite has nothing to add, so the bare message is
    // thrown with code 0.
    if (db && sqlite3_errcode(db) != 0)
        throw ESQLiteException(base + " \"" + sql + "\" : " + sqlite3_errmsg(db),
                               sqlite3_extended_errcode(db));
    throw ESQLiteException(base);
}

Statement compile(sqlite3* db, const std::string& sql, const char* failure) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        Statement guard(raw);
        report(db, failure, sql);
    }
    // SQLite prepares empty or comment-only text successfully with no statement; that is reported
    // too.
    if (!raw)
        report(db, "Could not prepare SQL statement", sql);
    return Statement(raw);
}

// Parameters are numbered from 1 in SQLite, so values[0] binds the first "?". Texts and blobs are
// copied (SQLITE_TRANSIENT), so the caller's vector need not outlive the step.
void bind(sqlite3* db, sqlite3_stmt* statement, const std::string& sql, const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const int rc = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return sqlite3_bind_null(statement, index);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return sqlite3_bind_int64(statement, index, v);
                else if constexpr (std::is_same_v<T, SqlText>)
                    return sqlite3_bind_text(statement, index, v.bytes.data(),
                                             static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
                else
                    return sqlite3_bind_blob(statement, index, v.bytes.data(),
                                             static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
            },
            values[i]);
        // A value with no "?" for it fails here: two values for a one-"?" statement are reported
        // at index 2.
        if (rc != SQLITE_OK)
            report(db, "Error binding value to SQL statement", sql);
    }
}

// Called on the first row only, so that row's kind serves every later row of the column.
FieldKind kindOf(sqlite3_stmt* statement, int column) {
    const char* declared = sqlite3_column_decltype(statement, column);
    // An expression column has no declared type and takes the storage class of its first-row
    // value; a NULL there makes it Text.
    if (!declared) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return FieldKind::Integer;
        case SQLITE_FLOAT:
            return FieldKind::Numeric;
        case SQLITE_BLOB:
            return FieldKind::Blob;
        default:
            return FieldKind::Text;
        }
    }
    const std::string type = declared;
    // Declared names are matched exactly, so a lower-case "integer" or a "VARCHAR" falls through
    // to Text.
    if (type == "INTEGER" || type == "BOOLEAN")
        return FieldKind::Integer;
    if (type == "NUMERIC" || type == "FLOAT" || type == "DOUBLE" || type == "REAL")
        return FieldKind::Numeric;
    if (type == "BLOB")
        return FieldKind::Blob;
    return FieldKind::Text;
}

// LIKE over single-byte Windows-1252 texts: "%" any run, "_" any one character, letters
// A-Z without case, every other byte (accented letters included) exactly. SQLite's own
// LIKE reads UTF-8 and would take two different accented bytes for the same character.
bool likeBytes(const unsigned char* pattern, const unsigned char* text) {
    // Only a-z fold (minus 32); bytes 128-255 compare as they are.
    const auto fold = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
    };
    // The position after the last "%" and the text position it was tried at; on a mismatch the
    // match restarts one byte further. Pattern "%AB" on "AAB": A matches, B fails on the second A,
    // retry from it, then A and B match.
    const unsigned char* starP = nullptr;
    const unsigned char* starT = nullptr;
    while (*text) {
        if (*pattern == '%') {
            starP = ++pattern;
            starT = text;
        } else if (*pattern && (*pattern == '_' || fold(*pattern) == fold(*text))) {
            ++pattern;
            ++text;
        } else if (starP) {
            pattern = starP;
            text = ++starT;
        } else {
            return false;
        }
    }
    // Text used up: only trailing "%" may remain in the pattern.
    while (*pattern == '%')
        ++pattern;
    return *pattern == 0;
}

// SQLite calls like(Y, X) for X LIKE Y, so args[0] is the pattern. Setting no result returns NULL.
// LIKE with ESCAPE still reaches SQLite's own three-argument function.
void like(sqlite3_context* context, int, sqlite3_value** args) {
    const unsigned char* pattern = sqlite3_value_text(args[0]);
    const unsigned char* text = sqlite3_value_text(args[1]);
    if (!pattern || !text)
        return; // NULL
    sqlite3_result_int(context, likeBytes(pattern, text) ? 1 : 0);
}

} // namespace

void TSQLiteDatabase::Close::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

TSQLiteDatabase::TSQLiteDatabase(const std::string& fileName) {
    guardSqliteFiles();
    takeSqliteFileRefusal();
    sqlite3* raw = nullptr;
    // A connection serves one thread: without SQLite's own mutex every column read is cheaper.
    const int rc = sqlite3_open_v2(fileName.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Held before the check: on most failures sqlite3_open_v2 still returns a handle, which
    // carries the message read below and is closed with db_ when the constructor throws.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        if (std::string refused = takeSqliteFileRefusal(); !refused.empty())
            throw ESQLiteFileRefused(refused, SQLITE_CANTOPEN);
        if (!raw)
            throw ESQLiteException("Failed to open database \"" + fileName + "\" : unknown error");
        throw ESQLiteException("Failed to open database \"" + fileName + "\" : " + sqlite3_errmsg(raw),
                               sqlite3_extended_errcode(raw));
    }
    sqlite3_busy_timeout(raw, kBusyWaitMilliseconds);
    sqlite3_create_function(raw, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like, nullptr,
                            nullptr);
    Execute("PRAGMA SYNCHRONOUS=NORMAL;");
    Execute("PRAGMA temp_store = MEMORY;");
}

TSQLiteDatabase::~TSQLiteDatabase() {
    // Only a transaction begun through StartTransaction is tracked here.
    if (inTransaction_)
        RollbackQuietly(); // closing would roll back what is left anyway
}

void TSQLiteDatabase::RollbackQuietly() noexcept {
    // The result is ignored, and the flag is cleared in any case.
    if (db_)
        sqlite3_exec(db_.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
    inTransaction_ = false;
}

void TSQLiteDatabase::Execute(const std::string& sql, const std::vector<SqlValue>& values) {
    const Statement statement = compile(db_.get(), sql, "Error executing SQL");
    bind(db_.get(), statement.get(), sql, values);
    // Only for statements that return no rows: a first step giving a row (SQLITE_ROW) is reported
    // as an error.
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        report(db_.get(), "Error executing SQL statement", sql);
}

std::unique_ptr<TSQLiteTable> TSQLiteDatabase::Query(const std::string& sql,
                                                     const std::vector<SqlValue>& values) {
    return std::make_unique<TSQLiteTable>(*this, sql, values);
}

void TSQLiteDatabase::StoreBlob(const std::string& sql, const std::string& bytes,
                                const std::vector<SqlValue>& values) {
    // The blob always binds to the first "?". For example, "UPDATE film SET Picture = ? WHERE ID =
    // ?" takes the bytes first and then {id}.
    if (sql.find('?') == std::string::npos)
        report(db_.get(), "SQL must include a ? parameter", sql);
    const Statement statement = compile(db_.get(), sql, "Could not prepare SQL statement");
    // Checked after compiling; the statement's guard finalizes it when this throws.
    if (bytes.empty())
        throw ESQLiteException("Error getting memory to save blob");
    std::vector<SqlValue> all{SqlBlob{bytes}};
    all.insert(all.end(), values.begin(), values.end());
    bind(db_.get(), statement.get(), sql, all);
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        report(db_.get(), "Error executing SQL statement", sql);
}

bool TSQLiteDatabase::HasTable(const std::string& name) {
    // Both sides are lower-cased, so "Film" finds "film".
    const auto result = Query("select [sql] from sqlite_master where [type] = 'table' and lower(name) = ?",
                              {SqlText{asciiLower(name)}});
    return result->RowCount() > 0;
}

std::int64_t TSQLiteDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}

void TSQLiteDatabase::StartTransaction(bool immediate) {
    // A second begin on this connection is refused, and the flag is set only after BEGIN succeeds.
    if (inTransaction_)
        throw ESQLiteException("Transaction already open");
    Execute(immediate ? "BEGIN IMMEDIATE TRANSACTION;" : "BEGIN TRANSACTION;");
    inTransaction_ = true;
}

void TSQLiteDatabase::CommitTransaction() {
    Execute("COMMIT;");
    // Cleared only after COMMIT succeeds, so a failed commit leaves the transaction tracked and a
    // destructor still rolls it back.
    inTransaction_ = false;
}

void TSQLiteDatabase::RollbackTransaction() {
    // Cleared before ROLLBACK runs, so a failing ROLLBACK does not leave the destructor trying
    // again.
    inTransaction_ = false;
    Execute("ROLLBACK;");
}

SQLiteTransaction::SQLiteTransaction(TSQLiteDatabase& db, bool immediate)
    : db_(db) {
    db_.StartTransaction(immediate);
}

SQLiteTransaction::~SQLiteTransaction() {
    if (!open_)
        return;
    // A transaction SQLite has already ended itself (after a failed statement) refuses the
    // rollback; nothing of it was kept either way.
    db_.RollbackQuietly();
}

void SQLiteTransaction::commit() {
    // If the commit throws, open_ stays true and the destructor rolls back.
    db_.CommitTransaction();
    open_ = false;
}

TSQLiteTable::TSQLiteTable(TSQLiteDatabase& database, const std::string& sql,
                           const std::vector<SqlValue>& values) {
    sqlite3* db = database.handle();
    const Statement statement = compile(db, sql, "Error executing SQL");
    bind(db, statement.get(), sql, values);
    sqlite3_stmt* st = statement.get();
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        // A step still busy after the busy wait throws without SQLite's code.
        if (rc == SQLITE_BUSY)
            throw ESQLiteException("Could not prepare SQL statement");
        if (rc != SQLITE_ROW)
            report(db, "Could not retrieve data", sql);
        // Names (upper-cased) and kinds are taken from the first row, so an empty result has no
        // names and ColumnIndex reports an empty dataset.
        if (++rowCount_ == 1) {
            columnCount_ = sqlite3_column_count(st);
            for (int c = 0; c < columnCount_; ++c) {
                names_.push_back(asciiUpper(sqlite3_column_name(st, c)));
                kinds_.push_back(kindOf(st, c));
            }
        } else if (rowCount_ == 2) {
            // A result of many rows (a search of every film): room for a store's worth at once.
            // The room is mapped, not touched, so what is not filled costs nothing, and the
            // buffers never copy themselves as they grow.
            cells_.reserve(std::size_t{1} << 20);
            // That is room for 1<<20 cells (16 MiB at sixteen bytes each) and 64 MiB of bytes.
            bytes_.reserve(std::size_t{64} << 20);
        }
        // Cells are stored row after row; a NULL value keeps the default Null cell.
        for (int c = 0; c < columnCount_; ++c) {
            Cell& cell = cells_.emplace_back();
            if (sqlite3_column_type(st, c) == SQLITE_NULL)
                continue;
            switch (kinds_[static_cast<std::size_t>(c)]) {
            case FieldKind::Integer:
                cell.type = CellType::Integer;
                cell.integer = static_cast<std::int64_t>(sqlite3_column_int64(st, c));
                break;
            case FieldKind::Numeric:
                cell.type = CellType::Number;
                cell.number = sqlite3_column_double(st, c);
                break;
            case FieldKind::Blob: {
                const int size = sqlite3_column_bytes(st, c);
                // A zero-length blob stays Null, so BlobAt returns nullopt for it.
                if (size > 0)
                    addBytes(CellType::Blob, static_cast<const char*>(sqlite3_column_blob(st, c)),
                             static_cast<std::size_t>(size));
                break;
            }
            case FieldKind::Text: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                const int size = sqlite3_column_bytes(st, c);
                // An empty text still becomes a Text cell of length 0.
                addBytes(CellType::Text, text ? text : "", text ? static_cast<std::size_t>(size) : 0);
                break;
            }
            }
        }
    }
}

void TSQLiteTable::addBytes(CellType type, const char* data, std::size_t size) {
    Cell& cell = cells_.back();
    cell.type = type;
    // An offset rather than a pointer, so the cell stays valid when bytes_ grows.
    cell.offset = bytes_.size();
    cell.length = static_cast<std::uint32_t>(size);
    bytes_.insert(bytes_.end(), data, data + size);
}

int TSQLiteTable::ColumnIndex(const std::string& name) const {
    if (names_.empty())
        throw ESQLiteException("Field " + name + " Not found. Empty dataset");
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // A linear search ignoring ASCII case, so "varTitolo" finds the stored "VARTITOLO".
        if (equalsIgnoringAsciiCase(names_[i], name))
            return static_cast<int>(i);
    }
    throw ESQLiteException("Field not found in dataset: " + name);
}

const TSQLiteTable::Cell& TSQLiteTable::cell(int column) const {
    if (AtEnd())
        throw ESQLiteException("Table is at End of File");
    if (column < 0 || column >= columnCount_)
        throw ESQLiteException("Field not found in dataset: " + std::to_string(column));
    // Row-major index: row 2, column 3 of 8 columns is cell 2*8+3 = 19.
    return cells_[static_cast<std::size_t>(current_) * static_cast<std::size_t>(columnCount_) +
                  static_cast<std::size_t>(column)];
}

std::optional<std::string_view> TSQLiteTable::BlobAt(int column) const {
    const Cell& c = cell(column);
    if (c.type == CellType::Null)
        return std::nullopt;
    if (c.type == CellType::Blob)
        return bytesOf(c);
    // A Text or number cell is refused here; TextAt reads Text and Blob cells alike.
    throw ESQLiteException("Not a Blob field");
}

std::string TSQLiteTable::BlobTextAt(int column) const {
    return std::string(BlobAt(column).value_or(std::string_view()));
}

std::string TSQLiteTable::TextAt(int column) const {
    const Cell& c = cell(column);
    if (c.type == CellType::Text || c.type == CellType::Blob)
        return std::string(bytesOf(c));
    // Null, Integer and Number cells give "".
    return {};
}

std::int64_t TSQLiteTable::IntegerAt(int column) const {
    const Cell& c = cell(column);
    switch (c.type) {
    case CellType::Null:
        return 0;
    case CellType::Integer:
        return c.integer;
    case CellType::Number:
        // A float is truncated toward zero: 3.9 gives 3.
        return static_cast<std::int64_t>(c.number);
    default:
        throw ESQLiteException("Not an integer or numeric field");
    }
}

bool TSQLiteTable::IsNullAt(int column) const {
    return cell(column).type == CellType::Null;
}

bool TSQLiteTable::Next() {
    // Returns false only when already past the end: with 2 rows, Next on row 1 returns true and
    // leaves AtEnd() true.
    if (AtEnd())
        return false;
    ++current_;
    return true;
}

bool TSQLiteTable::First() {
    // On an empty result the current row is left as it is.
    if (rowCount_ == 0)
        return false;
    current_ = 0;
    return true;
}

bool TSQLiteTable::Last() {
    if (rowCount_ == 0)
        return false;
    current_ = rowCount_ - 1;
    return true;
}

bool TSQLiteTable::Seek(std::uint32_t row) {
    // A row beyond the result is refused, and the current row is kept.
    if (rowCount_ == 0 || row >= rowCount_)
        return false;
    current_ = row;
    return true;
}

} // namespace filmeria
