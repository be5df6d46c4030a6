// The customer at the counter: histories across the year files, the films never rented, the
// customer line, who to call and the day's takings, on one small store.
#include "customers/customer_file.h"
#include "films/film_store.h"
#include "history/customer_glance.h"
#include "history/never_rented.h"
#include "history/slip_history.h"
#include "reader_threads.h"
#include "rentals/rental_file.h"
#include "returns/reminders.h"
#include "statistics/day_summary.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filmeria {
namespace {

// The texts of one slip row in the order `slip` writes them. The daily price is not among them and
// stays unset.
struct Film {
    std::string code, title, rented, returned, days, amount;
};

// Returns the record unencoded, ready to append. The films fill rows 1, 2 and so on in the order
// given.
RentalRecord slip(const std::string& number, const std::string& date, const std::string& card,
                  const std::string& name, const std::string& total, const std::string& paid,
                  const std::vector<Film>& films) {
    RentalRecord s;
    s[SlipField::NumScheda] = number;
    s[SlipField::Data] = date;
    s[SlipField::Tessera] = card;
    s[SlipField::Cliente] = name;
    s[SlipField::Totale] = total;
    s[SlipField::Saldato] = paid;
    // The counter is raised before each use, so the first film lands on row 1.
    int row = 0;
    for (const Film& f : films) {
        ++row;
        s.at(RowField::Codice, row) = f.code;
        s.at(RowField::Titolo, row) = f.title;
        s.at(RowField::Prestito, row) = f.rented;
        s.at(RowField::Riconsegna, row) = f.returned;
        s.at(RowField::TotGiorni, row) = f.days;
        s.at(RowField::PrezzoTot, row) = f.amount;
    }
    return s;
}

// Rossi (card B7) on two years, with a slip of no date, a blank Saldato and a late film; Bar
// Sport (A15) without a telephone; film F1 written in either case.
class CounterHistory : public ::testing::Test {
protected:
    // Two customers, then one 2025 slip and three 2026 slips. Slip 1 has no date, a lower-case
    // card "b7", a lower-case code "f1" and a blank Saldato. Slip 2 has F1 still out, and slip 3
    // has F3 still out.
    void SetUp() override {
        CustomerRecord rossi;
        rossi[CustomerField::Nome] = "Rossi Mario";
        rossi[CustomerField::Tessera] = "B7";
        rossi[CustomerField::TelCel] = "333 1234567";
        rossi[CustomerField::Email] = "mario.rossi@example.it";
        rossi[CustomerField::Indirizzo] = "Via Roma 1";
        rossi[CustomerField::Cap] = "20100";
        rossi[CustomerField::Citta] = "Milano";
        rossi[CustomerField::Prov] = "MI";
        customerArchive(dir.folder()).append(rossi);
        CustomerRecord bar;
        bar[CustomerField::Nome] = "Bar Sport";
        bar[CustomerField::Tessera] = "A15";
        customerArchive(dir.folder()).append(bar);

        yearArchive(dir.folder(), "2025")
            .append(slip("40", "28/12/2025", "B7", "Rossi Mario", "6,00", "si",
                         {{"F1", "Pane e tulipani", "28/12/2025", "30/12/2025", "2", "6,00"}}));
        // One archive object serves all three appends to 2026.
        const RentalArchive y2026 = yearArchive(dir.folder(), "2026");
        y2026.append(slip("1", "", "b7", "Rossi Mario", "4,50", "",
                          {{"f1", "Pane e tulipani", "02/01/2026", "05/01/2026", "3", "4,50"}}));
        y2026.append(slip("2", "01/12/2026", "A15", "Bar Sport", "7,50", "si",
                          {{"F2", "Il postino", "01/12/2026", "11/12/2026", "10", "7,50"},
                           {"F1", "Pane e tulipani", "01/12/2026", "", "", ""}}));
        y2026.append(slip("3", "05/12/2026", "B7", "Rossi Mario", "8,00", "no",
                          {{"F3", "Nuovo cinema Paradiso", "05/12/2026", "", "", ""},
                           {"F2", "Il postino", "05/12/2026", "11/12/2026", "6", "8,00"}}));
    }
    // Fixed day for the glance, reminder and day-summary tests. The slips' return dates of
    // 11/12/2026 fall on it.
    const CivilDate today{2026, 12, 11};
    testing::TempFolder dir;
};

TEST_F(CounterHistory, ACustomersSlipsComeFromEveryYearNewestFirstWithTheirTotals) {
    // Each reader-thread count must give the same history.
    for (const std::size_t threads : testing::kReaderThreadCounts) {
        const testing::ReaderThreads readers(threads);
        // The card is given with spaces around it and still finds the slips stored under both "B7"
        // and "b7".
        const CustomerHistory history = customerHistory(dir.folder(), " B7 ");
        ASSERT_EQ(history.slips.size(), 3U);
        // 2026 first: the dated slip, then the one without a date; then 2025.
        EXPECT_EQ(history.slips[0].number, "3");
        EXPECT_EQ(history.slips[1].number, "1");
        EXPECT_EQ(history.slips[2].year, "2025");
        EXPECT_EQ(history.slips[0].films.size(), 2U);
        EXPECT_EQ(history.years(), (std::vector<std::string>{"2026", "2025"}));
        const HistoryTotals all = history.totals();
        EXPECT_EQ(all.slips, 3);
        // Four films: one each on slips 40 and 1, two on slip 3.
        EXPECT_EQ(all.films, 4);
        // In cents: 6,00 + 4,50 + 8,00 = 18,50.
        EXPECT_EQ(all.takings, 1850);
        // 4,50 from slip 1 plus 8,00 from slip 3 gives 12,50.
        EXPECT_EQ(all.owed, 1250); // "no" and blank Saldato are both owed
        EXPECT_EQ(history.totals("2025").takings, 600);
        // Slip 40 is marked "si", so 2025 owes nothing.
        EXPECT_EQ(history.totals("2025").owed, 0);
        EXPECT_EQ(historyTotalsLine(all), "Schede: 3  Film: 4  Incasso \x80 18,50  Da saldare \x80 12,50");
    }
    // A blank card matches no slip.
    EXPECT_TRUE(customerHistory(dir.folder(), "  ").slips.empty());
    // `slips[1]` is slip 1, which has no date.
    EXPECT_NE(customerHistorySlipLine(customerHistory(dir.folder(), "B7").slips[1]).find("(senza data)"),
              std::string::npos);
}

TEST_F(CounterHistory, AFilmsRentalsMatchItsCodeInEitherCaseAndNameTheLastCustomer) {
    // Finds the 2025 row, slip 1's "f1" row and slip 2's row, newest first.
    const FilmHistory history = filmHistory(dir.folder(), "F1");
    ASSERT_EQ(history.rentals.size(), 3U);
    EXPECT_EQ(history.rentals[0].customer, "Bar Sport"); // 01/12/2026, still out
    EXPECT_EQ(history.rentals[1].code, "f1");
    EXPECT_EQ(history.rentals[2].year, "2025");
    // 4,50 + 6,00; slip 2's F1 row has no amount.
    EXPECT_EQ(history.takings, 1050); // the row still out has no amount yet
    ASSERT_NE(history.last(), nullptr);
    // `last()` is the newest rental, slip 2 of 01/12/2026.
    EXPECT_EQ(history.last()->card, "A15");
    EXPECT_EQ(filmHistoryTotalsLine(history),
              "Noleggi: 3  Incasso \x80 10,50  Ultimo cliente: Bar Sport (tessera A15)");
    EXPECT_TRUE(filmHistory(dir.folder(), "F9").rentals.empty());
}

TEST_F(CounterHistory, FilmsNoSlipNamesAreTheOnesNeverRented) {
    {
        FilmStore store(dir.folder());
        // F1 is rented as written. "f2" matches the rented F2 only if case is ignored. F7 and the
        // film with no code appear on no slip.
        for (const auto& [code, title] :
             std::vector<std::pair<std::string, std::string>>{{"F1", "Pane e tulipani"},
                                                              {"f2", "Il postino"},
                                                              {"F7", "Mediterraneo"},
                                                              {"", "Senza codice"}}) {
            FilmRow row;
            row[FilmField::varCodice] = code;
            row[FilmField::varTitolo] = title;
            store.insert(row);
        }
    }
    const NeverRented idle = filmsNeverRented(dir.folder());
    // Every film in the archive is counted, the rented ones too.
    EXPECT_EQ(idle.filmsInArchive, 4U);
    ASSERT_EQ(idle.films.size(), 2U);
    EXPECT_EQ(idle.films[0].title, "Mediterraneo");
    EXPECT_EQ(idle.films[1].title, "Senza codice");
    EXPECT_EQ(neverRentedLine(idle.films[0]), "Mediterraneo   (codice F7)");

    // An empty folder with no film archive gives an empty report.
    const testing::TempFolder empty;
    EXPECT_TRUE(filmsNeverRented(empty.folder()).films.empty());
    EXPECT_FALSE(empty.exists("Film.db")); // a report never makes a film archive
}

TEST_F(CounterHistory, TheCustomerLineCountsFilmsOutLateOwedAndTheLastVisit) {
    CustomerGlances glances(dir.folder());
    // Read for the card alone, then from the files summed up: the same line.
    const std::string unsummed = glanceLine(glances.glance("b7", today, 3));
    EXPECT_FALSE(glances.wasCurrent());
    // After `refresh`, the glance is answered from the summed files and must give the same line.
    glances.refresh();
    CustomerGlance rossi = glances.glance("b7", today, 3);
    EXPECT_TRUE(glances.wasCurrent());
    EXPECT_EQ(glanceLine(rossi), unsummed);
    // Only F3 on slip 3 has no return date among Rossi's rows.
    EXPECT_EQ(rossi.filmsOut, 1);
    // F3 has been out from 05/12 to 11/12, six days. With 10 instead of 3 as the last argument,
    // the same film is not late, as checked below.
    EXPECT_EQ(rossi.late, 1); // out since 05/12, six days
    // Slip 1 with a blank Saldato and slip 3 with "no".
    EXPECT_EQ(rossi.unpaidSlips, 2);
    EXPECT_EQ(rossi.owed, 1250);
    EXPECT_EQ(glanceLine(rossi), "1 film in noleggio (1 in ritardo) · da saldare 12,50 € su 2 schede · "
                                 "ultima visita 05/12/2026");
    // Having a film late and money owed, the customer is asked about before renting.
    EXPECT_TRUE(rossi.asksFirst());
    EXPECT_EQ(glanceQuestion(rossi), "Il cliente ha 1 film in ritardo e 12,50 € da saldare. Proseguire?");
    EXPECT_FALSE(glances.glance("B7", today, 10).late > 0);

    // A card on no slip gives zero counts and a first visit.
    const CustomerGlance stranger = glances.glance("Z1", today, 3);
    EXPECT_EQ(glanceLine(stranger), "nessun film in noleggio · nessuna scheda da saldare · prima visita");
    EXPECT_FALSE(stranger.asksFirst());

    // Another counter pays the slip: the line follows the year file, not what was read first.
    const RentalArchive y2026 = yearArchive(dir.folder(), "2026");
    // Position 3 holds slip "3", the third appended. Paying it leaves only slip 1's 4,50 owed.
    RentalRecord paid = y2026.readAt(3);
    paid[SlipField::Saldato] = kPaid;
    y2026.writeAt(3, paid);
    // The summed figures no longer match the file, so `wasCurrent` is false, yet the glance
    // already shows the new amount.
    rossi = glances.glance("B7", today, 3);
    EXPECT_FALSE(glances.wasCurrent());
    EXPECT_EQ(rossi.owed, 450);
    glances.refresh();
    EXPECT_EQ(glances.glance("B7", today, 3).owed, 450);
    EXPECT_TRUE(glances.wasCurrent());
    EXPECT_EQ(glanceQuestion(rossi), "Il cliente ha 1 film in ritardo e 4,50 € da saldare. Proseguire?");
    ::remove(dir.file("2026.nol").c_str());
    EXPECT_EQ(glances.glance("B7", today, 3).filmsOut, 0);
}

TEST_F(CounterHistory, LateFilmsAreGroupedByCustomerWithTheirTelephonesLetterAndMail) {
    // Late films as of today with 3 as the limit: Bar Sport's F1, out since 01/12, is ten days out
    // and seven late, and Rossi's F3 is six days out.
    const std::vector<Reminder> calls = reminders(dir.folder(), returnsDesk(dir.folder(), today, 3));
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].customer, "Bar Sport"); // ten days out, seven late
    // Bar Sport has no telephone stored, so the line says "nessuno".
    EXPECT_EQ(calls[0].phones, "");
    EXPECT_EQ(calls[0].films[0].daysLate, 7);
    EXPECT_EQ(calls[1].phones, "333 1234567");
    // Built from Cap, Citta and Prov.
    EXPECT_EQ(calls[1].town, "20100 Milano (MI)");
    EXPECT_NE(reminderCustomerLine(calls[0]).find("tel. nessuno"), std::string::npos);

    // Sender given as three lines, the shop's name first.
    const std::vector<std::string> letter = reminderLetter(calls[1], {"Videoteca Lumiere", "", ""}, today);
    EXPECT_EQ(letter.front(), "11/12/2026");
    EXPECT_NE(
        std::find(letter.begin(), letter.end(), "  - Nuovo cinema Paradiso (F3), noleggiato il 05/12/2026"),
        letter.end());
    EXPECT_EQ(letter.back(), "Videoteca Lumiere");

    // Spaces are encoded as %20 and accented letters as UTF-8 percent bytes, so no space remains
    // in the link.
    const std::string mail = reminderMailto(calls[1], {"Videoteca Lumiere", "", ""});
    EXPECT_EQ(
        mail.rfind("mailto:mario.rossi@example.it?subject=Sollecito%20riconsegna%20film&body=Gentile%20Rossi",
                   0),
        0U);
    EXPECT_NE(mail.find("pi%C3%B9"), std::string::npos); // UTF-8 in the address
    EXPECT_EQ(mail.find(' '), std::string::npos);
    // A customer with no e-mail gets no link.
    EXPECT_EQ(reminderMailto(calls[0], {}), ""); // no e-mail, no address
}

TEST_F(CounterHistory, TheDaysTakingsReconcile) {
    const DaySummary day = daySummary(dir.folder(), today);
    // No slip is dated 11/12/2026.
    EXPECT_EQ(day.slipsIssued, 0);
    // F2 on slip 2 (7,50) and F2 on slip 3 (8,00) were both returned on 11/12, giving 15,50.
    EXPECT_EQ(day.filmsReturned, 2);
    EXPECT_EQ(day.returnedAmounts, 1550);
    // Of the two slips with a return that day, only slip 2 is marked "si", hence 7,50.
    EXPECT_EQ(day.slipsPaid, 1); // slip 2 paid, slip 3 not
    EXPECT_EQ(day.paidTotal, 750);
    // Semicolon-separated, with comma decimals. The "Film noleggiati" row leaves its amount empty.
    EXPECT_EQ(dayFiguresCsv(day), "Voce;Numero;Importo\n"
                                  "Schede emesse;0;0,00\n"
                                  "di cui saldate;0;0,00\n"
                                  "di cui da saldare;0;0,00\n"
                                  "Film noleggiati;0;\n"
                                  "Film rientrati;2;15,50\n"
                                  "Schede saldate;1;7,50\n");
    // 05/12 is slip 3's date: 8,00 unpaid, two films.
    const DaySummary fifth = daySummary(dir.folder(), {2026, 12, 5});
    EXPECT_EQ(fifth.slipsIssued, 1);
    EXPECT_EQ(fifth.issuedUnpaid, 800);
    EXPECT_EQ(fifth.issuedTotal, fifth.issuedPaid + fifth.issuedUnpaid);
    EXPECT_EQ(fifth.filmsRented, 2);
}

// The companion's standard output, and its exit status in `status`.
std::string companion(const std::string& arguments, int* status = nullptr) {
    FILE* out = ::popen((FILMERIA_COMPANION " " + arguments).c_str(), "r");
    std::string text;
    if (!out)
        return text;
    char buffer[4096];
    // Reads in 4096-byte blocks until `fread` returns 0.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    const int exit = ::pclose(out);
    if (status)
        *status = WEXITSTATUS(exit);
    return text;
}

TEST_F(CounterHistory, TheCompanionsTablesHoldTheScreensFigures) {
    const std::string folder = dir.folder();
    // The companion's output must equal the library's CSV for the same card, given in lower case.
    EXPECT_EQ(companion("storico '" + folder + "' --tessera b7"),
              customerHistoryCsv(customerHistory(folder, "b7")));
    const std::string film = companion("storico '" + folder + "' --film f1");
    EXPECT_EQ(film, filmHistoryCsv(filmHistory(folder, "F1")));
    // A heading line plus F1's three rentals.
    EXPECT_EQ(std::count(film.begin(), film.end(), '\n'), 4);
    EXPECT_EQ(companion("giorno '" + folder + "' 11/12/2026"), dayFiguresCsv(daySummary(folder, today)));
    int status = 0;
    // 31/02 is not a real day, and the companion exits with 2.
    companion("giorno '" + folder + "' 31/02/2026 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    // A blank card also exits with 2.
    companion("storico '" + folder + "' --tessera ' ' 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    ::chmod(dir.file("2025.nol").c_str(), 0);
    // The partial-read check runs only when the mode really blocks reading.
    if (::access(dir.file("2025.nol").c_str(), R_OK) != 0) { // root reads it all the same
        const std::string partial = companion("storico '" + folder + "' --tessera B7 2>/dev/null", &status);
        // Exit 1 with what could be read: 2026's rows without 2025's.
        EXPECT_EQ(status, 1);
        EXPECT_EQ(std::count(partial.begin(), partial.end(), '\n'), 4); // heading and 2026's three rows
    }
}

} // namespace
} // namespace filmeria
