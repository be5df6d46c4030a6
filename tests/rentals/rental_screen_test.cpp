/*
 * Drives the slip screen TfrmNoleggi through its own widgets, found by object name. It runs with
 * fake services: a clock at 28/02/2009, dialogs that record each message and modal window and take
 * answers from a scripted list, a printer and an office suite. The RentalScreen fixture makes the
 * screen on first use, together with its film picker and slip search. A test usually opens a year
 * from the year panel, presses labels or keys, acts inside each modal window through onModal, and
 * then checks the fields, the recorded messages and the bytes of the year file in the test folder.
 */
#include "screen_fixture.h"

#include "customers/customer_file.h"
#include "films/ImportaFilm.h"
#include "films/film_store.h"
#include "platform/qt_text.h"
#include "rentals/Calendario.h"
#include "rentals/CercaNoleggio.h"
#include "rentals/Noleggi.h"
#include "rentals/rental_file.h"
#include "returns/film_whereabouts.h"
#include "screenkit/HelpForm.h"
#include "screenkit/archive_message.h"
#include "screenkit/field_highlight.h"
#include "screenkit/screen_style.h"

#include "screenkit/result_list.h"
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace filmeria::testing {
namespace {

// The message after the first save of a new slip; a later save of the same slip shows
// kSavedChanges instead.
const QString kSavedNew = QString::fromUtf8("La scheda noleggio corrente è stata salvata in archivio.");
const QString kSavedChanges =
    QStringLiteral("Le modifiche apportate alla scheda noleggio corrente sono state salvate in archivio.");
const QString kNoSlip = QStringLiteral("Non esiste nessuna scheda in archivio.");

// A slip told apart by its number: the card is T plus the number and row 1's title ends in it. It
// is dated 01/03/2009 with a 2,50 total, and is not paid unless paid is given.
RentalRecord slip(const std::string& number, const std::string& customer,
                  const std::string& paid = kNotPaid) {
    RentalRecord r;
    r[SlipField::NumScheda] = number;
    r[SlipField::Cliente] = customer;
    r[SlipField::Tessera] = "T" + number;
    r[SlipField::Data] = "01/03/2009";
    r[SlipField::Totale] = "2,50";
    r[SlipField::Saldato] = paid;
    r.at(RowField::Titolo, 1) = "Notte di luna " + number;
    return r;
}

class RentalScreen : public ScreenTest {
protected:
    // Made on first call, with a help form and the same film picker and slip search that
    // filmPicker and slipSearch return, so a test can reach the windows the screen uses.
    TfrmNoleggi& rentals() {
        if (!rentals_)
            rentals_ = &make<TfrmNoleggi>(fakes.services, make<TfrmHelpForm>(fakes.services), filmPicker(),
                                          slipSearch());
        return *rentals_;
    }
    TfrmImportaFilm& filmPicker() {
        if (!filmPicker_)
            filmPicker_ = &make<TfrmImportaFilm>(fakes.services);
        return *filmPicker_;
    }
    TfrmCercaNoleggio& slipSearch() {
        if (!slipSearch_)
            slipSearch_ = &make<TfrmCercaNoleggio>(fakes.services);
        return *slipSearch_;
    }
    QLineEdit* field(const char* name) { return child<QLineEdit>(rentals(), name); }
    // The position label: the one-based place of the loaded slip in the year file, empty for a
    // slip not yet saved.
    QString box() { return child<QLabel>(rentals(), "lblPosizione")->text(); }
    // Many commands are labels, pressed by a mouse release on them.
    void release(const char* name) { releaseOn(child<QLabel>(rentals(), name)); }

    // Shows the screen (the fake clock says 28/02/2009) and opens the year.
    void openYear(const QString& year = QStringLiteral("2009")) {
        auto& screen = rentals();
        showActive(&screen);
        field("txtAnno")->setText(year);
        child<QPushButton>(screen, "cmdApri")->click();
    }
    // Writes to the year file directly, as another counter would, behind the screen's back.
    void addSlips(std::initializer_list<RentalRecord> slips, const std::string& year = "2009") {
        for (const auto& s : slips)
            yearArchive(folderOf(dir).toStdString(), year).append(s);
    }
    // The year file's raw bytes, or an empty string when there is no file.
    std::string yearFile(const std::string& year = "2009") {
        std::ifstream in(path(QString::fromStdString(year + ".nol")).toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Answers the next date picker with a date and its Importa button.
    void pickWith(QDate date) {
        // cmdAnnulla is the picker's button that takes the selected date.
        fakes.dialogs.onModal = [date](QDialog& d) {
            d.findChild<QCalendarWidget*>("MonthCalendar")->setSelectedDate(date);
            d.findChild<QPushButton*>("cmdAnnulla")->click();
        };
    }

private:
    // Each pointer stays null until its accessor makes the window.
    TfrmImportaFilm* filmPicker_ = nullptr;
    TfrmCercaNoleggio* slipSearch_ = nullptr;
    TfrmNoleggi* rentals_ = nullptr;
};

TEST_F(RentalScreen, YearPanelTakesOnlyDigitsAndOpensWithEnter) {
    auto& screen = rentals();
    showActive(&screen);
    auto* year = field("txtAnno");
    // The year panel shows the clock's year and date before any year is opened.
    EXPECT_EQ(year->text(), QStringLiteral("2009"));
    EXPECT_EQ(field("txtData")->text(), QStringLiteral("28/02/2009"));
    year->setFocus();
    year->setText(QStringLiteral("201"));
    // Three digits are not a year, so Apri stays disabled.
    EXPECT_FALSE(child<QPushButton>(screen, "cmdApri")->isEnabled());
    QTest::keyClick(year, Qt::Key_A);
    pressEnter(year);
    // Two warnings: one for the letter A, which is not taken, and one for Enter on 201. The 0
    // typed next makes 2010.
    EXPECT_EQ(
        fakes.dialogs.texts(),
        QStringList(
            2, QStringLiteral("Attenzione: indicare un anno solare utilizzando solo caratteri numerici.")));
    QTest::keyClick(year, Qt::Key_0);
    EXPECT_TRUE(child<QPushButton>(screen, "cmdApri")->isEnabled());
    pressEnter(year);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral(" Filmeria Pro - Gestione noleggi anno 2010"));
    EXPECT_TRUE(child<QGroupBox>(screen, "grpRicevuta")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(screen, "grpAnno")->isVisible());
    // The slip panel replaces the year panel, with the focus on the first film code.
    EXPECT_TRUE(field("txtCodice01")->hasFocus());
    EXPECT_FALSE(std::filesystem::exists(path("2010.nol").toStdString())); // opening touches no file
}

TEST_F(RentalScreen, FirstSlipOfANewYearThenSavedAgainInPlace) {
    openYear();
    release("imgNuovo");
    // For a year without slips, Nuovo proposes number 1 and puts 0,00 in the total.
    EXPECT_EQ(field("txtNumScheda")->text(), QStringLiteral("1"));
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("0,00"));
    field("txtCliente")->setText(QStringLiteral("Bar Sport"));
    field("txtTessera")->setText(QStringLiteral("A15"));
    field("txtTotale")->clear();
    release("lblSalva");
    EXPECT_EQ(fakes.dialogs.texts(), QStringList{kSavedNew});
    EXPECT_EQ(box(), QStringLiteral("1"));
    // A total left empty is written back as 0,00 when saved.
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("0,00"));

    child<QCheckBox>(rentals(), "chkSaldato")->setChecked(true);
    release("imgSalva");
    // The slip is now at position 1, so a second save rewrites it instead of appending another.
    EXPECT_EQ(fakes.dialogs.lastText(), kSavedChanges);
    EXPECT_EQ(box(), QStringLiteral("1"));
    const std::string bytes = yearFile();
    ASSERT_EQ(bytes.size(), 1368u);
    const RentalRecord saved = RentalRecord::decode(bytes);
    EXPECT_EQ(saved[SlipField::Cliente], "Bar Sport");
    EXPECT_EQ(saved[SlipField::Saldato], "si");
    // The date is the one Nuovo took from the clock.
    EXPECT_EQ(saved[SlipField::Data], "28/02/2009");
}

TEST_F(RentalScreen, ANumberAnotherCounterTookMeanwhileIsReplacedAndTheMessageSaysSo) {
    openYear();
    release("imgNuovo");
    ASSERT_EQ(field("txtNumScheda")->text(), QStringLiteral("1"));
    // Number 1 was proposed before this record was written, so it is taken by the time Salva runs.
    addSlips({slip("1", "Altra cassa")}); // the other counter saves first
    field("txtCliente")->setText(QStringLiteral("Bar Sport"));
    field("txtTessera")->setText(QStringLiteral("A15"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(),
              kSavedNew + QString::fromUtf8("\r\n\r\nIl numero 1 risultava già assegnato ad un'altra scheda "
                                            "dell'archivio: la scheda è stata salvata con il numero 2."));
    // The number field and the position both follow the number actually used.
    EXPECT_EQ(field("txtNumScheda")->text(), QStringLiteral("2"));
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(yearArchive(folderOf(dir).toStdString(), "2009").readAt(2)[SlipField::NumScheda], "2");

    // A number typed over the proposal is the operator's: kept even when taken.
    release("imgNuovo");
    // Typed over the proposal, 2 is kept even though slip 2 exists. The new slip goes to position
    // 3 with number 2, and no renumbering is reported.
    field("txtNumScheda")->setText(QStringLiteral("2"));
    field("txtCliente")->setText(QStringLiteral("Bar Sport"));
    field("txtTessera")->setText(QStringLiteral("A15"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(), kSavedNew);
    EXPECT_EQ(yearArchive(folderOf(dir).toStdString(), "2009").readAt(3)[SlipField::NumScheda], "2");
}

// The WCAG contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
    // Each channel is linearised from sRGB and weighted into a luminance. The ratio then runs from
    // 1 to 21; black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(RentalScreen, CommandLabelsStayReadableWhileHovered) {
    openYear();
    for (const char* name : {"lblNuovo", "lblSalva", "lblEsci"}) {
        auto* label = child<QLabel>(rentals(), name);
        // An Enter event is what the mouse sends on coming over the label, so the hover colour is
        // in force.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(label, &enter);
        const QColor text = style::textColour(label);
        EXPECT_NE(text, style::kWhite) << name; // it does change
        // 4.5 is the least ratio allowed between the hover text and the label's background.
        EXPECT_GE(contrast(text, label->palette().color(QPalette::Window)), 4.5) << name;
    }
}

TEST_F(RentalScreen, SaveAndPrintValidateInOrderWithTheirFocus) {
    // Each case empties one required field and gives the refusal expected from Salva and from
    // Stampa.
    const struct {
        const char* emptied;
        const char* save;
        const char* print;
    } cases[] = {
        {"txtNumScheda",
         "Attenzione: per salvare i dati in archivio è necessario indicare il numero progressivo della "
         "scheda "
         "noleggio.\r\n\r\nPer usufruire della numerazione automatica, fare clic su Nuovo prima di inserire "
         "una "
         "nuova scheda.",
         "Attenzione: per stampare i dati è necessario indicare il numero progressivo della scheda "
         "noleggio.\r\n\r\n"
         "Per usufruire della numerazione automatica, fare clic su Nuovo prima di inserire una nuova "
         "scheda."},
        {"txtCliente",
         "Attenzione: per salvare i dati in archivio è necessario indicare il cliente intestatario della "
         "scheda "
         "noleggio.",
         "Attenzione: per stampare i dati è necessario indicare il cliente intestatario della scheda "
         "noleggio."},
        {"txtTessera",
         "Attenzione: per salvare la scheda è necessario indicare il numero di tessera del cliente.",
         "Attenzione: per stampare la scheda è necessario indicare il numero di tessera del cliente."},
        {"txtData",
         "Attenzione: per salvare i dati in archivio è necessario indicare la data di emissione della scheda "
         "noleggio.",
         "Attenzione: per stampare i dati è necessario indicare la data di emissione della scheda noleggio."},
    };
    openYear();
    for (const auto& c : cases) {
        // Every field is filled again first, so only the emptied one can be at fault.
        field("txtNumScheda")->setText(QStringLiteral("4"));
        field("txtCliente")->setText(QStringLiteral("Bar Sport"));
        field("txtTessera")->setText(QStringLiteral("A15"));
        field("txtData")->setText(QStringLiteral("28/02/2009"));
        // Two spaces count as empty.
        field(c.emptied)->setText(QStringLiteral("  "));
        fakes.dialogs.shown.clear();
        release("imgSalva");
        // Only one message appears, naming the emptied field, and the focus goes to that field.
        EXPECT_EQ(fakes.dialogs.texts(), QStringList{QString::fromUtf8(c.save)}) << c.emptied;
        EXPECT_TRUE(field(c.emptied)->hasFocus()) << c.emptied;
        release("imgStampa");
        EXPECT_EQ(fakes.dialogs.lastText(), QString::fromUtf8(c.print)) << c.emptied;
    }
    // No refusal writes the year file or opens a window.
    EXPECT_FALSE(std::filesystem::exists(path("2009.nol").toStdString()));
    EXPECT_TRUE(fakes.dialogs.modals.isEmpty());
    field("txtData")->setText(QStringLiteral("28/02/2009"));
    field("txtTotale")->clear();
    // With every field valid, Stampa fills the empty total with 0,00 and opens the print screen
    // for a slip that was never saved.
    release("lblStampa"); // never saved: printing opens all the same
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmStampaNoleggio"});
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("0,00"));
}

TEST_F(RentalScreen, NavigationCornerCases) {
    openYear();
    // With no year file yet, each arrow says there is no slip.
    for (const char* arrow : {"imgPrimo", "imgUltimo", "imgAvanti", "imgIndietro"}) {
        fakes.dialogs.shown.clear();
        release(arrow);
        EXPECT_EQ(fakes.dialogs.texts(), QStringList{kNoSlip}) << arrow;
    }
    addSlips({slip("1", "Alfa"), slip("2", "Beta"), slip("3", "Gamma")});
    fakes.dialogs.shown.clear();

    // From an empty position, Indietro goes to the first slip.
    release("imgIndietro"); // empty box: first slip
    EXPECT_EQ(box(), QStringLiteral("1"));
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Alfa"));
    field("txtCliente")->setText(QStringLiteral("changed"));
    // Already at slip 1, Indietro does not reload it, so the edited customer stays.
    release("imgIndietro"); // box "1": nothing at all
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("changed"));
    release("imgUltimo");
    EXPECT_EQ(box(), QStringLiteral("3"));
    release("imgAvanti"); // at the last: nothing
    EXPECT_EQ(box(), QStringLiteral("3"));
    release("imgIndietro");
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(field("txtTitolo01")->text(), QStringLiteral("Notte di luna 2"));
    child<QLabel>(rentals(), "lblPosizione")->clear();
    // A cleared position counts as 0, so Avanti loads slip 1.
    release("imgAvanti"); // empty box counts as 0
    EXPECT_EQ(box(), QStringLiteral("1"));
    // None of the moves since the slips were added shows a message.
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    // The file is emptied under the screen: Avanti finds no slip, clears the position and says so.
    std::filesystem::resize_file(path("2009.nol").toStdString(), 0);
    release("imgAvanti"); // empty file: the box is cleared too
    EXPECT_TRUE(box().isEmpty());
    EXPECT_EQ(fakes.dialogs.texts(), QStringList{kNoSlip});
}

TEST_F(RentalScreen, PaidFlagIsLoadedOnlyFromSiOrNo) {
    // Slip 2 holds a Saldato value that is neither kPaid nor kNotPaid.
    RentalRecord odd = slip("2", "Beta");
    odd[SlipField::Saldato] = "??";
    addSlips({slip("1", "Alfa", kPaid), odd, slip("3", "Gamma", kNotPaid)});
    openYear();
    auto* paid = child<QCheckBox>(rentals(), "chkSaldato");
    release("imgPrimo");
    EXPECT_TRUE(paid->isChecked());
    release("imgAvanti");
    EXPECT_TRUE(paid->isChecked()); // neither si nor no: left as it was
    release("imgAvanti");
    EXPECT_FALSE(paid->isChecked());
}

TEST_F(RentalScreen, DeleteSlipTwoOfThreeThenLast) {
    addSlips({slip("1", "Alfa"), slip("2", "Beta"), slip("3", "Gamma")});
    openYear();
    // Nothing is loaded yet, so Elimina is refused.
    release("imgElimina");
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        QString::fromUtf8("Attenzione: operazione non valida.\r\n\r\nLa cancellazione può essere applicata "
                          "soltanto ad una scheda già registrata in archivio."));
    release("imgPrimo");
    release("imgAvanti");
    // Slip 2 is loaded. The first confirmation is answered no, and the file keeps its three
    // records.
    fakes.dialogs.answers = {false};
    release("lblElimina");
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Conferma cancellazione scheda noleggio"));
    EXPECT_EQ(fakes.dialogs.shown.back().text,
              QStringLiteral("Si vuole proprio eliminare la scheda corrente?"));
    EXPECT_EQ(yearFile().size(), 3u * 1368);
    // Pressed again, the deletion goes through and the file has one record fewer.
    release("lblElimina");
    EXPECT_EQ(yearFile().size(), 2u * 1368);
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(field("txtNumScheda")->text().isEmpty());
    // After a deletion the screen holds a new empty slip dated by the clock.
    EXPECT_EQ(field("txtData")->text(), QStringLiteral("28/02/2009"));
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("0,00"));
    release("imgUltimo");
    // Slip 3 has moved to position 2.
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Gamma"));
}

TEST_F(RentalScreen, ArchiveFailuresShowTheAccessMessageAndNumberingStaysSilent) {
    // A folder in place of the year file makes every read and write fail.
    std::filesystem::create_directory(path("2009.nol").toStdString());
    openYear();
    release("imgNuovo");
    // Nuovo cannot count the slips, but it stays silent and leaves the number empty.
    EXPECT_TRUE(field("txtNumScheda")->text().isEmpty());
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    field("txtNumScheda")->setText(QStringLiteral("1"));
    field("txtCliente")->setText(QStringLiteral("Bar"));
    field("txtTessera")->setText(QStringLiteral("1"));
    release("imgSalva");
    release("imgPrimo");
    // The archive access message, as the program's documentation words it.
    const QString access = QString::fromUtf8(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
        "privilegi di scrittura nella cartella di installazione del programma.");
    // Salva and Primo each show the access message once.
    EXPECT_EQ(fakes.dialogs.texts(), QStringList(2, access));
}

TEST_F(RentalScreen, ASlipShownFromAnotherYearBecomesANewSlipOfTheYearOpened) {
    // Three slips in 2008 and one in 2009.
    addSlips({slip("1", "Alfa"), slip("2", "Beta"), slip("3", "Gamma")}, "2008");
    addSlips({slip("1", "Uno")}, "2009");
    const std::string before2008 = yearFile("2008");
    const std::string before2009 = yearFile("2009");
    openYear(QStringLiteral("2008"));
    release("imgPrimo");
    EXPECT_EQ(box(), QStringLiteral("1"));
    rentals().close();
    // 2009 is reopened with the 2008 slip still on screen.
    openYear(QStringLiteral("2009"));
    // Not slip 1 of 2009: a new slip, its number to be given, the rest as it was.
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(field("txtNumScheda")->text().isEmpty());
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Alfa"));
    // Saving without a number is refused, and the 2009 file is unchanged.
    release("imgSalva");
    EXPECT_TRUE(fakes.dialogs.lastText().startsWith(
        QString::fromUtf8("Attenzione: per salvare i dati in archivio è necessario indicare il numero")));
    EXPECT_EQ(yearFile("2009"), before2009);
    field("txtNumScheda")->setText(QStringLiteral("2"));
    // With a number, the slip is appended to 2009 at position 2.
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(), kSavedNew);
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(yearFile("2009").substr(0, 1368), before2009); // "Uno" untouched
    EXPECT_EQ(RentalRecord::decode(yearFile("2009").substr(1368))[SlipField::Cliente], "Alfa");
    // The 2008 file was never written.
    EXPECT_EQ(yearFile("2008"), before2008);

    // Opening the same year again keeps the slip as it is.
    rentals().close();
    // The slip now belongs to 2009, so reopening 2009 keeps it.
    openYear(QStringLiteral("2009"));
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(field("txtNumScheda")->text(), QStringLiteral("2"));
}

TEST_F(RentalScreen, ASavedSlipKeepsItsIssueDateWhenTheScreenIsShownAgain) {
    addSlips({slip("1", "Alfa")}, "2009"); // issued 01/03/2009
    // The clock moves to 20/03/2009, later than the slip's date.
    fakes.clock.date = QDate(2009, 3, 20);
    openYear();
    release("imgPrimo");
    EXPECT_EQ(field("txtData")->text(), QStringLiteral("01/03/2009"));
    rentals().close();
    openYear();
    EXPECT_EQ(field("txtData")->text(), QStringLiteral("01/03/2009"));
    // Saving again keeps the slip's own date.
    release("imgSalva");
    EXPECT_EQ(RentalRecord::decode(yearFile("2009"))[SlipField::Data], "01/03/2009");

    // Nuovo makes a new slip; reopening the year shows it with today's date.
    release("imgNuovo");
    rentals().close();
    openYear();
    EXPECT_EQ(field("txtData")->text(), QStringLiteral("20/03/2009")); // a new slip: today
}

TEST_F(RentalScreen, CalculatingOrSavingFirstLeavesTheFieldBeingTyped) {
    openYear();
    release("imgNuovo");
    field("txtCliente")->setText(QStringLiteral("Rossi Mario"));
    field("txtTessera")->setText(QStringLiteral("T7"));
    field("txtPrestito01")->setText(QStringLiteral("01/03/2009"));
    field("txtRiconsegna01")->setText(QStringLiteral("03/03/2009"));
    auto* price = field("txtPrezzoDie01");
    price->setFocus();
    // 2,5 is typed and the focus stays in the field.
    QTest::keyClicks(price, "2,5");
    child<QPushButton>(rentals(), "cmdCalcola01")->click(); // takes no focus
    // The price is written out as 2,50 before the row is calculated: 01/03 to 03/03 is 2 days, and
    // 2 × 2,50 = 5,00.
    EXPECT_EQ(price->text(), QStringLiteral("2,50"));
    EXPECT_EQ(field("txtPrezzoTot01")->text(), QStringLiteral("5,00"));

    auto* amount = field("txtPrezzoTot02");
    amount->setFocus();
    QTest::keyClicks(amount, "1,5");
    child<QPushButton>(rentals(), "cmdTotale")->click();
    EXPECT_EQ(amount->text(), QStringLiteral("1,50"));
    // The amount being typed is written out first, then added: 5,00 + 1,50 = 6,50.
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("6,50"));

    auto* days = field("txtTotGiorni03");
    days->setFocus();
    QTest::keyClicks(days, "2,");
    // Salva writes out the day field being typed before it saves.
    release("imgSalva");
    EXPECT_EQ(days->text(), QStringLiteral("2")); // the day rule: a whole number without decimals
    const RentalRecord saved = RentalRecord::decode(yearFile("2009"));
    // The saved record holds the written-out values.
    EXPECT_EQ(saved.at(RowField::PrezzoDie, 1), "2,50");
    EXPECT_EQ(saved.at(RowField::TotGiorni, 3), "2");
}

TEST_F(RentalScreen, RowFromTwoPickedDatesAndTheTotal) {
    openYear();
    // Each date button opens the picker, which pickWith answers.
    pickWith(QDate(2009, 2, 28));
    child<QPushButton>(rentals(), "cmdPrestito01")->click();
    pickWith(QDate(2009, 3, 3));
    child<QPushButton>(rentals(), "cmdRiconsegna01")->click();
    EXPECT_EQ(field("txtPrestito01")->text(), QStringLiteral("28/02/2009"));
    EXPECT_EQ(field("txtRiconsegna01")->text(), QStringLiteral("03/03/2009"));
    field("txtPrezzoDie01")->setText(QStringLiteral("1,99"));
    child<QPushButton>(rentals(), "cmdCalcola01")->click();
    // 28/02 to 03/03/2009 is 3 days in a year that is not a leap year; 3 × 1,99 = 5,97.
    EXPECT_EQ(field("txtTotGiorni01")->text(), QStringLiteral("3"));
    EXPECT_EQ(field("txtPrezzoTot01")->text(), QStringLiteral("5,97"));

    field("txtPrezzoTot03")->setText(QStringLiteral("3,25"));
    child<QPushButton>(rentals(), "cmdTotale")->click();
    // Rows 1 and 3 add up: 5,97 + 3,25 = 9,22.
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("9,22"));

    // Row 2 has no rental date, so it is refused with the focus on that date field.
    child<QPushButton>(rentals(), "cmdCalcola02")->click();
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        QString::fromUtf8("Attenzione: per effettuare il calcolo, è necessario indicare la data di noleggio "
                          "utilizzando l'apposito pulsante a destra della relativa casella di testo."));
    EXPECT_TRUE(field("txtPrestito02")->hasFocus());
}

// The returns desk opens a slip at a film's row and returns the film today (the fake clock says
// 28/02/2009): the row and the total calculated, the focus on Saldato for the clerk.
TEST_F(RentalScreen, AReturnedFilmIsCalculatedOnItsSlipWithTheFocusOnSaldato) {
    RentalRecord first = slip("1", "Bar Sport");
    RentalRecord second = slip("2", "Rossi Mario");
    second.at(RowField::Codice, 7) = "F7";
    second.at(RowField::Titolo, 7) = "Il postino";
    second.at(RowField::Prestito, 7) = "25/02/2009";
    second.at(RowField::PrezzoDie, 7) = "1,50";
    second.at(RowField::PrezzoTot, 1) = "2,00";
    yearArchive(folderOf(dir).toStdString(), "2009").append(first);
    yearArchive(folderOf(dir).toStdString(), "2009").append(second);
    showActive(&rentals());
    // openSlipAt takes the year, the slip's position and the row to show, here slip 2 at row 7.
    ASSERT_TRUE(rentals().openSlipAt(QStringLiteral("2009"), 2, 7));
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Rossi Mario"));
    EXPECT_TRUE(child<QWidget>(rentals(), "grpRicevuta02")->isVisible()); // the panel of rows 6-10
    // The film is returned on the clock's date. 25/02 to 28/02 is 3 days, 3 × 1,50 = 4,50, and the
    // total is 2,00 + 4,50 = 6,50.
    rentals().returnFilmAt(7);
    EXPECT_EQ(field("txtRiconsegna07")->text(), QStringLiteral("28/02/2009"));
    EXPECT_EQ(field("txtTotGiorni07")->text(), QStringLiteral("3"));
    EXPECT_EQ(field("txtPrezzoTot07")->text(), QStringLiteral("4,50"));
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("6,50"));
    EXPECT_TRUE(child<QCheckBox>(rentals(), "chkSaldato")->hasFocus());

    // The same from the returns desk, by its key: the code of a returned film scanned there.
    fakes.dialogs.onModal = [](QDialog& desk) {
        auto* code = desk.findChild<QLineEdit*>(QStringLiteral("txtRientro"));
        code->setText(QStringLiteral("f7"));
        QTest::keyClick(code, Qt::Key_Return);
    };
    // Starting on slip 1 shows that the desk moves the screen to slip 2.
    rentals().openSlipAt(QStringLiteral("2009"), 1, 1);
    QTest::keyClick(&rentals(), Qt::Key_F8);
    EXPECT_EQ(fakes.dialogs.modals.last(), QStringLiteral("frmRientri"));
    EXPECT_EQ(box(), QStringLiteral("2"));

    // F9: the statistics of the screen's year.
    int statisticsYear = 0;
    // Reads the year the statistics window was opened with.
    fakes.dialogs.onModal = [&](QDialog& d) {
        statisticsYear = d.findChild<QSpinBox*>(QStringLiteral("spnAnno"))->value();
    };
    QTest::keyClick(&rentals(), Qt::Key_F9);
    EXPECT_EQ(fakes.dialogs.modals.last(), QStringLiteral("frmStatistiche"));
    EXPECT_EQ(statisticsYear, 2009);
    // The statistics window leaves the returned row, the total and the focus as they were.
    EXPECT_EQ(field("txtRiconsegna07")->text(), QStringLiteral("28/02/2009"));
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("6,50"));
    EXPECT_TRUE(child<QCheckBox>(rentals(), "chkSaldato")->hasFocus());
    fakes.dialogs.onModal = nullptr;

    // A slip no longer there: a new slip, and the desk is told.
    EXPECT_FALSE(rentals().openSlipAt(QStringLiteral("2009"), 9, 1));
    EXPECT_EQ(box(), QString());
}

// Nuovo on a year without a year file numbers the slip 1 and makes no file: the year file is
// made with its first slip.
TEST_F(RentalScreen, NuovoOnANewYearMakesNoYearFile) {
    openYear(QStringLiteral("2031"));
    release("imgNuovo");
    EXPECT_EQ(field("txtNumScheda")->text(), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("2031.nol"))));
}

// An amount or day count longer than its field as the money rule writes it is refused, at
// leaving the field, at Calcola, at Calcola totale and at Salva: never cut to the field.
TEST_F(RentalScreen, AnAmountTooLongForItsFieldIsRefusedNeverCut) {
    // The refusal text, with the value as the money rule would write it.
    const auto tooLong = [](const char* written) {
        return QString::fromUtf8(
                   "Attenzione: il valore %1 non entra nella casella, che contiene al massimo 10 "
                   "caratteri. Il valore non è stato accettato: indicarne uno minore.")
            .arg(QLatin1String(written));
    };
    openYear();
    release("imgNuovo");
    field("txtCliente")->setText(QStringLiteral("Rossi Mario"));
    field("txtTessera")->setText(QStringLiteral("T7"));
    auto* price = field("txtPrezzoDie01");
    price->setFocus();
    QTest::keyClicks(price, "30000000"); // the key filter's limit itself
    field("txtTitolo01")->setFocus();
    // Lets the focus change reach the field before the checks.
    QCoreApplication::processEvents();
    // Written out, 30000000 would be 30000000,00: 11 characters for a 10-character field, so it is
    // refused.
    EXPECT_EQ(fakes.dialogs.lastText(), tooLong("30000000,00"));
    EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::Refusal);
    EXPECT_EQ(price->text(), QStringLiteral("30000000")); // as typed, not "30000000,0"
    // The focus is given back to the refused field.
    EXPECT_TRUE(price->hasFocus());
    release("imgSalva"); // Salva refuses it too, and writes nothing
    EXPECT_EQ(fakes.dialogs.lastText(), tooLong("30000000,00"));
    // Nothing was written.
    EXPECT_TRUE(yearFile().empty());

    // Calcola: 99999,99 a day for a year does not fit; the row is left as it was.
    price->setText(QStringLiteral("99999,99"));
    field("txtPrestito01")->setText(QStringLiteral("01/01/2009"));
    field("txtRiconsegna01")->setText(QStringLiteral("01/01/2010"));
    child<QPushButton>(rentals(), "cmdCalcola01")->click();
    EXPECT_EQ(fakes.dialogs.lastText(), tooLong("36499996,35"));
    // The row keeps its empty amount and day count.
    EXPECT_EQ(field("txtPrezzoTot01")->text(), QString());
    EXPECT_EQ(field("txtTotGiorni01")->text(), QString());

    // Calcola totale: ten rows of 9999999,99.
    price->setText(QStringLiteral("1,00"));
    // Ten row amounts of 9999999,99 each fit their fields, but their sum does not.
    for (int k = 1; k <= 10; ++k)
        field(QStringLiteral("txtPrezzoTot%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData())
            ->setText(QStringLiteral("9999999,99"));
    field("txtTotale")->setText(QStringLiteral("0,00"));
    child<QPushButton>(rentals(), "cmdTotale")->click();
    // 10 × 9999999,99 = 99999999,90, 11 characters, so it is refused and the total keeps 0,00.
    EXPECT_EQ(fakes.dialogs.lastText(), tooLong("99999999,90"));
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("0,00"));
}

// Returning a film recalculates its row and the total, but never without a word: a row that
// cannot be calculated is left as it was, a total typed by hand is replaced only when the
// clerk says so, and a paid slip that grows is owed again.
TEST_F(RentalScreen, AReturnNeverChangesATotalWithoutAWord) {
    // Slip 1 has an impossible rental date on its one film row, with an amount and a total of
    // 5,00.
    RentalRecord impossible = slip("1", "Bar Sport");
    impossible.at(RowField::Codice, 1) = "F1";
    impossible.at(RowField::Prestito, 1) = "31/02/2009";
    impossible.at(RowField::PrezzoDie, 1) = "1,00";
    impossible.at(RowField::PrezzoTot, 1) = "5,00";
    impossible[SlipField::Totale] = "5,00";
    // Slip 2's rows come to 2,00, while its total says 1,50.
    RentalRecord typed = slip("2", "Rossi Mario");
    typed.at(RowField::PrezzoTot, 1) = "2,00";
    typed.at(RowField::Codice, 2) = "F2";
    typed.at(RowField::Prestito, 2) = "25/02/2009";
    typed.at(RowField::PrezzoDie, 2) = "1,00";
    typed[SlipField::Totale] = "1,50"; // a discount typed by hand
    // Slip 4 is a copy numbered 3; its total is the rows' sum and it is paid.
    RentalRecord paid = typed;
    paid[SlipField::NumScheda] = "3";
    paid[SlipField::Totale] = "2,00";
    paid[SlipField::Saldato] = kPaid;
    // Positions 1 to 4 are: impossible, typed, typed again, paid.
    addSlips({impossible, typed, typed, paid});
    showActive(&rentals());

    ASSERT_TRUE(rentals().openSlipAt(QStringLiteral("2009"), 1, 1));
    rentals().returnFilmAt(1);
    // The message quotes the impossible date, and the amount and total keep 5,00.
    EXPECT_NE(fakes.dialogs.lastText().indexOf(QStringLiteral("\"31/02/2009\"")), -1);
    EXPECT_EQ(field("txtRiconsegna01")->text(), QStringLiteral("28/02/2009")); // the film is back
    EXPECT_EQ(field("txtPrezzoTot01")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("5,00"));

    // Slip 2 is answered no and slip 3 yes. Both ask, quoting the old total 1,50 and the new 5,00.
    for (const bool replace : {false, true}) {
        fakes.dialogs.answers = {replace};
        ASSERT_TRUE(rentals().openSlipAt(QStringLiteral("2009"), replace ? 3 : 2, 2));
        rentals().returnFilmAt(2);
        EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::Confirmation);
        EXPECT_NE(fakes.dialogs.lastText().indexOf(QStringLiteral("(1,50)")), -1);
        EXPECT_NE(fakes.dialogs.lastText().indexOf(QStringLiteral("(5,00)")), -1);
        // 25/02 to 28/02 is 3 days at 1,00, so the row becomes 3,00 and the rows' sum 2,00 + 3,00
        // = 5,00.
        EXPECT_EQ(field("txtPrezzoTot02")->text(), QStringLiteral("3,00"));
        // Only a yes replaces the typed total.
        EXPECT_EQ(field("txtTotale")->text(), replace ? QStringLiteral("5,00") : QStringLiteral("1,50"));
    }

    fakes.dialogs.shown.clear();
    ASSERT_TRUE(rentals().openSlipAt(QStringLiteral("2009"), 4, 2));
    // Slip 4 is paid as loaded.
    EXPECT_TRUE(child<QCheckBox>(rentals(), "chkSaldato")->isChecked());
    rentals().returnFilmAt(2);
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("5,00")); // the total was the rows' sum: no question
    // The total grew, so Saldato is unticked and a single message says why.
    EXPECT_FALSE(child<QCheckBox>(rentals(), "chkSaldato")->isChecked());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        QString::fromUtf8("La scheda era saldata: con il film rientrato il totale è passato da 2,00 a 5,00 e "
                          "la scheda risulta ora da saldare.\r\n\r\nSpuntare Saldato quando il cliente "
                          "paga."));
}

// A slip dated in another year than the year file open goes there only when the clerk says so.
TEST_F(RentalScreen, ASlipDatedInAnotherYearIsSavedThereOnlyWhenAsked) {
    openYear();
    release("imgNuovo");
    field("txtCliente")->setText(QStringLiteral("Rossi Mario"));
    field("txtTessera")->setText(QStringLiteral("T7"));
    // A 2010 date on a slip of the open 2009 file.
    field("txtData")->setText(QStringLiteral("05/01/2010"));
    // The year question is answered no, and nothing is written.
    fakes.dialogs.answers = {false};
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Anno della scheda"));
    EXPECT_TRUE(yearFile().empty());
    fakes.dialogs.answers = {true};
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(), kSavedNew);
    // Answered yes, the slip is saved into the open year's file with its 2010 date.
    EXPECT_EQ(RentalRecord::decode(yearFile())[SlipField::Data], "05/01/2010");
    fakes.dialogs.shown.clear();
    release("imgSalva"); // saved there already: nothing more to ask
    EXPECT_EQ(fakes.dialogs.lastText(), kSavedChanges);
    // The one message is the save's; the year is not asked again.
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
}

// A slip not saved is never left without a word: Escape (as Esci), F8 and F9 ask first, and
// nothing is asked of a slip as it was loaded or saved, nor from the year panel.
TEST_F(RentalScreen, LeavingAnUnsavedSlipAsksFirst) {
    const QString leave = QString::fromUtf8(
        "La scheda noleggio corrente contiene modifiche non salvate.\r\n\r\nUscire senza salvarle?");
    auto& screen = rentals();
    showActive(&screen);
    // Escape from the year panel closes the screen with no question.
    QTest::keyClick(field("txtAnno"), Qt::Key_Escape); // the year panel: nothing to lose
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    addSlips({slip("1", "Bianchi Anna")});
    openYear();
    releaseOn(child<QLabel>(screen, "imgAvanti"));
    // A slip as loaded also closes without a question.
    QTest::keyClick(field("txtCodice01"), Qt::Key_Escape); // as loaded
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    openYear();
    releaseOn(child<QLabel>(screen, "imgAvanti"));
    field("txtCliente")->setText(QStringLiteral("Bianchi Anna Maria"));
    // Scripted answers: no for Escape, no for F8, no for F9, yes for Esci.
    fakes.dialogs.answers = {false, false, false, true};
    QTest::keyClick(field("txtCliente"), Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    // Escape asked once and, answered no, left the screen open.
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, QStringLiteral("Scheda non salvata"));
    EXPECT_EQ(fakes.dialogs.shown[0].text, leave);
    QTest::keyClick(&screen, Qt::Key_F8);
    QTest::keyClick(&screen, Qt::Key_F9);
    EXPECT_TRUE(fakes.dialogs.modals.isEmpty()); // neither the desk nor the statistics opened
    // F8 and F9 each asked, were answered no and opened nothing; the edit is still there.
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Bianchi Anna Maria"));
    EXPECT_TRUE(fakes.dialogs.shown[1].text.contains(QStringLiteral("Film in noleggio e rientri")));
    EXPECT_TRUE(fakes.dialogs.shown[2].text.contains(QStringLiteral("statistiche")));
    releaseOn(child<QLabel>(screen, "lblEsci")); // Esci asks as Escape does
    EXPECT_FALSE(screen.isVisible());
    // Esci's question was the fourth, and it was answered yes.
    EXPECT_EQ(fakes.dialogs.shown.size(), 4u);

    // Saved, the slip is left without a question; a new slip, once typed in, asks.
    openYear();
    releaseOn(child<QLabel>(screen, "imgAvanti"));
    field("txtCliente")->setText(QStringLiteral("Bianchi Anna Maria"));
    fakes.dialogs.shown.clear();
    // Ctrl+S saves the change, so Escape then closes with only the save message shown.
    QTest::keyClick(&screen, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(field("txtCliente"), Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(fakes.dialogs.texts(), QStringList{kSavedChanges});
    openYear();
    // A new slip with nothing typed into it closes without a question.
    QTest::keyClick(&screen, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    openYear();
    QTest::keyClick(&screen, Qt::Key_N, Qt::ControlModifier);
    // One film code typed is enough to make the new slip unsaved.
    field("txtCodice01")->setText(QStringLiteral("F1"));
    fakes.dialogs.answers = {false};
    QTest::keyClick(field("txtCodice01"), Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(fakes.dialogs.lastText(), leave);
}

// The counter by keyboard: every command of the slip by a key.
TEST_F(RentalScreen, EveryCommandOfTheSlipHasAKey) {
    openYear();
    field("txtPrestito03")->setText(QStringLiteral("25/02/2009"));
    field("txtRiconsegna03")->setText(QStringLiteral("27/02/2009"));
    field("txtPrezzoDie03")->setText(QStringLiteral("2,00"));
    field("txtPrezzoDie03")->setFocus();
    // Ctrl+R calculates the row of the focused field, row 3: 25/02 to 27/02 is 2 days, and 2 ×
    // 2,00 = 4,00.
    QTest::keyClick(&rentals(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(field("txtPrezzoTot03")->text(), QStringLiteral("4,00"));
    // Ctrl+T makes the total.
    QTest::keyClick(&rentals(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("4,00"));
    auto* paid = child<QCheckBox>(rentals(), "chkSaldato");
    const bool wasPaid = paid->isChecked();
    // Ctrl+D toggles Saldato and puts the focus on it.
    QTest::keyClick(&rentals(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_NE(paid->isChecked(), wasPaid);
    EXPECT_TRUE(paid->hasFocus());

    QTest::keyClick(&rentals(), Qt::Key_S, Qt::ControlModifier); // no customer yet: Salva says so
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
    // Ctrl+F opens the slip search.
    QTest::keyClick(&rentals(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fakes.dialogs.modals.last(), QStringLiteral("frmCercaNoleggio"));
    // Ctrl+N empties the slip.
    QTest::keyClick(&rentals(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(field("txtPrezzoTot03")->text(), QString()); // a new slip
    // F8 opens the returns desk.
    QTest::keyClick(&rentals(), Qt::Key_F8);
    EXPECT_EQ(fakes.dialogs.modals.last(), QStringLiteral("frmRientri"));
    EXPECT_EQ(child<QLabel>(rentals(), "imgSalva")->toolTip(), QStringLiteral(" Salva (Ctrl+S) "));

    // On the choice of year the slip's keys do nothing.
    rentals().prepareYearChoice();
    const auto modals = fakes.dialogs.modals.size();
    QTest::keyClick(&rentals(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fakes.dialogs.modals.size(), modals);
}

// Run by the suite under C.UTF-8 and again under it_IT.UTF-8, the locale of an Italian desk.
TEST_F(RentalScreen, APriceTypedWithItsCommaGivesTheRowAndTheTotalUnderTheDesktopsLocale) {
    openYear();
    field("txtPrestito01")->setText(QStringLiteral("01/03/2009"));
    field("txtRiconsegna01")->setText(QStringLiteral("03/03/2009"));
    auto* price = field("txtPrezzoDie01");
    price->setFocus();
    QTest::keyClicks(price, "3,5");
    field("txtTitolo01")->setFocus();
    // Leaving the field writes the price as 3,50.
    EXPECT_EQ(price->text(), QStringLiteral("3,50"));
    child<QPushButton>(rentals(), "cmdCalcola01")->click();
    EXPECT_EQ(field("txtTotGiorni01")->text(), QStringLiteral("2"));
    // 01/03 to 03/03 is 2 days, so 2 × 3,50 = 7,00.
    EXPECT_EQ(field("txtPrezzoTot01")->text(), QStringLiteral("7,00"));
    child<QPushButton>(rentals(), "cmdTotale")->click();
    EXPECT_EQ(field("txtTotale")->text(), QStringLiteral("7,00"));
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(RentalScreen, DatePickerFillsOnlyTheFieldItWasOpenedForAndDoubleClickTakesTheDate) {
    openYear();
    // cmdAvanti shows the panel of rows 6 to 10.
    child<QPushButton>(rentals(), "cmdAvanti")->click();
    QString tag;
    fakes.dialogs.onModal = [&](QDialog& d) {
        // memory names the field the picker was opened for.
        tag = static_cast<TfrmCalendario&>(d).memory();
        auto* calendar = d.findChild<QCalendarWidget*>("MonthCalendar");
        // A picker opened for an empty field starts on today's date, and its weeks start on
        // Monday.
        EXPECT_EQ(calendar->selectedDate(), QDate(2009, 2, 28));
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        calendar->setSelectedDate(QDate(2009, 3, 15));
        emit calendar->activated(QDate(2009, 3, 15)); // what a double click sends
        EXPECT_EQ(d.result(), QDialog::Accepted);
    };
    child<QPushButton>(rentals(), "cmdRiconsegna07")->click();
    EXPECT_EQ(tag, QStringLiteral("Riconsegna07"));
    EXPECT_EQ(field("txtRiconsegna07")->text(), QStringLiteral("15/03/2009"));
    // Neither the row above nor row 7's rental date is touched.
    EXPECT_TRUE(field("txtRiconsegna06")->text().isEmpty());
    EXPECT_TRUE(field("txtPrestito07")->text().isEmpty());

    // Closed without a date, the field stays empty.
    fakes.dialogs.onModal = [](QDialog& d) { d.reject(); }; // closed without a date
    child<QPushButton>(rentals(), "cmdPrestito07")->click();
    EXPECT_TRUE(field("txtPrestito07")->text().isEmpty());
    EXPECT_EQ(fakes.dialogs.modals, (QStringList{"frmCalendario", "frmCalendario"}));

    // A picker of its own, outside the slip screen.
    TfrmCalendario picker(fakes.services);
    picker.show();
    picker.findChild<QPushButton*>("cmdAnnulla")->click(); // "Importa" takes today's date
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.chosenDate(), QStringLiteral("28/02/2009"));

    // Digits typed into the grid show the date being typed; closed meanwhile, the picker drops
    // it (the toolkit would keep what it holds for it for ever).
    picker.show();
    // qt_calendar_calendarview is the object name of the grid inside a QCalendarWidget.
    auto* grid = picker.findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_1);
    auto* calendar = picker.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"));
    // Counts the calendar's direct children that are plain QFrame, not a subclass: the frame shown
    // while a date is typed into the grid.
    const auto typing = [calendar] {
        const QList<QFrame*> frames = calendar->findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
        return std::count_if(frames.begin(), frames.end(), [](const QFrame* frame) {
            return frame->metaObject() == &QFrame::staticMetaObject;
        });
    };
    // Typing 1 into the grid shows that frame.
    EXPECT_EQ(typing(), 1);
    picker.reject();
    // Deferred deletions run here, so a frame the picker dropped is gone before the count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(typing(), 0);
}

TEST_F(RentalScreen, DatePickerOpensOnTheDateTheFieldHoldsWhenItIsValid) {
    openYear();
    // Puts a text in row 3's return date, opens its picker, records the date the picker selected
    // and closes it without a date.
    const auto opensOn = [&](const QString& inField) {
        field("txtRiconsegna03")->setText(inField);
        QDate shown;
        fakes.dialogs.onModal = [&](QDialog& d) {
            shown = d.findChild<QCalendarWidget*>("MonthCalendar")->selectedDate();
            d.reject();
        };
        child<QPushButton>(rentals(), "cmdRiconsegna03")->click();
        return shown;
    };
    // A valid date in the field is where the picker opens.
    EXPECT_EQ(opensOn(QStringLiteral("15/01/2008")), QDate(2008, 1, 15));
    EXPECT_EQ(opensOn(QStringLiteral("31/02/2009")), QDate(2009, 2, 28)); // no such day: today
    EXPECT_EQ(opensOn(QString()), QDate(2009, 2, 28));

    // Paged back beyond the first year the archives can hold (as the walk once did, to
    // "25/11/-471"): the picker stops at 01/01/0001.
    pickWith(QDate(-471, 11, 25));
    child<QPushButton>(rentals(), "cmdPrestito03")->click();
    EXPECT_EQ(field("txtPrestito03")->text(), QStringLiteral("01/01/0001"));
}

TEST_F(RentalScreen, DateFieldsAreReadOnlyAndBackspaceEmptiesThem) {
    openYear();
    auto* date = field("txtPrestito04");
    date->setText(QStringLiteral("01/03/2009"));
    date->setFocus();
    // Typed digits are ignored.
    QTest::keyClicks(date, "12");
    EXPECT_EQ(date->text(), QStringLiteral("01/03/2009"));
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_TRUE(date->text().isEmpty());
}

TEST_F(RentalScreen, AmountFieldsRefuseKeysAndNormaliseOnLeaving) {
    openYear();
    auto* price = field("txtPrezzoDie01");
    price->setFocus();
    QTest::keyClicks(price, "1,2");
    // A second comma and a minus are both refused, each with its own warning, and the text stays
    // 1,2.
    QTest::keyClick(price, Qt::Key_Comma);
    QTest::keyClick(price, Qt::Key_Minus);
    EXPECT_EQ(price->text(), QStringLiteral("1,2"));
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(fakes.dialogs.shown[0].kind, ShownMessage::Refusal);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, QStringLiteral("Operazione annullata"));
    EXPECT_EQ(fakes.dialogs.shown[0].text, QStringLiteral("Attenzione: carattere non valido."));
    field("txtTitolo01")->setFocus();
    // Leaving writes the price as 1,20 and gives it back its white colour.
    EXPECT_EQ(price->text(), QStringLiteral("1,20"));
    EXPECT_EQ(fieldColour(price), style::kWhite);

    auto* total = field("txtTotale");
    total->setText(QStringLiteral("30000001"));
    total->setFocus();
    // A focused amount field is yellow.
    EXPECT_EQ(fieldColour(total), style::kYellow);
    QTest::keyClick(total, Qt::Key_5);
    // A key on a value already above the key filter's limit, 30000001, is refused, and the field
    // goes back to 0,00.
    EXPECT_EQ(fakes.dialogs.lastText(), QStringLiteral("Attenzione: valore non valido."));
    EXPECT_EQ(total->text(), QStringLiteral("0,00"));
    total->setText(QStringLiteral(","));
    QTest::keyClick(total, Qt::Key_5); // not a number: no limit test, no error report
    EXPECT_EQ(total->text(), QStringLiteral(",5"));
    price->setFocus();
    // Leaving writes ,5 as 0,50, and the total turns money green.
    EXPECT_EQ(total->text(), QStringLiteral("0,50"));
    EXPECT_EQ(fieldColour(total), style::kMoneyGreen);
}

TEST_F(RentalScreen, SwitchingWindowsIsNotLeavingTheField) {
    openYear();
    auto* price = field("txtPrezzoDie02");
    price->setText(QStringLiteral("1,2"));
    QFocusEvent windowSwitch(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // A focus loss from a window switch leaves 1,2 as typed.
    QCoreApplication::sendEvent(price, &windowSwitch);
    EXPECT_EQ(price->text(), QStringLiteral("1,2"));
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    // A focus loss from Tab writes it out as 1,20.
    QCoreApplication::sendEvent(price, &tab);
    EXPECT_EQ(price->text(), QStringLiteral("1,20"));
}

TEST_F(RentalScreen, FilmPickerIsToldItsRowAndPanelsSwitch) {
    openYear();
    child<QPushButton>(rentals(), "cmdAvanti")->click();
    // The second panel shows rows 6 to 10, with the focus on its first code.
    EXPECT_TRUE(child<QGroupBox>(rentals(), "grpRicevuta02")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(rentals(), "grpRicevuta")->isVisible());
    EXPECT_TRUE(field("txtCodice06")->hasFocus());
    FilmStore store(folderOf(dir).toStdString());
    FilmRow film;
    film[FilmField::varTitolo] = "Amarcord";
    film[FilmField::varCodice] = "CAM1";
    film[FilmField::varPrezzo] = "1,99";
    store.insert(film);
    // Row 7 already has a return date, to show that the picker keeps it.
    field("txtRiconsegna07")->setText(QStringLiteral("03/03/2009"));
    QString memory;
    fakes.dialogs.onModal = [&](QDialog& d) {
        // The film picker is told the row it fills, film07.
        memory = filmPicker().memory();
        child<QComboBox>(d, "cboCriterio")->setCurrentIndex(15); // "Codice identificativo"
        // The lower-case cam still finds CAM1.
        child<QLineEdit>(d, "txtCriterio")->setText(QStringLiteral("cam"));
        child<QPushButton>(d, "btnPopola")->click();
        auto* list = child<ResultList>(d, "lstRecords");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        emit list->doubleClicked(list->model()->index(0, 0));
    };
    release("imgImporta07");
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmImportaFilm"});
    EXPECT_EQ(memory, QStringLiteral("film07"));
    EXPECT_EQ(field("txtTitolo07")->text(), QStringLiteral("Amarcord"));
    EXPECT_EQ(field("txtPrezzoDie07")->text(), QStringLiteral("1,99"));
    EXPECT_EQ(field("txtCodice07")->text(), QStringLiteral("CAM1"));
    // The film's title, code and price go into row 7, with the clock's date as the rental date;
    // the return date stays.
    EXPECT_EQ(field("txtPrestito07")->text(), QStringLiteral("28/02/2009"));
    EXPECT_EQ(field("txtRiconsegna07")->text(), QStringLiteral("03/03/2009"));
    EXPECT_TRUE(field("txtTitolo06")->text().isEmpty());

    fakes.dialogs.onModal = {}; // closed without a choice: the row stays as it is
    release("imgImporta08");
    EXPECT_TRUE(field("txtTitolo08")->text().isEmpty());
    // Back on the first panel, the focus is on the first code.
    child<QPushButton>(rentals(), "cmdIndietro")->click();
    EXPECT_TRUE(field("txtCodice01")->hasFocus());
}

TEST_F(RentalScreen, AFilmNotAvailableGoesOnTheSlipOnlyWhenTheClerkSaysSoAndThePickerShowsTheWholeLine) {
    openYear();
    FilmStore store(folderOf(dir).toStdString());
    FilmRow film;
    film[FilmField::varTitolo] = "Amarcord";
    film[FilmField::varCodice] = "CAM1";
    film[FilmField::varPrezzo] = "1,99";
    // The film is marked not available.
    film[FilmField::varDisponibile] = "No";
    store.insert(film);
    QString panel;
    const auto pick = [&] {
        fakes.dialogs.onModal = [&](QDialog& d) {
            child<QLineEdit>(d, "txtCriterio")->setText(QStringLiteral(" ")); // lists every film
            child<QPushButton>(d, "btnPopola")->click();
            auto* list = child<ResultList>(d, "lstRecords");
            ASSERT_EQ(list->count(), 1);
            list->setCurrentRow(0);
            panel = child<QLabel>(d, "panRiga")->text();
            emit list->doubleClicked(list->model()->index(0, 0));
        };
        release("imgImporta01");
    };
    const QString question =
        QStringLiteral("Il film risulta non disponibile. Inserirlo comunque nella scheda?");
    fakes.dialogs.answers = {false};
    pick();
    // Choosing it asks whether to put it on the slip anyway; answered no, row 1 stays empty.
    EXPECT_EQ(fakes.dialogs.lastText(), question);
    EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::Confirmation);
    EXPECT_TRUE(field("txtTitolo01")->text().isEmpty());
    EXPECT_TRUE(field("txtCodice01")->text().isEmpty());
    // The panel under the list shows the whole line, including the empty fields between the
    // separators.
    EXPECT_EQ(panel, QStringLiteral("Amarcord -  -"));

    fakes.dialogs.answers = {true};
    pick();
    EXPECT_EQ(field("txtTitolo01")->text(), QStringLiteral("Amarcord"));
    // Answered yes, the film goes on the slip, and the two questions are the only messages.
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);
}

TEST_F(RentalScreen, AFilmOutOnAnotherSlipIsShownInThePickerAndGoesOnOnlyWhenTheClerkSaysSo) {
    {
        FilmStore store(folderOf(dir).toStdString());
        FilmRow film;
        film[FilmField::varTitolo] = "Amarcord";
        film[FilmField::varCodice] = "CAM1";
        film[FilmField::varPrezzo] = "1,99";
        film[FilmField::varDisponibile] = "S\xEC";
        store.insert(film);
    }
    RentalRecord out = slip("3", "Bar Sport");
    out[SlipField::Tessera] = "A15";
    // Slip 3 has the film on row 2 under its code in lower case, out since 20/02/2009 with no
    // return date.
    out.at(RowField::Codice, 2) = "cam1";
    out.at(RowField::Titolo, 2) = "Amarcord";
    out.at(RowField::Prestito, 2) = "20/02/2009";
    addSlips({out});
    FilmWhereabouts whereabouts;
    // For each film code the picker takes this note: FilmWhereabouts' text as of 28/02/2009, or an
    // empty text when the film is not out.
    filmPicker().setFilmOutNote([&](const QString& code) {
        const auto film = whereabouts.filmOut(folderOf(dir).toStdString(), toCp1252(code), {2009, 2, 28});
        return film ? fromCp1252(filmOutNote(*film)) : QString();
    });
    openYear();
    const QString note = QString::fromUtf8("In noleggio dal 20/02/2009 \u2014 Bar Sport, tessera A15");

    // The picker's line under the list; Enter chooses; the clerk is asked, and says no.
    QString shown;
    fakes.dialogs.onModal = [&](QDialog& d) {
        child<QLineEdit>(d, "txtCriterio")->setText(QStringLiteral("Amarcord"));
        child<QPushButton>(d, "btnPopola")->click();
        auto* list = child<ResultList>(d, "lstRecords");
        list->setCurrentRow(0);
        // The note shown under the list for the current film.
        shown = child<QLabel>(d, "lblNoleggio")->text();
        QTest::keyClick(list, Qt::Key_Return);
    };
    fakes.dialogs.answers = {false};
    release("imgImporta01");
    EXPECT_EQ(shown, note);
    // Choosing the film brings the Film in noleggio question, quoting the same note.
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Film in noleggio"));
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("Il film risulta in noleggio dal 20/02/2009 \u2014 Bar Sport, tessera A15. "
                                "Inserirlo comunque nella scheda?"));
    EXPECT_TRUE(field("txtTitolo01")->text().isEmpty());

    // Scanned and said yes to: on the slip.
    fakes.dialogs.answers = {true};
    // The same question comes when the code is scanned into a row.
    field("txtCodice01")->setText(QStringLiteral("CAM1"));
    pressEnter(field("txtCodice01"));
    EXPECT_EQ(field("txtTitolo01")->text(), QStringLiteral("Amarcord"));
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);

    // Its own slip, at its own row, asks nothing.
    fakes.dialogs.shown.clear();
    // The slip that has the film out, opened at the row holding it.
    ASSERT_TRUE(rentals().openSlipAt(QStringLiteral("2009"), 1, 2));
    field("txtCodice02")->setText(QStringLiteral("CAM1"));
    pressEnter(field("txtCodice02"));
    // A film out on this very row raises no question.
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_EQ(field("txtTitolo02")->text(), QStringLiteral("Amarcord"));
}

TEST_F(RentalScreen, AScannedFilmCodeFillsItsRowOrSaysThereIsNoneOrOffersThePicker) {
    openYear();
    {
        FilmStore store(folderOf(dir).toStdString());
        for (const auto& [title, code] : {std::pair{"Amarcord", "CAM1"}, std::pair{"Il sorpasso", "DUP"},
                                          std::pair{"La strada", "dup"}, std::pair{"Roma", "CAM10"}}) {
            FilmRow film;
            film[FilmField::varTitolo] = title;
            film[FilmField::varCodice] = code;
            film[FilmField::varPrezzo] = "2,50";
            film[FilmField::varDisponibile] = "S\xEC";
            store.insert(film);
        }
    }
    // One film: its row as the picker fills it, then on to the next film's code.
    field("txtCodice03")->setText(QStringLiteral(" cam1 "));
    pressEnter(field("txtCodice03"));
    EXPECT_EQ(field("txtTitolo03")->text(), QStringLiteral("Amarcord"));
    // The code is rewritten as the archive has it.
    EXPECT_EQ(field("txtCodice03")->text(), QStringLiteral("CAM1"));
    EXPECT_EQ(field("txtPrezzoDie03")->text(), QStringLiteral("2,50"));
    EXPECT_EQ(field("txtPrestito03")->text(), QStringLiteral("28/02/2009"));
    // The focus moves on to the next row's code.
    EXPECT_TRUE(field("txtCodice04")->hasFocus());
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(fakes.dialogs.modals.isEmpty());

    // No film: the message, and the code selected for the next scan.
    field("txtCodice04")->setText(QStringLiteral("XYZ"));
    pressEnter(field("txtCodice04"));
    EXPECT_EQ(fakes.dialogs.lastText(), QStringLiteral("Nessun film in archivio con il codice indicato."));
    EXPECT_TRUE(field("txtTitolo04")->text().isEmpty());
    EXPECT_TRUE(field("txtCodice04")->hasFocus());
    // The focus stays and the code is selected, so the next scan replaces it.
    EXPECT_EQ(field("txtCodice04")->selectedText(), QStringLiteral("XYZ"));

    // Two films share the code: the picker opens on them.
    int listed = 0;
    fakes.dialogs.onModal = [&](QDialog& d) {
        // DUP and dup both match, so the picker opens on the scanned code and lists two films.
        EXPECT_EQ(child<QLineEdit>(d, "txtCriterio")->text(), QStringLiteral("DUP"));
        auto* list = child<ResultList>(d, "lstRecords");
        listed = list->count();
        list->setCurrentRow(1);
        emit list->doubleClicked(list->model()->index(1, 0));
    };
    field("txtCodice05")->setText(QStringLiteral("DUP"));
    pressEnter(field("txtCodice05"));
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmImportaFilm"});
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(field("txtTitolo05")->text(), QStringLiteral("La strada"));
    // With row 5 filled, the focus moves to row 6 on the second panel.
    EXPECT_TRUE(field("txtCodice06")->hasFocus()); // on the panel of rows 6-10
    EXPECT_TRUE(child<QWidget>(rentals(), "grpRicevuta02")->isVisible());
    // After the tenth film, the total.
    fakes.dialogs.onModal = nullptr;
    field("txtCodice10")->setText(QStringLiteral("CAM10"));
    pressEnter(field("txtCodice10"));
    // With row 10 filled, the focus goes to the total.
    EXPECT_TRUE(field("txtTotale")->hasFocus());
    child<QPushButton>(rentals(), "cmdIndietro")->click();

    // An empty code moves along the row as before.
    pressEnter(field("txtCodice01"));
    // Enter on an empty code moves to the title.
    EXPECT_TRUE(field("txtTitolo01")->hasFocus());
}

TEST_F(RentalScreen, AScannedCardFillsTheCustomerOrSaysThereIsNoneOrOffersThePicker) {
    const CustomerArchive customers = customerArchive(folderOf(dir).toStdString());
    for (const auto& [name, card] :
         {std::pair{"Rossi Mario", "A15"}, std::pair{"Bianchi Anna", "B7"}, std::pair{"Verdi Carlo", "b7"}}) {
        CustomerRecord r;
        r[CustomerField::Nome] = name;
        r[CustomerField::Tessera] = card;
        customers.append(r);
    }
    openYear();
    release("imgNuovo");
    field("txtTessera")->setText(QStringLiteral("a15"));
    pressEnter(field("txtTessera"));
    // The card is found whatever its case, and it is written back as stored.
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(field("txtTessera")->text(), QStringLiteral("A15"));
    // With the customer filled, the focus goes to the first film code.
    EXPECT_TRUE(field("txtCodice01")->hasFocus());

    field("txtTessera")->setText(QStringLiteral("Z9"));
    pressEnter(field("txtTessera"));
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Nessun cliente in archivio con il numero di tessera indicato."));
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Rossi Mario")); // unchanged
    // An unknown card changes nothing and is selected for the next scan.
    EXPECT_EQ(field("txtTessera")->selectedText(), QStringLiteral("Z9"));

    int listed = 0;
    fakes.dialogs.onModal = [&](QDialog& d) {
        auto* list = child<ResultList>(d, "lstRecords");
        listed = list->count();
        list->setCurrentRow(0);
        emit list->doubleClicked(list->model()->index(0, 0));
    };
    field("txtTessera")->setText(QStringLiteral("B7"));
    pressEnter(field("txtTessera"));
    // B7 and b7 both match, so the customer picker opens with the two of them.
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmImportaCliente"});
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("Bianchi Anna"));
    EXPECT_TRUE(field("txtCodice01")->hasFocus());
}

TEST_F(RentalScreen, CustomerPickerFillsOnlyTheSlipsNameAndCardNumberAndIsNewEachTime) {
    const CustomerArchive customers = customerArchive(folderOf(dir).toStdString());
    for (const auto& [name, card] : {std::pair{"Rossi Mario", "1"}, std::pair{"ROSSI LUCA", "3"}}) {
        CustomerRecord r;
        r[CustomerField::Nome] = name;
        r[CustomerField::Tessera] = card;
        customers.append(r);
    }
    openYear();
    field("txtNumScheda")->setText(QStringLiteral("9"));
    QPointer<QDialog> picker;
    fakes.dialogs.onModal = [&](QDialog& d) {
        picker = &d;
        EXPECT_TRUE(child<QPushButton>(d, "cmdTrova")->isEnabled()); // a new picker, on its criteria
        // The search on 3 lists one customer.
        child<QLineEdit>(d, "txtTipologia")->setText(QStringLiteral("3"));
        child<QPushButton>(d, "cmdTrova")->click();
        auto* list = child<ResultList>(d, "lstRecords");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        // The card number, far to the right in the list, is in the panel below it.
        EXPECT_EQ(child<QLabel>(d, "panRiga")->text(), QStringLiteral("ROSSI LUCA  Tessera n. 3  Tel. casa"));
        emit list->doubleClicked(list->model()->index(0, 0));
    };
    release("imgImportaCliente");
    EXPECT_EQ(field("txtCliente")->text(), QStringLiteral("ROSSI LUCA"));
    EXPECT_EQ(field("txtTessera")->text(), QStringLiteral("3"));
    // The picker fills only the customer and card: the slip number and the empty position stay.
    EXPECT_EQ(field("txtNumScheda")->text(), QStringLiteral("9"));
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(picker.isNull()); // destroyed when it closed
    release("imgImportaCliente");
    // A second press opens a second picker.
    EXPECT_EQ(fakes.dialogs.modals, (QStringList{"frmImportaCliente", "frmImportaCliente"}));
}

TEST_F(RentalScreen, PrintExportAndLetterheadOpenANewScreenEachTime) {
    openYear();
    // Number, customer and card are filled so that Stampa passes its checks.
    for (const char* name : {"txtNumScheda", "txtCliente", "txtTessera"})
        field(name)->setText(QStringLiteral("1"));
    std::vector<QPointer<QDialog>> opened;
    // Keeps a guarded pointer to each window opened.
    fakes.dialogs.onModal = [&](QDialog& d) { opened.emplace_back(&d); };
    for (int round = 0; round < 2; ++round) {
        release("lblStampa");
        release("lblExcel");
        release("lblAzienda");
    }
    EXPECT_EQ(fakes.dialogs.modals, (QStringList{"frmStampaNoleggio", "frmExpNoleggi", "frmAzienda",
                                                 "frmStampaNoleggio", "frmExpNoleggi", "frmAzienda"}));
    ASSERT_EQ(opened.size(), 6u);
    for (const auto& screen : opened)
        EXPECT_TRUE(screen.isNull()); // each was destroyed when it closed
}

TEST_F(RentalScreen, LetterheadScreenReadsAndWritesTessera) {
    openYear();
    fakes.dialogs.onModal = [&](QDialog& d) {
        for (const char* name : {"txtLogo01", "txtLogo02", "txtLogo03"}) {
            // With no Tessera.ini yet, the three lines are empty and take at most 50 characters
            // each.
            EXPECT_TRUE(child<QLineEdit>(d, name)->text().isEmpty());
            EXPECT_EQ(child<QLineEdit>(d, name)->maxLength(), 50);
        }
        child<QLineEdit>(d, "txtLogo01")->setText(QStringLiteral(" Videoteca Aurora "));
        child<QPushButton>(d, "cmdAnnulla")->click();
    };
    release("lblAzienda");
    EXPECT_FALSE(std::filesystem::exists(path("Tessera.ini").toStdString())); // Annulla writes nothing
    fakes.dialogs.onModal = [&](QDialog& d) {
        child<QLineEdit>(d, "txtLogo01")->setText(QStringLiteral(" Videoteca Aurora "));
        // Applica closes the window after writing the file.
        child<QPushButton>(d, "cmdApplica")->click();
        EXPECT_FALSE(d.isVisible());
    };
    release("lblAzienda");
    std::ifstream ini(path("Tessera.ini").toStdString(), std::ios::binary);
    // Spaces around the text are trimmed, and all three keys are written with CRLF line ends,
    // empty ones too.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ini), {}),
              "[Dati Filmeria]\r\nRigo 1=Videoteca Aurora\r\nRigo 2=\r\nRigo 3=\r\n");
}

TEST_F(RentalScreen, StampaPrintsTheSlipOnScreenAndAFailureKeepsThePrintScreenOpen) {
    openYear();
    field("txtNumScheda")->setText(QStringLiteral("12"));
    field("txtCliente")->setText(QStringLiteral("Rossi Mario"));
    field("txtTessera")->setText(QStringLiteral("T7"));
    field("txtTitolo01")->setText(QStringLiteral("Amarcord"));
    field("txtPrezzoTot01")->setText(QStringLiteral("7,50"));
    // The print screen reads its letterhead from Tessera.ini.
    std::ofstream(path("Tessera.ini").toStdString()) << "[Dati Filmeria]\r\nRigo 1=Videoteca Aurora\r\n";
    // The fake printer refuses the job with this reason.
    fakes.printing.refusal = "stampante spenta";
    bool stayedOpen = false;
    fakes.dialogs.onModal = [&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "txtLogo01")->text(), QStringLiteral("Videoteca Aurora"));
        child<QPushButton>(d, "cmdStampa")->click();
        // Records whether the print screen is still open after the refusal.
        stayedOpen = d.isVisible();
    };
    release("lblStampa");
    EXPECT_TRUE(stayedOpen);
    // The message adds the printer's reason after its fixed text.
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        QStringLiteral("Attenzione: il sistema non permette di stampare la scheda.\n\r\n\rAccertarsi che la "
                       "stampante sia configurata e collegata correttamente al proprio computer.\r\n\r\n"
                       "stampante spenta"));
    // No busy cursor is left behind after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    fakes.printing.refusal.reset();
    fakes.dialogs.onModal = [&](QDialog& d) {
        child<QPushButton>(d, "cmdStampa")->click();
        EXPECT_FALSE(d.isVisible());
    };
    release("lblStampa");
    // Both the refused job and this one are recorded; the second is named with the slip's number
    // and date.
    ASSERT_EQ(fakes.printing.jobs.size(), 2u);
    EXPECT_EQ(fakes.printing.jobs[1].name, QStringLiteral("Scheda noleggio 12 del 28/02/2009"));
    const auto& calls = fakes.printing.jobs[1].canvas.calls;
    // The canvas calls are recorded as text, x, y and the string, in the same coordinates the PDF
    // test reads back; the empty total is printed as 0,00.
    for (const char* expected :
         {"text 1100,-140 Videoteca Aurora", "text 1100,-310 Scheda noleggio n. 12 del 28/02/2009",
          "text 1100,-370 Cliente: Rossi Mario", "text 390,-620 Amarcord", "text 1910,-620 7,50",
          "text 1910,-1145 0,00"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << expected;

    fakes.dialogs.onModal = [&](QDialog& d) { child<QPushButton>(d, "cmdAnnulla")->click(); };
    release("lblStampa");
    EXPECT_EQ(fakes.printing.jobs.size(), 2u); // Annulla prints nothing
}

TEST_F(RentalScreen, ArchiveExportOfTheOpenYearWithItsViews) {
    addSlips({slip("1", "Alfa", kPaid), slip("2", "Beta"), slip("3", "Gamma", kPaid)});
    openYear();
    fakes.dialogs.onModal = [&](QDialog& d) {
        auto* grid = child<QTableView>(d, "grdRecords");
        // The grid starts with all 16 columns.
        EXPECT_EQ(grid->model()->columnCount(), 16);
        releaseOn(child<QLabel>(d, "lblAggiorna")); // paid
        // Only the paid slips Alfa and Gamma are listed, so the third row is empty.
        EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("Gamma"));
        EXPECT_EQ(grid->model()->index(2, 2).data().toString(), QString());
        releaseOn(child<QLabel>(d, "lblCSV")); // without films
        // Without the films the grid has six columns, the last being the payment state.
        EXPECT_EQ(grid->model()->columnCount(), 6);
        EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("Non saldato"));
        releaseOn(child<QLabel>(d, "lblTutte"));
        // Tutte brings back the 16 columns.
        EXPECT_EQ(grid->model()->columnCount(), 16);
        // Excel sends the export to the office fake.
        releaseOn(child<QLabel>(d, "lblExcel"));
    };
    release("lblExcel");
    ASSERT_EQ(fakes.office.sheets.size(), 1u);
    // The export is named after the open year, on a sheet called Noleggi, with Pagamento in the
    // seventeenth cell of its first row.
    EXPECT_EQ(fakes.office.sheets[0].first, QStringLiteral("Noleggi 2009"));
    EXPECT_EQ(fakes.office.sheets[0].second.sheetName, "Noleggi");
    EXPECT_EQ(fakes.office.sheets[0].second.cells[0][16], "Pagamento");
}

} // namespace
} // namespace filmeria::testing
