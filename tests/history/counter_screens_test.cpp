// The customer at the counter on screen: the customer line and its question on the slip screen,
// both histories, the films never rented, the reminders of the returns desk, the day's page and a
// return on another day.
#include "customers/customer_file.h"
#include "films/ImportaFilm.h"
#include "films/film_store.h"
#include "history/MaiNoleggiati.h"
#include "history/StoricoCliente.h"
#include "history/StoricoFilm.h"
#include "pdf_words.h"
#include "platform/printing.h"
#include "rentals/CercaNoleggio.h"
#include "rentals/Noleggi.h"
#include "returns/Rientri.h"
#include "returns/Solleciti.h"
#include "screen_fixture.h"
#include "screenkit/HelpForm.h"
#include "screenkit/result_list.h"
#include "statistics/Riepilogo.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace filmeria::testing {
namespace {

// Fills row k. The daily price is always 2,50, and leaving the return date, days and amount empty
// leaves the film out.
void row(RentalRecord& s, int k, const std::string& code, const std::string& title, const std::string& rented,
         const std::string& returned = "", const std::string& days = "", const std::string& amount = "") {
    s.at(RowField::Codice, k) = code;
    s.at(RowField::Titolo, k) = title;
    s.at(RowField::Prestito, k) = rented;
    s.at(RowField::Riconsegna, k) = returned;
    s.at(RowField::PrezzoDie, k) = "2,50";
    s.at(RowField::TotGiorni, k) = days;
    s.at(RowField::PrezzoTot, k) = amount;
}

// Fills only the slip's head; rows are added with `row`.
RentalRecord slip(const std::string& number, const std::string& date, const std::string& card,
                  const std::string& name, const std::string& total, const std::string& paid) {
    RentalRecord s;
    s[SlipField::NumScheda] = number;
    s[SlipField::Data] = date;
    s[SlipField::Tessera] = card;
    s[SlipField::Cliente] = name;
    s[SlipField::Totale] = total;
    s[SlipField::Saldato] = paid;
    return s;
}

// The fake clock says 28/02/2009. Rossi (B7) on two years, a film late and 5,00 owed; Bianchi
// (C3) with nothing owed.
class CounterScreens : public ScreenTest {
protected:
    // The 2008 slip 7 is fully returned and paid. The 2009 slip 1 has F2 out since 20/02 and F1
    // returned, 5,00 not paid. The 2009 slip 2 is Bianchi's F3, returned on 28/02 and paid.
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string folder = folderOf(dir).toStdString();
        CustomerRecord rossi;
        rossi[CustomerField::Nome] = "Rossi Mario";
        rossi[CustomerField::Tessera] = "B7";
        rossi[CustomerField::TelCel] = "333 1234567";
        rossi[CustomerField::Email] = "rossi@example.it";
        customerArchive(folder).append(rossi);
        CustomerRecord bianchi;
        bianchi[CustomerField::Nome] = "Bianchi Anna";
        bianchi[CustomerField::Tessera] = "C3";
        customerArchive(folder).append(bianchi);

        RentalRecord old = slip("7", "20/12/2008", "B7", "Rossi Mario", "7,50", "si");
        row(old, 1, "F1", "Pane e tulipani", "20/12/2008", "23/12/2008", "3", "7,50");
        yearArchive(folder, "2008").append(old);
        RentalRecord late = slip("1", "20/02/2009", "B7", "Rossi Mario", "5,00", "no");
        row(late, 1, "F2", "Il postino", "20/02/2009");
        row(late, 2, "F1", "Pane e tulipani", "20/02/2009", "22/02/2009", "2", "5,00");
        yearArchive(folder, "2009").append(late);
        RentalRecord today = slip("2", "28/02/2009", "C3", "Bianchi Anna", "2,50", "si");
        row(today, 1, "F3", "Mediterraneo", "27/02/2009", "28/02/2009", "1", "2,50");
        yearArchive(folder, "2009").append(today);
    }

    // Builds the slip screen on first use only, with its help, import and search forms, shows it
    // and opens the 2009 file. Later calls within a test get the same screen with its state.
    TfrmNoleggi& rentals() {
        if (!rentals_) {
            rentals_ = &make<TfrmNoleggi>(fakes.services, make<TfrmHelpForm>(fakes.services),
                                          make<TfrmImportaFilm>(fakes.services),
                                          make<TfrmCercaNoleggio>(fakes.services));
            showActive(rentals_);
            // The year must be open before any card or film is scanned.
            child<QLineEdit>(*rentals_, "txtAnno")->setText(QStringLiteral("2009"));
            child<QPushButton>(*rentals_, "cmdApri")->click();
        }
        return *rentals_;
    }
    // Return in the field is what starts the lookup; setting the text alone does not.
    void scanCard(const QString& card) {
        auto* field = child<QLineEdit>(rentals(), "txtTessera");
        field->setFocus();
        field->setText(card);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void scanFilm(const QString& code) {
        auto* field = child<QLineEdit>(rentals(), "txtCodice01");
        field->setFocus();
        field->setText(code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The store goes out of scope before the screens read it.
    void addFilm(const std::string& code, const std::string& title) {
        FilmStore store(folderOf(dir).toStdString());
        FilmRow film;
        film[FilmField::varCodice] = code;
        film[FilmField::varTitolo] = title;
        film[FilmField::varPrezzo] = "2,50";
        film[FilmField::varDisponibile] = "Si";
        store.insert(film);
    }
    TfrmNoleggi* rentals_ = nullptr;
};

TEST_F(CounterScreens, TheCustomerLineShowsAtTheScanAndTheFirstFilmAsksOnce) {
    addFilm("F9", "Nuovo cinema Paradiso");
    auto* line = child<QPushButton>(rentals(), "cmdSintesi");
    // The line stays hidden until a card is scanned.
    EXPECT_TRUE(line->isHidden());
    scanCard(QStringLiteral("b7"));
    ASSERT_TRUE(line->isVisible());
    // F2 has been out eight days on 28/02, and slip 1 owes 5,00. The last visit is the 2009 slip,
    // not the 2008 one.
    EXPECT_EQ(line->text(),
              QString::fromUtf8("1 film in noleggio (1 in ritardo) · da saldare 5,00 € su 1 scheda · "
                                "ultima visita 20/02/2009"));

    // Refusing the question leaves row 1 empty.
    fakes.dialogs.answers = {false};
    scanFilm(QStringLiteral("F9"));
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Il cliente ha 1 film in ritardo e 5,00 € da saldare. Proseguire?"));
    EXPECT_TRUE(child<QLineEdit>(rentals(), "txtTitolo01")->text().isEmpty()); // not taken
    fakes.dialogs.answers = {true};
    scanFilm(QStringLiteral("F9"));
    EXPECT_EQ(child<QLineEdit>(rentals(), "txtTitolo01")->text(), QStringLiteral("Nuovo cinema Paradiso"));
    // Dialogs counted so far: scanning a second film on row 2 must not ask the customer question
    // again.
    const std::size_t asked = fakes.dialogs.shown.size();
    child<QLineEdit>(rentals(), "txtCodice02")->setFocus();
    child<QLineEdit>(rentals(), "txtCodice02")->setText(QStringLiteral("F9"));
    QTest::keyClick(child<QLineEdit>(rentals(), "txtCodice02"), Qt::Key_Return);
    for (std::size_t i = asked; i < fakes.dialogs.shown.size(); ++i) // asked once per slip
        EXPECT_FALSE(fakes.dialogs.shown[i].text.startsWith(QStringLiteral("Il cliente ha")));

    // A customer with nothing late or owed has a quiet line.
    scanCard(QStringLiteral("C3"));
    // Bianchi's F3 is returned and slip 2 is paid. The last visit is the day of slip 2.
    EXPECT_EQ(line->text(),
              QString::fromUtf8("nessun film in noleggio · nessuna scheda da saldare · ultima visita "
                                "28/02/2009"));
}

TEST_F(CounterScreens, TheCustomerHistoryListsEveryYearAndOpensTheChosenSlip) {
    scanCard(QStringLiteral("B7"));
    // The history opens as a modal, and the checks run from inside it.
    fakes.dialogs.onModal = [](QDialog& d) {
        auto* list = d.findChild<ResultList*>("lstRecords");
        // Slip 1 with two films and slip 7 with one.
        ASSERT_EQ(list->count(), 5); // two slips, three films
        EXPECT_TRUE(list->lineText(0).startsWith(QStringLiteral("Scheda n. 1/2009")));
        // Takings 5,00 + 7,50. Only slip 1 is owed.
        EXPECT_EQ(d.findChild<QLabel*>("lblTotali")->text(),
                  QString::fromUtf8("Schede: 2  Film: 3  Incasso € 12,50  Da saldare € 5,00"));
        auto* years = d.findChild<QComboBox*>("cboAnno");
        ASSERT_EQ(years->count(), 3);
        // Index 2 is 2008, as the count and totals that follow show.
        years->setCurrentIndex(2); // 2008
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(d.findChild<QLabel*>("lblTotali")->text(),
                  QString::fromUtf8("Schede: 1  Film: 1  Incasso € 7,50  Da saldare € 0,00"));
        // Row 1 is slip 7's film line, and Return on it opens slip 7 on the slip screen.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    };
    QTest::keyClick(&rentals(), Qt::Key_F7);
    EXPECT_EQ(fakes.dialogs.modals.last(), QStringLiteral("frmStoricoCliente"));
    EXPECT_EQ(child<QLineEdit>(rentals(), "txtAnno")->text(), QStringLiteral("2008"));
    EXPECT_EQ(child<QLineEdit>(rentals(), "txtNumScheda")->text(), QStringLiteral("7"));
}

TEST_F(CounterScreens, TheFilmHistoryAndTheFilmsNeverRented) {
    addFilm("F1", "Pane e tulipani");
    addFilm("F8", "Marrakech Express");
    TfrmStoricoFilm& history = make<TfrmStoricoFilm>(fakes.services);
    // The code is given in lower case and still finds both F1 rentals.
    history.setFilm(QStringLiteral("f1"), QStringLiteral("Pane e tulipani"));
    showActive(&history);
    auto* list = child<ResultList>(history, "lstRecords");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->lineText(0).startsWith(QStringLiteral("20/02/2009")));
    // 5,00 on 2009 slip 1 plus 7,50 on 2008 slip 7. The last customer comes from the 20/02/2009
    // rental.
    EXPECT_EQ(child<QLabel>(history, "lblTotali")->text(),
              QString::fromUtf8("Noleggi: 2  Incasso € 12,50  Ultimo cliente: Rossi Mario (tessera B7)"));
    // The fake dialogs stop at the second progress step. No sheet is written and no message box is
    // shown, only the panel text.
    fakes.dialogs.stopAt = 2; // Annulla while the rows are written: no file, told in the panel
    child<QPushButton>(history, "cmdEsporta")->click();
    EXPECT_TRUE(fakes.office.sheets.empty());
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_EQ(child<QLabel>(history, "panInfo")->text(),
              QString::fromUtf8(" Esportazione annullata: nessun file è stato scritto."));
    fakes.dialogs.stopAt = 0;
    child<QPushButton>(history, "cmdEsporta")->click();
    ASSERT_EQ(fakes.office.sheets.size(), 1U);
    // 5,00 is the amount of the 20/02/2009 rental, listed first.
    EXPECT_EQ(fakes.office.sheets[0].second.cells[1][5], "5,00");
    EXPECT_EQ(fakes.dialogs.jobs.back().what,
              QStringLiteral("Esportazione del foglio di calcolo in corso..."));

    TfrmMaiNoleggiati& idle = make<TfrmMaiNoleggiati>(fakes.services);
    showActive(&idle);
    auto* idleList = child<ResultList>(idle, "lstRecords");
    // F1 has been rented and F8 never has.
    ASSERT_EQ(idleList->count(), 1);
    EXPECT_EQ(idleList->lineText(0), QStringLiteral("Marrakech Express   (codice F8)"));
    // Return on a line leaves the screen open.
    QTest::keyClick(idleList, Qt::Key_Return);
    EXPECT_TRUE(idle.isVisible()); // its lines open nothing
}

TEST_F(CounterScreens, RemindersListTheLateCustomersPrintALetterAndOpenAMail) {
    const QString folder = folderOf(dir);
    // A real PDF printer on the test folder, so printouts land under Stampe. The `Services` below
    // use it in place of the fake printing.
    SystemPrinting pdfs(folder, fakes.clock, [] { return QString(); });
    Services services{fakes.dialogs, fakes.shell, fakes.clock, pdfs, fakes.office, folder, [] {}};
    // As of 28/02/2009, only Rossi's F2 is still out.
    const ReturnsDesk desk = returnsDesk(folder.toStdString(), {2009, 2, 28}, 3);
    TfrmSolleciti& reminders = make<TfrmSolleciti>(services, desk);
    showActive(&reminders);
    auto* list = child<ResultList>(reminders, "lstRecords");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->lineText(0).startsWith(QStringLiteral("Rossi Mario")));
    EXPECT_TRUE(list->lineText(0).contains(QStringLiteral("tel. 333 1234567")));

    // Confirms the print question.
    fakes.dialogs.answers = {true};
    child<QPushButton>(reminders, "cmdLettera")->click();
    const QStringList printed = QDir(folder + QStringLiteral("Stampe")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(printed.size(), 1);
    const std::string text = outputOf(
        "pdftotext -layout '" + (folder + QStringLiteral("Stampe/") + printed[0]).toStdString() + "' -");
    EXPECT_NE(text.find("Gentile Rossi Mario"), std::string::npos);
    EXPECT_NE(text.find("Il postino (F2), noleggiato il 20/02/2009"), std::string::npos);
    // The accented word comes back from the PDF as UTF-8.
    EXPECT_NE(text.find("pi\xC3\xB9 presto"), std::string::npos);

    child<QPushButton>(reminders, "cmdEmail")->click();
    ASSERT_FALSE(fakes.shell.opened.isEmpty());
    EXPECT_TRUE(
        fakes.shell.opened.last().startsWith(QStringLiteral("mailto:rossi@example.it?subject=Sollecito")));
}

TEST_F(CounterScreens, TheDaysPageIsPrintedOnOneSheetAndFollowsTheDateChosen) {
    const QString folder = folderOf(dir);
    SystemPrinting pdfs(folder, fakes.clock, [] { return QString(); });
    Services services{fakes.dialogs, fakes.shell, fakes.clock, pdfs, fakes.office, folder, [] {}};
    TfrmRiepilogo& day = make<TfrmRiepilogo>(services);
    showActive(&day);
    auto* list = child<ResultList>(day, "lstRecords");
    // The page opens on the fake clock's day.
    EXPECT_EQ(list->lineText(0), QStringLiteral("Riepilogo del giorno 28/02/2009"));
    // Only Bianchi's slip 2, for 2,50, is dated 28/02.
    EXPECT_EQ(list->lineText(2).simplified(), QString::fromUtf8("Schede emesse 1 € 2,50"));
    fakes.dialogs.answers = {true};
    QTest::keyClick(&day, Qt::Key_P, Qt::ControlModifier);
    const QStringList printed = QDir(folder + QStringLiteral("Stampe")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(printed.size(), 1);
    const std::string pdf = (folder + QStringLiteral("Stampe/") + printed[0]).toStdString();
    // `grep -c` counts the "Pages: 1" lines of pdfinfo, so "1\n" means a single page.
    EXPECT_EQ(outputOf("pdfinfo '" + pdf + "' | grep -c '^Pages: *1$'"), "1\n");
    const std::string text = outputOf("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Film rientrati"), std::string::npos);
    // Mediterraneo came back on 28/02.
    EXPECT_NE(text.find("Mediterraneo"), std::string::npos);

    // Changing the date refreshes the list with no other action.
    child<QDateEdit>(day, "dtpGiorno")->setDate(QDate(2009, 2, 20));
    EXPECT_TRUE(list->lineText(3).contains(QStringLiteral("0,00"))); // nothing paid that day
    // 20/02 is slip 1's date: nothing paid, 5,00 owed and two films rented.
    EXPECT_TRUE(list->lineText(4).contains(QStringLiteral("5,00"))); // owed
    EXPECT_EQ(list->lineText(5).simplified(), QStringLiteral("Film noleggiati 2"));
}

TEST_F(CounterScreens, AReturnOnAnotherDayTakesItsDateAndNeverOneToCome) {
    TfrmRientri& desk = make<TfrmRientri>(fakes.services);
    showActive(&desk);
    auto* date = child<QDateEdit>(desk, "dtpRientro");
    // Starts on the fake clock's day.
    EXPECT_EQ(date->date(), QDate(2009, 2, 28));
    date->setFocus();
    // F4 opens the calendar and Escape closes it again.
    QTest::keyClick(date, Qt::Key_F4);
    auto* calendar = date->calendarWidget();
    EXPECT_TRUE(calendar->isVisible()); // F4 opens the calendar
    QTest::keyClick(calendar, Qt::Key_Escape);

    // 01/03 is after the clock's day, so the return is refused with `kReturnInFuture` and nothing
    // is chosen.
    date->setDate(QDate(2009, 3, 1));
    auto* code = child<QLineEdit>(desk, "txtRientro");
    code->setText(QStringLiteral("F2"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(fakes.dialogs.lastText(), QString::fromUtf8(kReturnInFuture));
    EXPECT_FALSE(desk.chosen());

    date->setDate(QDate(2009, 2, 26));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_TRUE(desk.chosen());
    // An earlier day is accepted and kept on the chosen film.
    EXPECT_EQ(desk.chosen()->returnedOn, QDate(2009, 2, 26));

    // The slip screen writes that day and reckons the days from it.
    rentals().openChosenFilm(*desk.chosen());
    EXPECT_EQ(child<QLineEdit>(rentals(), "txtRiconsegna01")->text(), QStringLiteral("26/02/2009"));
    EXPECT_EQ(child<QLineEdit>(rentals(), "txtTotGiorni01")->text(), QStringLiteral("6"));
}

} // namespace
} // namespace filmeria::testing
