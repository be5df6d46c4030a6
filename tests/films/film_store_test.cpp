/*
 * Tests the SQLite access layer and the film store built on it. The TSQLiteDatabase tests check
 * cursor moves on empty and one-row results, column lookup by name, type checks with their exact
 * failure texts, and rollback on close. The FilmArchive fixture reopens a FilmStore through
 * FilmStoreSlots for each insert or query, then reads titles back through the result cursor. Other
 * tests check waiting on another connection's lock through OtherCounter, posters that leave no
 * change when they fail, and refusal of pipes and links at the archive's and journal's names. A
 * two-process test checks that a save or deletion based on a loaded card never touches a film the
 * other process replaced or changed.
 */
#include "child_within.h"
#include "films/film_store.h"
#include "other_counter.h"
#include "temp_folder.h"
#include "tools/archive_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filmeria {
namespace {

using testing::TempFolder;

// Runs the action and returns the what() text of an ESQLiteException, or "<no failure>" when
// nothing is thrown, so a missing throw shows up as a readable mismatch in EXPECT_EQ; other
// exception types pass through.
template <typename F> std::string failureOf(F&& action) {
    try {
        action();
    } catch (const ESQLiteException& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(SQLiteAccess, EmptyResultAndColumnLookups) {
    TempFolder dir;
    TSQLiteDatabase db(dir.file("t.db"));
    db.Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, Picture BLOB COLLATE NOCASE, n NUMERIC, s TEXT)");
    auto empty = db.Query("SELECT * FROM t");
    EXPECT_EQ(empty->RowCount(), 0u);
    EXPECT_TRUE(empty->AtEnd());
    EXPECT_FALSE(empty->First());
    EXPECT_FALSE(empty->Last());
    EXPECT_FALSE(empty->Seek(0));
    // On an empty result even an existing column name cannot be looked up: the failure names the
    // field and says the dataset is empty.
    EXPECT_EQ(failureOf([&] { empty->ColumnIndex("picture"); }), "Field picture Not found. Empty dataset");

    db.Execute("INSERT INTO t VALUES (7, 'x', 2.75, 'testo')");
    auto one = db.Query("SELECT * FROM t");
    EXPECT_EQ(one->ColumnIndex("picture"), 1); // names without case
    EXPECT_EQ(one->KindAt(1), FieldKind::Blob);
    // The NUMERIC value 2.75 is read as the integer 2.
    EXPECT_EQ(one->IntegerAt(2), 2); // a number truncated
    EXPECT_EQ(failureOf([&] { one->ColumnIndex("Ext"); }), "Field not found in dataset: Ext");
    EXPECT_EQ(failureOf([&] { one->IntegerAt(3); }), "Not an integer or numeric field");
    EXPECT_EQ(failureOf([&] { one->BlobAt(3); }), "Not a Blob field");
    EXPECT_TRUE(one->Next()); // on the last row: true, now at end
    EXPECT_TRUE(one->AtEnd());
    EXPECT_FALSE(one->Next());
    // Once the cursor is past the last row, reading any field fails with the end-of-file text
    // instead of returning a value.
    EXPECT_EQ(failureOf([&] { one->IsNullAt(0); }), "Table is at End of File");
}

// Another counter writing: searches, saves and the companion's export wait for it, as the
// record files wait for their lock; past the wait the failure says busy.
TEST(SQLiteAccess, AnotherConnectionsWriteIsWaitedFor) {
    TempFolder dir;
    {
        // Seeds one film, so the search made while the other counter holds the file has exactly
        // one match.
        FilmStore store(dir.folder());
        FilmRow row;
        row[FilmField::varTitolo] = "Amarcord";
        store.insert(row);
    }
    using std::chrono::milliseconds;
    // Measures how long the action takes in milliseconds, using steady_clock so that a change of
    // the wall clock cannot skew the result.
    const auto timed = [](auto&& action) {
        const auto start = std::chrono::steady_clock::now();
        action();
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    };
    {
        testing::OtherCounter other(dir.file("Film.db"), milliseconds(700));
        ASSERT_TRUE(other.locked());
        // With the other counter holding Film.db, opening the store and searching take at least
        // 300 ms, which shows the store waited instead of failing, and the search still finds the
        // film.
        EXPECT_GE(timed([&] {
                      FilmStore store(dir.folder());
                      EXPECT_EQ(store.search(FilmField::varTitolo, "amar")->RowCount(), 1u);
                  }),
                  milliseconds(300));
    }
    {
        testing::OtherCounter other(dir.file("Film.db"), milliseconds(700));
        FilmStore store(dir.folder());
        FilmRow row;
        row[FilmField::varTitolo] = "Il sorpasso";
        // The insert also waits for the lock and gets ID 2, after Amarcord.
        EXPECT_EQ(store.insert(row), 2);
    }
    {
        testing::OtherCounter other(dir.file("Film.db"), milliseconds(700));
        std::ostringstream out, err;
        // The export also succeeds under the lock; err is printed only when it returns nonzero.
        EXPECT_EQ(exportArchive(dir.file("Film.db"), out, err), 0) << err.str();
        EXPECT_NE(out.str().find("Il sorpasso"), std::string::npos);
    }
    {
        // The lock is held for longer than kBusyWaitMilliseconds plus a 1500 ms margin, so the
        // store's wait runs out and the insert must throw.
        testing::OtherCounter other(dir.file("Film.db"), milliseconds(kBusyWaitMilliseconds + 1500));
        try {
            FilmStore store(dir.folder());
            FilmRow row;
            store.insert(row);
            // Reached only if the insert returned instead of throwing.
            ADD_FAILURE() << "saved while another counter held the store";
        } catch (const ESQLiteException& e) {
            EXPECT_EQ(e.code(), 5); // SQLITE_BUSY
            EXPECT_EQ(filmStoreFailureReason(e),
                      "L'archivio dei film è in uso da un'altra postazione: riprovare tra qualche istante.");
        }
    }
}

TEST(SQLiteAccess, BlobKindColumnsHoldingTexts) {
    TempFolder dir;
    TSQLiteDatabase db(dir.file("t.db"));
    db.Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, v BLOB)");
    // An empty text bound into the BLOB column reads back as NULL: BlobAt gives nullopt, while
    // BlobTextAt gives "".
    db.Execute("INSERT INTO t VALUES (1, ?)", {SqlText{""}});
    db.Execute("INSERT INTO t VALUES (2, ?)", {SqlText{"S\xEC"}});
    auto r = db.Query("SELECT * FROM t ORDER BY ID");
    EXPECT_TRUE(r->IsNullAt(1));
    EXPECT_EQ(r->BlobAt(1), std::nullopt);
    EXPECT_EQ(r->BlobTextAt(1), "");
    r->Next();
    EXPECT_EQ(r->BlobTextAt(1), "S\xEC");
}

TEST(SQLiteAccess, FailureMessages) {
    TempFolder dir;
    auto db = std::make_unique<TSQLiteDatabase>(dir.file("t.db"));
    db->Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, v BLOB)");
    db->Execute("INSERT INTO t VALUES (1, NULL)");
    // Execute on a statement that yields a row fails, and the message quotes the statement with
    // SQLite's own text.
    EXPECT_EQ(failureOf([&] { db->Execute("SELECT * FROM t"); }),
              "Error executing SQL statement \"SELECT * FROM t\" : another row available");
    // A statement that fails to prepare gets a different prefix ("SQL", not "SQL statement")
    // followed by SQLite's syntax message.
    EXPECT_EQ(failureOf([&] { db->Execute("SELEC x"); }),
              "Error executing SQL \"SELEC x\" : near \"SELEC\": syntax error");
    // An empty blob is refused before anything is written, and the check on the next query shows v
    // is still NULL.
    EXPECT_EQ(failureOf([&] { db->StoreBlob("UPDATE t SET v = ? WHERE ID = 1", ""); }),
              "Error getting memory to save blob");
    // Only the start of the message is fixed, so rfind from position 0 must find it there.
    EXPECT_EQ(failureOf([&] {
                  db->StoreBlob("UPDATE t SET v = 1", "x");
              }).rfind("SQL must include a ? parameter", 0),
              0u);
    EXPECT_TRUE(db->Query("SELECT * FROM t")->IsNullAt(1)); // the empty blob changed nothing

    db->StartTransaction();
    // A second StartTransaction while one is open is refused.
    EXPECT_EQ(failureOf([&] { db->StartTransaction(); }), "Transaction already open");
    db->Execute("INSERT INTO t VALUES (2, NULL)");
    db.reset(); // the destructor rolls back
    TSQLiteDatabase again(dir.file("t.db"));
    // Only row 1 is left, so the insert made inside the open transaction did not survive the
    // close.
    EXPECT_EQ(again.Query("SELECT * FROM t")->RowCount(), 1u);
    // "T" finds table t, so table names are matched without case.
    EXPECT_TRUE(again.HasTable("T"));
    EXPECT_FALSE(again.HasTable("film"));
}

// Each test gets its own TempFolder and one FilmStoreSlots. slots is declared after dir, so it is
// destroyed first and the store is closed before the folder object goes.
class FilmArchive : public ::testing::Test {
protected:
    // Builds a film row with a title, the code "C-" plus the title, and the availability text.
    FilmRow film(const std::string& title) {
        FilmRow row;
        row[FilmField::varTitolo] = title;
        row[FilmField::varCodice] = "C-" + title;
        row[FilmField::varDisponibile] = "S\xEC";
        return row;
    }
    // Reopens the store for every insert and returns the new film's ID.
    std::int64_t insert(const std::string& title) { return slots.reopen(dir.folder()).insert(film(title)); }
    std::vector<std::string> titles(const FilmQuery& q) {
        slots.reopenWith(dir.folder(), q);
        std::vector<std::string> out;
        // Walks the result from First until AtEnd and reads each title with BlobTextAt, since the
        // film columns are of BLOB kind.
        for (bool ok = slots.result->First(); ok && !slots.result->AtEnd(); slots.result->Next())
            out.push_back(slots.result->BlobTextAt(slots.result->ColumnIndex("varTitolo")));
        return out;
    }
    TempFolder dir;
    FilmStoreSlots slots;
};

TEST_F(FilmArchive, NumbersAndNavigationQueries) {
    for (const char* t : {"uno", "due", "tre", "quattro", "cinque"})
        insert(t);
    slots.reopen(dir.folder()).remove(4);
    EXPECT_EQ(titles(PreviousFilmQuery(4)), std::vector<std::string>{"due"}); // one film skipped
    EXPECT_EQ(titles(PreviousFilmQuery(1)), std::vector<std::string>{});
    EXPECT_EQ(titles(NextFilmQuery(5)), std::vector<std::string>{});
    // Film 4 was removed, so the next film after 3 is 5, "cinque".
    EXPECT_EQ(titles(NextFilmQuery(3)), std::vector<std::string>{"cinque"});
    EXPECT_EQ(titles(LastFilmQuery()), std::vector<std::string>{"cinque"});
    slots.reopen(dir.folder()).remove(5);
    // With 4 and 5 gone, the highest remaining ID is 3, so the new film gets 4.
    EXPECT_EQ(insert("sei"), 4); // the highest number is given again
}

TEST_F(FilmArchive, ValuesAreStoredAsTypedTextsAndKeysAreBound) {
    // Spaces around the title are trimmed on save; the plot below loses its outer CRLFs and spaces
    // but keeps the inner CRLF.
    FilmRow row = film("  Titolo ");
    row[FilmField::varTrama] = "\r\n riga uno\r\nriga due \r\n";
    row[FilmField::varNazione] = "varTitolo"; // a value equal to a column name is stored as itself
    // Each quote and semicolon is replaced by a space, keeping the length: "Un \"cast\"; nuovo"
    // becomes "Un  cast   nuovo".
    row[FilmField::varCast] = SanitizeFilmText("Un \"cast\"; nuovo");
    FilmStore& store = slots.reopen(dir.folder());
    const std::int64_t id = store.insert(row);
    store.update(id, row);
    slots.reopenWith(dir.folder(), FilmByIdQuery(id));
    const FilmRow back = ReadFilmRow(*slots.result);
    EXPECT_EQ(back[FilmField::varTitolo], "Titolo");
    EXPECT_EQ(back[FilmField::varTrama], "riga uno\r\nriga due");
    EXPECT_EQ(back[FilmField::varNazione], "varTitolo");
    EXPECT_EQ(back[FilmField::varCast], "Un  cast   nuovo");
    EXPECT_EQ(back[FilmField::varDisponibile], "S\xEC");
    EXPECT_FALSE(back.picture.has_value());

    // A raw query shows the titles are stored with type text, that Picture is NULL without a
    // poster, and that Ext holds "JPG" all the same.
    auto types = slots.store->database().Query("SELECT typeof(varTitolo), typeof(Picture), Ext FROM film");
    EXPECT_EQ(types->TextAt(0), "text");
    EXPECT_EQ(types->TextAt(1), "null");
    EXPECT_EQ(types->TextAt(2), "JPG");

    // After SanitizeFilmText no quote is left in the cast, so a key with quotes finds nothing.
    EXPECT_EQ(titles(SearchFilmsQuery(FilmField::varCast, "\"cast\"")), std::vector<std::string>{});
    insert("Il \"grande\" freddo");
    EXPECT_EQ(titles(SearchFilmsQuery(FilmField::varTitolo, "\"GRANDE\"")),
              std::vector<std::string>{"Il \"grande\" freddo"}); // a quote in the key is searched for
}

TEST_F(FilmArchive, SearchesAndScannedCodesReadTheirIndexesNotTheTableWithItsPosters) {
    FilmStore& store = slots.reopen(dir.folder());
    // Runs EXPLAIN QUERY PLAN with the query's own SQL and bound values, joining the detail text
    // of each step, one line per step.
    const auto plan = [&](const FilmQuery& query) {
        std::string steps;
        const auto result = store.database().Query("EXPLAIN QUERY PLAN " + query.sql, query.values);
        for (bool row = result->First(); row && !result->AtEnd(); result->Next())
            steps += result->TextAt(result->ColumnIndex("detail")) + "\n";
        return steps;
    };
    for (const FilmField column : {FilmField::varTitolo, FilmField::varTrama, FilmField::varWeb})
        EXPECT_NE(plan(SearchFilmsQuery(column, "x")).find("COVERING INDEX film_testi"), std::string::npos);
    EXPECT_NE(
        plan({"SELECT ID FROM film WHERE varCodice = ? COLLATE NOCASE", {SqlText{"F1"}}}).find("film_codice"),
        std::string::npos);
}

TEST_F(FilmArchive, LikeSearchAndTheAvailabilityFilter) {
    for (const char* t : {"abc", "a-c", "ABC", "ac",
                          "\xC0"
                          "bc"})
        insert(t);
    // "_" matches any one character and case is ignored, so "abc", "a-c" and "ABC" match; "ac" has
    // no middle character, and the fifth title starts with "\xC0", not "a".
    EXPECT_EQ(titles(SearchFilmsQuery(FilmField::varTitolo, "a_c")),
              (std::vector<std::string>{"abc", "a-c", "ABC"}));
    // The bytes "\xE0" and "\xC0" are not taken as the same letter, so nothing matches.
    EXPECT_EQ(titles(SearchFilmsQuery(FilmField::varTitolo, "\xE0"
                                                            "b")),
              std::vector<std::string>{});
    EXPECT_EQ(titles(SearchFilmsQuery(FilmField::varTitolo, "  ")).size(), 5u); // an empty key: every film

    TSQLiteDatabase& db = slots.reopen(dir.folder()).database();
    db.Execute("UPDATE film SET varDisponibile = 'No' WHERE varTitolo = 'abc'");
    db.Execute("UPDATE film SET varDisponibile = '' WHERE varTitolo = 'ac'");
    // SQLite reads the double-quoted "No", which names no column, as a text, so only the film
    // marked 'No' is left out and the one with '' is kept: 4 of 5.
    EXPECT_EQ(titles({"SELECT * FROM film WHERE varDisponibile <> \"No\" ", {}}).size(), 4u);
}

TEST_F(FilmArchive, APosterThatCannotBeStoredLeavesNoFilmAndNoChangeBehind) {
    const std::int64_t kept = insert("Prima");
    dir.write("empty.jpg", "");
    FilmStore& store = slots.reopen(dir.folder());
    // A missing or empty poster file makes the insert or update throw PosterFileError.
    EXPECT_THROW(store.insert(film("Seconda"), {dir.file("missing.jpg")}), PosterFileError);
    EXPECT_THROW(store.insert(film("Terza"), {dir.file("empty.jpg")}), PosterFileError);
    EXPECT_THROW(store.update(kept, film("Cambiata"), {dir.file("missing.jpg")}), PosterFileError);
    // Only "Prima" is left, with its title unchanged, so none of the three failed calls wrote
    // anything.
    EXPECT_EQ(titles(AllFilmsQuery()), std::vector<std::string>{"Prima"});
    EXPECT_EQ(insert("Quarta"), kept + 1); // no transaction was left open
}

TEST_F(FilmArchive, PostersAndTheFileSeenByTheSqliteShell) {
    // The length argument keeps the bytes after the zero, which a C string would cut off.
    dir.write("poster.jpg", std::string("\xFF\xD8\xFF\xE0 jpeg bytes \0 with a zero", 28));
    FilmStore& store = slots.reopen(dir.folder());
    // The poster path is given with spaces around it, which are trimmed before the file is read.
    const std::int64_t id = store.insert(film("Locandina"), {" " + dir.file("poster.jpg") + " "});
    slots.reopenWith(dir.folder(), FilmByIdQuery(id));
    EXPECT_EQ(ReadFilmRow(*slots.result).picture, dir.read("poster.jpg"));
    // Resetting slots closes the store before the sqlite3 shell opens the file.
    slots = {};

    // The sqlite3 shell prints the film table's schema and the hex of each varCodice;
    // 432D4C6F63616E64696E61 is the hex of "C-Locandina", the code film() builds, so the code is
    // stored as its bytes.
    const std::string command =
        "sqlite3 '" + dir.file("Film.db") +
        "' \"SELECT sql || ';' FROM sqlite_master WHERE type = 'table' AND name = 'film'\" "
        "\"SELECT hex(varCodice) FROM film\" 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    EXPECT_EQ(output,
              "CREATE TABLE film (ID INTEGER PRIMARY KEY,varTitolo BLOB,varNazione BLOB,varAnno BLOB,"
              "varGenere BLOB,varDurata BLOB,varRegista BLOB,varDistributore BLOB,varCast BLOB,varOriginale "
              "BLOB,varSottotitoli BLOB,varLingue BLOB,varPrezzo BLOB,varSupporto BLOB,varDisponibile BLOB,"
              "varTrama BLOB,varCodice BLOB,varWeb BLOB, Picture BLOB COLLATE NOCASE,Ext TEXT);\n"
              "432D4C6F63616E64696E61\n");
}

// Whatever stands at the archive's or its journal's name and is no plain file (a pipe above all,
// which the system's open waits on for ever) is refused with a message naming it.
TEST_F(FilmArchive, APipeAtTheArchivesOrItsJournalsNameIsRefusedByNameNeverWaitedOn) {
    const auto within = testing::exitOfChildWithin20s;
    // Returns 0 when ESQLiteFileRefused is thrown with a reason that contains the given name, 2
    // when the name is missing from the reason, 3 for any other exception and 1 when nothing is
    // thrown, so the exit code tells the cases apart.
    const auto refusalOf = [](const std::function<void()>& step, const std::string& named) {
        try {
            step();
        } catch (const ESQLiteFileRefused& e) {
            const std::string reason = filmStoreFailureReason(e);
            return reason.find(named) != std::string::npos ? 0 : 2;
        } catch (...) {
            return 3;
        }
        return 1;
    };
    insert("Prima");
    // A FIFO is placed at the journal's name while the archive itself already exists.
    ASSERT_EQ(::mkfifo(dir.file("Film.db-journal").c_str(), 0600), 0);
    EXPECT_EQ(within([&] {
                  return refusalOf([&] { insert("Seconda"); }, "Film.db-journal' non è un file ma una pipe");
              }),
              0);
    // A link there would have the journal written elsewhere.
    const std::string elsewhere = dir.file("altra") + "/";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::remove(dir.file("Film.db-journal"));
    // The link points to a file that does not exist yet inside "altra"; the check that follows
    // shows no journal was written there.
    ASSERT_EQ(::symlink((elsewhere + "altrove").c_str(), dir.file("Film.db-journal").c_str()), 0);
    EXPECT_EQ(refusalOf([&] { insert("Terza"); }, "Film.db-journal' non è un file ma un collegamento"), 0);
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "altrove"));
    std::filesystem::remove(dir.file("Film.db-journal"));
    // Neither refused insert added a film.
    EXPECT_EQ(titles(AllFilmsQuery()), std::vector<std::string>{"Prima"});

    // A FIFO now stands at the archive's own name in another folder, so opening a store there must
    // be refused.
    ASSERT_EQ(::mkfifo((elsewhere + "Film.db").c_str(), 0600), 0);
    EXPECT_EQ(within([&] {
                  return refusalOf([&] { FilmStoreSlots().reopen(elsewhere); },
                                   "Film.db' non è un file ma una pipe");
              }),
              0);
}

// Two counters on one film archive, in two processes: A shows the last film; B deletes it and
// saves a new film, which takes its number, or changes it, or does nothing. A's Salva and
// Elimina act only on the film A read: no film of B's is ever overwritten or deleted.
TEST(FilmStoreTwoCounters, NoFilmIsOverwrittenOrDeletedByAnotherCountersCard) {
    testing::TempFolder dir;
    {
        FilmStore store(dir.folder());
        for (const char* title : {"Amarcord", "Il sorpasso"}) {
            FilmRow film;
            film[FilmField::varTitolo] = title;
            store.insert(film);
        }
    }
    // toB carries one-byte commands to B, and fromB carries B's one-byte acknowledgement, so the
    // two processes take strict turns.
    int toB[2], fromB[2];
    ASSERT_EQ(::pipe(toB), 0);
    ASSERT_EQ(::pipe(fromB), 0);
    const pid_t counterB = ::fork();
    if (counterB == 0) {
        FilmStore store(dir.folder());
        char command = 0;
        // B: 'r' removes the last film and inserts a new one in its number, 'c' changes the last
        // film's plot, 'n' only acknowledges, and 'q' or a closed pipe ends the loop.
        for (int n = 0; ::read(toB[0], &command, 1) == 1 && command != 'q'; ++n) {
            const std::int64_t last = store.database().Query("SELECT MAX(ID) FROM film")->IntegerAt(0);
            if (command == 'r') { // the last film deleted and a new one saved in its number
                store.remove(last);
                FilmRow film;
                film[FilmField::varTitolo] = "Di B " + std::to_string(n);
                store.insert(film);
            } else if (command == 'c') { // the last film changed
                store.database().Execute("UPDATE film SET varTrama=? WHERE ID=?",
                                         {SqlText{"cambiata da B " + std::to_string(n)}, last});
            }
            [[maybe_unused]] const ssize_t done = ::write(fromB[1], "k", 1);
        }
        ::_exit(0);
    }
    FilmStore store(dir.folder());
    // Reads the film with the highest ID and drops its picture, so comparisons cover only the ID
    // and the texts.
    const auto lastFilm = [&store] {
        const std::int64_t last = store.database().Query("SELECT MAX(ID) FROM film")->IntegerAt(0);
        FilmRow row = ReadFilmRow(*store.byId(last));
        row.picture.reset();
        return row;
    };
    int mistakes = 0, refused = 0, written = 0;
    const char commands[] = {'r', 'c', 'n'};
    for (int round = 0; round < 240; ++round) {
        // The card is loaded before B acts, while beforeA is read after B is done, so it shows B's
        // film.
        const FilmRow loaded = lastFilm(); // what A's card shows
        const char command = commands[round % 3];
        ASSERT_EQ(::write(toB[1], &command, 1), 1);
        char done = 0;
        ASSERT_EQ(::read(fromB[0], &done, 1), 1);
        const FilmRow beforeA = lastFilm();
        // Deletion alternates with a period of 2 and the command with a period of 3, so every six
        // rounds cover each pair of the two.
        const bool deleting = round % 2 == 1;
        FilmRow typed = loaded;
        typed[FilmField::varTitolo] = "Di A " + std::to_string(round);
        const bool acted = deleting ? store.removeLoaded(loaded) : store.updateLoaded(loaded, typed);
        const bool othersFilm = command != 'n';
        // A must act exactly when B did nothing; acting on B's film, or refusing A's own, counts
        // as a mistake.
        if (acted == othersFilm) {
            ++mistakes;
            ADD_FAILURE() << "round " << round << ": command " << command << ", acted " << acted;
        }
        if (othersFilm) {
            ++refused;
            // B's film is as B left it.
            const FilmRow now = lastFilm();
            // A refused call must leave B's film with the same ID and texts.
            if (now.ID != beforeA.ID || now.texts != beforeA.texts)
                ++mistakes;
        } else {
            ++written;
            // A new film is inserted after A deletes its own, so the next rounds still have a last
            // film.
            if (deleting) { // a film for the next rounds
                FilmRow film;
                film[FilmField::varTitolo] = "Nuovo di A " + std::to_string(round);
                store.insert(film);
            }
        }
    }
    // "q" ends B's loop, and waitpid waits for B to exit.
    ASSERT_EQ(::write(toB[1], "q", 1), 1);
    ::waitpid(counterB, nullptr, 0);
    std::cout << "240 rounds: " << refused << " saves or deletions of another counter's film refused, "
              << written << " done, " << mistakes << " films overwritten or deleted by mistake\n";
    EXPECT_EQ(mistakes, 0);
}

} // namespace
} // namespace filmeria
