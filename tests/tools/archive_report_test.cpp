/*
 * Tests of the archive companion commands and the demo data generator. checkArchive,
 * exportArchive, reportFilmsOut and reportStatistics write results to one stream and reasons to
 * another. They return 0 on success, 1 when problems were found or a year file could not be read,
 * and 2 when the input cannot be used at all. Each test builds its files in a TempFolder, through
 * the demo writers, encoded records, a FilmStore or raw byte edits, then runs a command and
 * searches its text. Two tests also spawn processes: a forked child that measures memory, and the
 * companion's --help output compared against the manual page.
 */
#include "customers/identity_checks.h"
#include "films/film_store.h"
#include "returns/films_out.h"
#include "slip_builder.h"
#include "statistics/rental_statistics.h"
#include "temp_folder.h"
#include "tools/archive_report.h"
#include "tools/demo_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filmeria {
namespace {

using testing::TempFolder;

// The exit code, plus the output and error text joined together, so one find covers both streams.
struct CheckRun {
    int code;
    std::string out;
};

CheckRun check(const std::string& path) {
    std::ostringstream out, err;
    const int code = checkArchive(path, out, err);
    return {code, out.str() + err.str()};
}

TEST(ArchiveCompanion, CheckReportsEachKindOfDamage) {
    TempFolder dir;
    demo::writeSlips(dir.folder(), 2009, 3, 10, 5);
    // A freshly written demo year file checks clean, with code 0.
    EXPECT_EQ(check(dir.file("2009.nol")).code, 0);

    std::string bytes = dir.read("2009.nol");
    // The summary checked below gives records of 1368 bytes, so 1368 + k and 2 * 1368 + k address
    // bytes inside the second and third records.
    bytes[1368 + 11] = static_cast<char>(60);   // record 2: Cliente length 60 > 50
    bytes.replace(2 * 1368 + 135, 3, "\x02SI"); // record 3: paid flag "SI"
    // The three extra bytes leave the file length short of a whole record. This is reported as a
    // trailing fragment and is the third of the three problems.
    dir.write("2009.nol", bytes + "xyz");       // and a trailing fragment
    const CheckRun run = check(dir.file("2009.nol"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("3 record di 1368 byte"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frammento finale di 3 byte"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("record 2: il campo Cliente ha lunghezza 60 oltre la sua capacità 50"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("record 3: il campo Saldato \"SI\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 problemi trovati"), std::string::npos) << run.out;

    // A missing file and a name the checker does not take both give 2, not 1.
    EXPECT_EQ(check(dir.file("missing.pro")).code, 2);
    EXPECT_EQ(check(dir.file("notes.txt")).code, 2);
}

// A file larger than a block streams through: the record that straddles the first block's end
// is read whole and named by its own number.
TEST(ArchiveCompanion, CheckStreamsAFileAndReadsTheRecordAcrossABlocksEnd) {
    TempFolder dir;
    // 1000 records of 1368 bytes make 1,368,000 bytes, more than the 1 << 20 = 1,048,576 bytes of
    // the first block.
    demo::writeSlips(dir.folder(), 2009, 1000, 10, 5); // 1.37 MB
    std::string bytes = dir.read("2009.nol");
    // 1048576 / 1368 = 766 (rounded down). Record 766, counted from 0, starts at 1,047,888 and
    // ends at 1,049,256, across the block's end. The report names it by its 1-based number, 767.
    const std::size_t straddling = (1 << 20) / 1368; // the 767th record, 0-based 766
    bytes.replace(straddling * 1368 + 135, 3, "\x02SI");
    dir.write("2009.nol", bytes);
    const CheckRun run = check(dir.file("2009.nol"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("1000 record di 1368 byte"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("record " + std::to_string(straddling + 1) + ": il campo Saldato \"SI\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1 problema trovato"), std::string::npos) << run.out;
}

// Films out across the year files: a row with a rental date and no return date, oldest first,
// an unreadable rental date last; returned rows, rows without a film and rows never rented are
// not out.
TEST(ArchiveCompanion, FilmsOutAcrossTheYearsOldestFirst) {
    TempFolder dir;
    // Fills row k of a slip: code, a title made from the code (empty when the code is), rental
    // date and return date.
    const auto row = [](RentalRecord& slip, int k, const std::string& code, const std::string& rented,
                        const std::string& returned = "") {
        slip.at(RowField::Codice, k) = code;
        slip.at(RowField::Titolo, k) = code.empty() ? "" : "Titolo " + code;
        slip.at(RowField::Prestito, k) = rented;
        slip.at(RowField::Riconsegna, k) = returned;
    };
    RentalRecord old;
    old[SlipField::NumScheda] = "40";
    // The semicolon in the name forces the report to quote this field.
    old[SlipField::Cliente] = "Bar; Sport";
    old[SlipField::Tessera] = "A15";
    row(old, 1, "F1", "28/12/2025");
    row(old, 2, "F2", "28/12/2025", "30/12/2025"); // returned
    yearArchive(dir.folder(), "2025").append(old);
    RentalRecord recent;
    recent[SlipField::NumScheda] = "3";
    recent[SlipField::Cliente] = "Rossi Nicol\xf2"; // Windows-1252, listed in UTF-8
    row(recent, 1, "F3", "10/01/2026");
    recent.at(RowField::Titolo, 1) = "Il \"sorpasso\"";
    row(recent, 2, "", "10/01/2026");   // no film on the row
    row(recent, 3, "F4", "");           // never rented
    row(recent, 4, "F5", "31/02/2026"); // not a date
    row(recent, 10, "F6", "12/01/2026");
    // An empty record goes first, so this slip sits at position 2, as the Posizione column
    // expects.
    yearArchive(dir.folder(), "2026").append(RentalRecord());
    yearArchive(dir.folder(), "2026").append(recent);
    dir.write("note.nol", "");  // not a year file
    dir.write("20261.nol", ""); // nor this

    std::ostringstream out, err;
    EXPECT_EQ(reportFilmsOut(dir.folder(), "12/01/2026", out, err), 0) << err.str();
    // Rows are ordered by rental date. 28/12/2025 to 12/01/2026 is 15 days, 10/01 gives 2 and
    // 12/01 gives 0, so row 10 comes before row 4. The row with an impossible date comes last,
    // with empty Giorni. Tessera is empty because this slip never set it, and the quotes in the
    // title are doubled inside a quoted field.
    EXPECT_EQ(out.str(), "Anno;Scheda;Posizione;Riga;Codice;Titolo;Cliente;Tessera;Prestito;Giorni\n"
                         "2025;40;1;1;F1;Titolo F1;\"Bar; Sport\";A15;28/12/2025;15\n"
                         "2026;3;2;1;F3;\"Il \"\"sorpasso\"\"\";Rossi Nicolò;;10/01/2026;2\n"
                         "2026;3;2;10;F6;Titolo F6;Rossi Nicolò;;12/01/2026;0\n"
                         "2026;3;2;4;F5;Titolo F5;Rossi Nicolò;;31/02/2026;\n");
    // A year file that cannot be read: named, the others listed, and the exit says so.
    std::filesystem::create_directory(dir.file("2024.nol"));
    std::ostringstream partial, named;
    // The unreadable year gives exit 1, yet the listing of the others is unchanged and the bad
    // file is named on the error stream.
    EXPECT_EQ(reportFilmsOut(dir.folder(), "12/01/2026", partial, named), 1);
    EXPECT_EQ(partial.str(), out.str());
    EXPECT_NE(named.str().find("2024.nol"), std::string::npos) << named.str();
    std::ostringstream none, why;
    // A missing folder and an impossible day both give 2.
    EXPECT_EQ(reportFilmsOut(dir.file("manca"), "", none, why), 2);
    EXPECT_EQ(reportFilmsOut(dir.folder(), "31/02/2026", none, why), 2);
}

TEST(ArchiveCompanion, StatisticsTableOfEveryMonthAndTheSlipsApart) {
    TempFolder dir;
    const auto slip = [](const std::string& number, const std::string& date, const std::string& total,
                         const std::string& paid) {
        RentalRecord s = testing::slipOf(number, date, total, paid);
        // Each slip rents one film, coded F plus its number, with no title.
        testing::rentFilm(s, 1, "F" + number, "");
        return s;
    };
    const RentalArchive year = yearArchive(dir.folder(), "2026");
    year.append(slip("1", "03/02/2026", "12,50", kPaid));
    year.append(slip("2", "28/02/2026", "3,00", kNotPaid));
    // Month 13, so this slip goes to Altro rather than to any month.
    year.append(slip("3", "01/13/2026", "1,00", kPaid));

    std::ostringstream out, err;
    EXPECT_EQ(reportStatistics(dir.folder(), "2026", out, err), 0) << err.str();
    std::string months;
    // Only February has slips: 2 slips and 2 films. The takings are 12,50 + 3,00 = 15,50, split
    // 12,50 paid and 3,00 unpaid; every other month is zero. The Totale line leaves out Altro.
    for (int m = 1; m <= 12; ++m)
        months += (m < 10 ? "0" : "") + std::to_string(m) +
                  (m == 2 ? ";2;2;15,50;12,50;3,00\n" : ";0;0;0,00;0,00;0,00\n");
    EXPECT_EQ(out.str(), "Mese;Schede;Film;Incasso;Saldato;Da saldare\n" + months +
                             "Totale;2;2;15,50;12,50;3,00\nAltro;1;1;1,00;1,00;0,00\n");
    // The reason a slip went to Altro is written on the error stream while the exit stays 0.
    EXPECT_EQ(err.str(), "Altro: Scheda n. 3 (posizione 3): data \"01/13/2026\" non dell'anno 2026\n");

    // A year or folder that cannot be read, and a year that is not one.
    std::filesystem::create_directory(dir.file("2027.nol"));
    // Four inputs that each give 2 with nothing written on the output: a missing folder, a year
    // with no file, a year file that is a directory, and "26", which is not taken as a year.
    for (const auto& [folder, yearText] :
         std::initializer_list<std::pair<std::string, std::string>>{{dir.file("manca"), "2026"},
                                                                    {dir.folder(), "2025"},
                                                                    {dir.folder(), "2027"},
                                                                    {dir.folder(), "26"}}) {
        std::ostringstream none, why;
        EXPECT_EQ(reportStatistics(folder, yearText, none, why), 2) << folder << " " << yearText;
        EXPECT_TRUE(none.str().empty());
        EXPECT_FALSE(why.str().empty());
    }
}

// Amounts written under a locale with a decimal comma in the C library ("3,,50"), or by hand:
// what the program's rule would not have written is a problem; what it writes, or what a clerk
// typed and saved without leaving the field, is not.
TEST(ArchiveCompanion, CheckFlagsAmountsTheProgramWouldNotHaveWritten) {
    TempFolder dir;
    RentalRecord good;
    good[SlipField::NumScheda] = "1";
    good[SlipField::Saldato] = kNotPaid;
    good[SlipField::Totale] = "7,00";
    // Record 1 keeps amounts the checker accepts, so no "record 1:" line may appear.
    good.at(RowField::PrezzoDie, 1) = "3,5"; // typed, saved before leaving the field
    good.at(RowField::PrezzoTot, 1) = "7,0025";
    good.at(RowField::PrezzoDie, 2) = "1,23456789012346E17";
    RentalRecord broken = good;
    // A copy of the good record with three bad amounts: two with a doubled comma and one with a
    // dot. All three are reported against record 2.
    broken[SlipField::Totale] = "7,,00";
    broken.at(RowField::PrezzoDie, 10) = "3,,50";
    broken.at(RowField::PrezzoTot, 10) = "3.50";
    // The encoded records are concatenated and written straight to the file, so nothing in the
    // archive code rewrites them first.
    dir.write("2009.nol", good.encode() + broken.encode());
    const CheckRun run = check(dir.file("2009.nol"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("record 2: l'importo Totale \"7,,00\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("record 2: l'importo PrezzoDie10 \"3,,50\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("record 2: l'importo PrezzoTot10 \"3.50\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("record 1:"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 problemi trovati"), std::string::npos) << run.out;

    // Amounts cut to their field, negative amounts and days that are no days of the calendar.
    RentalRecord cut = good;
    cut.at(RowField::PrezzoTot, 1) = "1094999996"; // 29999999,9 for 365 days, cut
    cut.at(RowField::PrezzoTot, 2) = "36499996,3";
    cut[SlipField::Totale] = "-2,00";
    cut.at(RowField::Prestito, 3) = "31/02/2026";
    cut[SlipField::Data] = "30/02/2026";
    dir.write("2026.nol", good.encode() + cut.encode());
    const CheckRun edges = check(dir.file("2026.nol"));
    EXPECT_EQ(edges.code, 1);
    for (const char* found :
         {"record 2: l'importo PrezzoTot01 \"1094999996\" non entra nel campo come lo scrive il programma "
          "(\"1094999996,00\")",
          "record 2: l'importo PrezzoTot02 \"36499996,3\" non entra nel campo",
          "record 2: l'importo Totale \"-2,00\" è negativo", "record 2: la data Data \"30/02/2026\"",
          "record 2: la data Prestito03 \"31/02/2026\" non è una data del calendario", "5 problemi trovati"})
        EXPECT_NE(edges.out.find(found), std::string::npos) << found << "\n" << edges.out;
    EXPECT_EQ(edges.out.find("record 1:"), std::string::npos) << edges.out;

    {
        // The scope closes the store before the check opens the same file.
        FilmStore store(dir.folder());
        // "3,50" and an empty price pass. "3,,50" and "-2" are reported as films 3 and 4.
        for (const char* price : {"3,50", "", "3,,50", "-2"}) {
            FilmRow film;
            film[FilmField::varTitolo] = "Film";
            film[FilmField::varPrezzo] = price;
            store.insert(film);
        }
    }
    const CheckRun films = check(dir.file("Film.db"));
    EXPECT_EQ(films.code, 1);
    EXPECT_NE(films.out.find("film 3: il prezzo \"3,,50\""), std::string::npos) << films.out;
    EXPECT_NE(films.out.find("film 4: il prezzo \"-2\""), std::string::npos) << films.out;
    EXPECT_NE(films.out.find("2 problemi trovati"), std::string::npos) << films.out;
}

TEST(ArchiveCompanion, ExportWritesUtf8CsvWithAHeaderOfFieldNames) {
    TempFolder dir;
    CustomerRecord r;
    // In Windows-1252 the 0xE0 byte becomes à in the UTF-8 output. The comma and the quotes make
    // the field quoted, with its quotes doubled.
    r[CustomerField::Nome] = "Citt\xE0, \"Il\" Bar";
    r[CustomerField::Trama] = "uno\r\ndue";
    // Split into two literals because a hex escape takes every hex digit after it, so "\x801"
    // would be one escape. The expected output shows 0x80 as the euro sign.
    r[CustomerField::Tessera] = "\x80"
                                "1";
    // The trailing text is not a whole record: the export still returns 0 and writes one data row.
    dir.write("Clienti.pro", r.encode() + "frammento");
    std::ostringstream out, err;
    EXPECT_EQ(exportArchive(dir.file("Clienti.pro"), out, err), 0);
    const std::string csv = out.str();
    EXPECT_EQ(
        csv.substr(0, csv.find("\r\n")),
        "Nome,Indirizzo,Cap,Citta,Prov,DataNasc,LuogoNasc,CodFisc,Iva,Tessera,Iscrizione,Noleggio,TelCasa,"
        "TelUff,TelCel,Fax,Email,Trama");
    // The CR LF inside Trama stays inside its quoted field, and every row ends with CR LF.
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              "\"Citt\u00E0, \"\"Il\"\" Bar\",,,,,,,,,\u20AC1,,,,,,,,\"uno\r\ndue\"\r\n");
}

// A damaged year file of hundreds of thousands of empty records (a sparse file here) is read as
// it streams: the export holds a block, not the file; "Altro" counts every slip and names the
// first ones only.
TEST(ArchiveCompanion, MemoryFollowsTheWorkNotTheSizeOfTheFile) {
    TempFolder dir;
    // resize_file extends the new empty file with zero bytes, so every record is empty.
    constexpr std::size_t kEmpty = 200000; // 274 MB
    {
        std::ofstream(dir.file("2009.nol")).close();
        std::filesystem::resize_file(dir.file("2009.nol"), kEmpty * kRentalRecordSize);
    }
    const YearStatistics year = yearStatistics(dir.folder(), 2009);
    // Each empty record has an empty date and so lands in Altro, but only kWarningsListed warnings
    // are kept. The line below shows 200000 - 199000 = 1000 unlisted.
    EXPECT_EQ(year.other.slips, static_cast<long>(kEmpty));
    EXPECT_EQ(year.warnings.size(), kWarningsListed);
    EXPECT_EQ(year.warnings.front(), "Scheda n.  (posizione 1): data \"\" non dell'anno 2009");
    EXPECT_EQ(unlistedWarningsLine(year), "... e altre 199000 schede in Altro, non elencate");

    // The export's growth of memory, measured in a process of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        std::ofstream nowhere("/dev/null");
        std::ostringstream err;
        const int code = exportArchive(dir.file("2009.nol"), nowhere, err);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        // On Linux ru_maxrss is in kilobytes, so 64 * 1024 is 64 MB.
        const long grownKb = after.ru_maxrss - before.ru_maxrss;
        ::_exit(code != 0 ? 1 : grownKb > 64 * 1024 ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "1: the export failed, 2: it held more than 64 MB for a 274 MB file";
}

// The manual page and --help list the same commands: both the synopsis and the list of commands
// of the page name every command of the help's table, and nothing else.
TEST(ArchiveCompanion, TheManualPageListsTheCommandsOfTheHelp) {
    std::set<std::string> helped;
    {
        // The command is run through popen, and pclose is called when the pointer goes out of
        // scope.
        const std::unique_ptr<FILE, int (*)(FILE*)> help(::popen(FILMERIA_COMPANION " --help", "r"),
                                                         ::pclose);
        ASSERT_TRUE(help);
        char line[512];
        while (std::fgets(line, sizeof line, help.get())) {
            const std::string text = line;
            // A help line indented by two spaces and starting with a lowercase letter names a
            // command: the word up to the next space.
            if (text.size() > 2 && text.compare(0, 2, "  ") == 0 && text[2] >= 'a' && text[2] <= 'z')
                helped.insert(text.substr(2, text.find(' ', 2) - 2));
        }
    }
    EXPECT_EQ(helped,
              (std::set<std::string>{"export", "check", "backup", "restore", "stampa", "in-noleggio",
                                     "statistiche", "storico", "giorno", "copia-automatica", "contenuto"}));
    std::set<std::string> synopsis;
    std::set<std::string> described;
    std::istringstream page(TempFolder::readFile(FILMERIA_SOURCE_DIR "/packaging/filmeria-archivi.1"));
    // Removes the backslash of each roff "\-" so page words compare equal to the help's names.
    const auto unescaped = [](std::string word) {
        for (std::size_t at; (at = word.find("\\-")) != std::string::npos;)
            word.erase(at, 1);
        return word;
    };
    bool afterItem = false;
    for (std::string line; std::getline(page, line);) {
        std::istringstream words(line);
        std::string macro, first, second;
        words >> macro >> first >> second;
        // Synopsis lines read ".B filmeria\-archivi <command>".
        if (macro == ".B" && first == "filmeria\\-archivi" && !second.empty())
            synopsis.insert(unescaped(second));
        // afterItem holds only for the line right after ".TP", so only the item tag of each list
        // entry counts as a described command.
        if (afterItem && macro == ".BI")
            described.insert(unescaped(first));
        afterItem = macro == ".TP";
    }
    EXPECT_EQ(synopsis, helped);
    EXPECT_EQ(described, helped);
}

TEST(ArchiveCompanion, FilmStoreExportAndCheck) {
    TempFolder dir;
    demo::writeFilms(dir.folder(), 4, {2, 40, 60, 80, false}, 3);
    std::ostringstream out, err;
    EXPECT_EQ(exportArchive(dir.file("Film.db"), out, err), 0);
    const std::string csv = out.str();
    EXPECT_EQ(
        csv.substr(0, csv.find("\r\n")),
        "ID,varTitolo,varNazione,varAnno,varGenere,varDurata,varRegista,varDistributore,varCast,varOriginale,"
        "varSottotitoli,varLingue,varPrezzo,varSupporto,varDisponibile,varTrama,varCodice,varWeb,"
        "PosterBytes");
    // The last three columns are varCodice, varWeb and PosterBytes, which is 0 for this film.
    EXPECT_NE(csv.find(",F1002,http://www.esempio.it/film/2,0\r\n"), std::string::npos) << csv;
    EXPECT_EQ(check(dir.file("Film.db")).code, 0);

    {
        TSQLiteDatabase db(dir.file("Film.db"));
        // Stores bytes that are not a JPEG as film 3's poster.
        db.StoreBlob("UPDATE film SET picture = ? WHERE ID = 3", "not a jpeg");
    }
    const CheckRun damaged = check(dir.file("Film.db"));
    EXPECT_EQ(damaged.code, 1);
    EXPECT_NE(damaged.out.find("film 3: la locandina non è un'immagine JPEG leggibile"), std::string::npos)
        << damaged.out;
    // The summary still counts all 4 films and 2 posters despite the damaged one.
    EXPECT_NE(damaged.out.find("4 film, 2 locandine"), std::string::npos) << damaged.out;
    dir.write("other.db", "not a database at all");
    EXPECT_EQ(check(dir.file("other.db")).code, 2);
    EXPECT_EQ(check(dir.file("missing.db")).code, 2);
    EXPECT_FALSE(dir.exists("missing.db")); // checking never creates a database
}

TEST(DemoData, FiscalCodesCarryTheirCheckCharacterAndOutputIsDeterministic) {
    EXPECT_EQ(demo::fiscalCodeCheckCharacter("RSSMRA80A01H501"), 'U');
    // The same arguments must give equal records, so demo output does not vary from run to run.
    EXPECT_EQ(demo::makeCustomer(7, 12), demo::makeCustomer(7, 12));
    EXPECT_EQ(demo::makeSlip(7, 3, 2009, 50, 36), demo::makeSlip(7, 3, 2009, 50, 36));
    const std::string code = demo::makeCustomer(7, 12)[CustomerField::CodFisc];
    ASSERT_EQ(code.size(), 16u);
    EXPECT_TRUE(fiscalCodeIsCorrect(code)) << code; // judged by the program's own check
}

TEST(DemoData, EverySlipRentsFilmsOfTheArchiveToItsCustomers) {
    // Each slip must use a customer card and film rows from the same demo archive. Rows are read
    // up to the first empty code.
    std::map<std::string, std::pair<std::string, std::string>> films; // code: title, price
    for (int i = 1; i <= 36; ++i) {
        const FilmRow film = demo::makeFilm(1, i);
        films[film[FilmField::varCodice]] = {film[FilmField::varTitolo], film[FilmField::varPrezzo]};
    }
    std::set<std::string> cards;
    for (int i = 1; i <= 40; ++i)
        cards.insert(demo::makeCustomer(1, i)[CustomerField::Tessera]);
    for (int i = 1; i <= 300; ++i) {
        const RentalRecord slip = demo::makeSlip(1, i, 2009, 40, 36);
        EXPECT_TRUE(cards.contains(slip[SlipField::Tessera])) << i;
        for (int k = 1; k <= kSlipRows && !slip.at(RowField::Codice, k).empty(); ++k) {
            const auto film = films.find(slip.at(RowField::Codice, k));
            ASSERT_NE(film, films.end()) << "slip " << i << " row " << k;
            EXPECT_EQ(slip.at(RowField::Titolo, k), film->second.first);
            EXPECT_EQ(slip.at(RowField::PrezzoDie, k), film->second.second);
        }
    }
}

// The demo store looks like a store on whatever day it is made: no date after that day, a film on
// one slip at a time, a few films out and one of them late, paid and unpaid slips, two years.
TEST(DemoData, TheDemoStoreIsAStoreAsItStandsOnTheDay) {
    for (const CivilDate today : {CivilDate{2026, 12, 11}, CivilDate{2027, 1, 4}, CivilDate{2026, 6, 30}}) {
        SCOPED_TRACE(formatDate(today));
        TempFolder dir;
        demo::writeDemoStore(dir.folder(), today);
        const long now = daysFromCivil(today);
        // Spans are half-open, [rented, returned). A film still out runs to now + 1, so any later
        // slip for it overlaps.
        std::map<std::string, std::vector<std::pair<long, long>>> lent; // code: [from, back or now + 1)
        int paid = 0, unpaid = 0;
        for (const int year : {today.year - 1, today.year}) {
            const RentalArchive archive = yearArchive(dir.folder(), std::to_string(year));
            ASSERT_GT(archive.count(), 0u) << year;
            for (std::size_t p = 1; p <= archive.count(); ++p) {
                const RentalRecord slip = archive.readAt(p);
                EXPECT_EQ(slip[SlipField::NumScheda], std::to_string(p));
                const auto issued = parseDate(slip[SlipField::Data]);
                ASSERT_TRUE(issued && issued->year == year && daysFromCivil(*issued) <= now) << p;
                (slip[SlipField::Saldato] == kPaid ? paid : unpaid)++;
                for (int k = 1; k <= kSlipRows && !slip.at(RowField::Codice, k).empty(); ++k) {
                    const std::string& back = slip.at(RowField::Riconsegna, k);
                    const auto returned = parseDate(back);
                    ASSERT_TRUE(back.empty() || (returned && daysFromCivil(*returned) <= now)) << back;
                    lent[slip.at(RowField::Codice, k)].push_back(
                        {daysFromCivil(*issued), returned ? daysFromCivil(*returned) : now + 1});
                }
            }
        }
        for (auto& [code, spans] : lent) {
            // After sorting by start, each span must end no later than the next begins, so a
            // return and a new rental on the same day are allowed.
            std::sort(spans.begin(), spans.end());
            for (std::size_t i = 1; i < spans.size(); ++i)
                EXPECT_LE(spans[i - 1].second, spans[i].first) << code << " on two slips at once";
        }
        const FilmsOut out = filmsOut(dir.folder(), today);
        EXPECT_GE(out.size(), 1u);
        EXPECT_LE(out.size(), 4u);                // of 36 films
        // Films out are listed oldest first, so the first one has been out longest; it must be out
        // for at least 4 days.
        EXPECT_GE(out[0].daysOut.value_or(0), 4); // the longest out is late
        EXPECT_GT(paid, 5 * unpaid);
        EXPECT_GT(unpaid, 0);
    }
}

TEST(ArchiveCompanion, FilmsWithAndWithoutPostersAPipeAndAStoreWithoutItsTable) {
    testing::TempFolder dir;
    {
        FilmStore store(dir.folder());
        FilmRow plain;
        plain[FilmField::varTitolo] = "Senza";
        store.insert(plain);
        // The file starts with the JPEG start bytes and is 8 bytes long in all, the size expected
        // in PosterBytes.
        dir.write("p.jpg", "\xFF\xD8\xFF jpeg");
        FilmRow withPoster;
        withPoster[FilmField::varTitolo] = "Con";
        store.insert(withPoster, {dir.file("p.jpg")});
    }
    std::ostringstream out, err;
    EXPECT_EQ(exportArchive(dir.file("Film.db"), out, err), 0) << err.str();
    // The film without a poster ends with PosterBytes 0, and film 2 follows on the next row.
    EXPECT_NE(out.str().find("1,Senza,,,,,,,,,,,,,,,,,0\r\n2,Con,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(",8\r\n"), std::string::npos) << out.str(); // the poster's 8 bytes

    dir.write("vuoto.db", "");
    std::ostringstream none;
    // An empty file is not a film database: the export gives 2 and writes nothing on the output.
    EXPECT_EQ(exportArchive(dir.file("vuoto.db"), none, err), 2);
    EXPECT_TRUE(none.str().empty()); // nothing printed before the error

    // The check must return 2 on a FIFO, saying it is not a regular file, and must not block
    // waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.file("pipe.pro").c_str(), 0600), 0);
    EXPECT_EQ(checkArchive(dir.file("pipe.pro"), out, err), 2); // at once, never waiting on the pipe
    EXPECT_NE(err.str().find("non è un file regolare"), std::string::npos);
}

} // namespace
} // namespace filmeria
