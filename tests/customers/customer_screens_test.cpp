/*
 * Drives the customer card (TfrmClienti), its search and picker dialogs (TfrmAvanzate,
 * TfrmImportaCliente) and the code-check dialogs (TfrmCodFisc, TfrmIva) through the ScreenTest
 * fixture, whose fakes record every message, modal dialog, shell open, office export and print
 * job. CustomerScreens builds one card lazily, appends records straight into the test folder's
 * archive, and reads Clienti.pro back as raw bytes, so tests can check fixed 1642-byte records by
 * their offset. Each test presses labels, clicks buttons, types keys and queues confirmation
 * answers, then asserts on the messages shown, the focused field, the position box and the
 * archive's bytes. CustomerSearch stores four known customers before each test, so searches,
 * prints and exports have fixed lines to compare.
 */
#include "screen_fixture.h"

#include "customers/Avanzate.h"
#include "customers/Clienti.h"
#include "customers/CodFisc.h"
#include "customers/ImportaCliente.h"
#include "customers/PartitaIVA.h"
#include "customers/customer_file.h"
#include "customers/customer_search.h"
#include "screenkit/HelpForm.h"

#include "screenkit/enter_keys.h"
#include "screenkit/result_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <fstream>

namespace filmeria::testing {
namespace {

// The one message that First, Last and Back each show on an empty archive.
const QString kNoCard = QStringLiteral("Non esiste nessuna scheda in archivio.");

// Only name, card number, province and city are set; every other field stays empty, so the
// searches below can filter on name and province and the picker on the card number.
CustomerRecord customer(const std::string& name, const std::string& card, const std::string& prov = "MI") {
    CustomerRecord r;
    r[CustomerField::Nome] = name;
    r[CustomerField::Tessera] = card;
    r[CustomerField::Prov] = prov;
    r[CustomerField::Citta] = "Milano";
    return r;
}

// Keeps a single card across a test, so navigation, saves and Escape all act on the same object
// and the same position box.
class CustomerScreens : public ScreenTest {
protected:
    // Builds the card on the first call, with a help form and a history callback that records
    // "name | card" into historyAsked. Every later call returns that same card and shows it again
    // if it was hidden, so a test that closed it with Escape reopens the same object by calling
    // card().
    TfrmClienti& card() {
        if (!card_)
            card_ = &make<TfrmClienti>(fakes.services, make<TfrmHelpForm>(fakes.services),
                                       [this](const QString& name, const QString& card) {
                                           historyAsked << name + QStringLiteral(" | ") + card;
                                       });
        auto& screen = *card_;
        if (!screen.isVisible())
            showActive(&screen);
        return screen;
    }
    // Goes through card(), so looking up a field also shows the card again; a test that must see
    // it stay closed checks shown() instead.
    QLineEdit* field(const char* name) { return child<QLineEdit>(card(), name); }
    // The card made by card(), as it is, shown or not.
    TfrmClienti& shown() { return *card_; }
    // The position box: the 1-based place of the loaded record in the archive, left empty for a
    // new card.
    QString box() { return child<QLabel>(card(), "lblPosizione")->text(); }
    // The card's img… and lbl… commands are QLabel children and are triggered with releaseOn; its
    // QPushButton commands are clicked instead.
    void release(const char* name) { releaseOn(child<QLabel>(card(), name)); }
    // Appends the records in the order given, so the first one becomes position 1. It may run
    // after the card exists: the card sees the new records at its next navigation.
    void store(std::initializer_list<CustomerRecord> records) {
        const CustomerArchive file = customerArchive(folderOf(dir).toStdString());
        for (const auto& r : records)
            file.append(r);
    }
    // Reads the whole file in binary mode, so record n (1-based) starts at byte (n - 1) * 1642. If
    // nothing was ever saved the stream fails to open and the result is an empty string.
    std::string archive() {
        std::ifstream in(path("Clienti.pro").toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QStringList historyAsked; // the rental histories the card asked for: "name | card"

private:
    // Null until card() first builds it; shown() dereferences it, so shown() must only be called
    // after card().
    TfrmClienti* card_ = nullptr;
};

// A save on a new card appends it to the archive; a save on a loaded card rewrites only that
// record's bytes.
TEST_F(CustomerScreens, SaveAppendsANewCardAndRewritesAStoredOneInPlace) {
    // With four records stored, the new card is saved as position 5, at byte 4 * 1642 = 6568.
    store({customer("Alfa", "1"), customer("Beta", "2"), customer("Gamma", "3"), customer("Delta", "4")});
    card();
    // imgNuovo opens an empty card; lblSalva and imgSalva below both save it.
    release("imgNuovo");
    field("txtNome")->setText(QString::fromUtf8("Città Nicolò"));
    field("txtTessera")->setText(QStringLiteral("T5"));
    child<QPlainTextEdit>(card(), "txtTrama")->setPlainText(QStringLiteral("riga uno\nriga due"));
    release("lblSalva");
    EXPECT_EQ(fakes.dialogs.texts(),
              QStringList{QString::fromUtf8("Il cliente corrente è stato salvato in archivio.")});
    EXPECT_EQ(box(), QStringLiteral("5"));
    const std::string before = archive();
    const CustomerRecord saved = CustomerRecord::decode(std::string_view(before).substr(4 * 1642));
    // Accented letters are stored as single bytes (à as 0xE0, ò as 0xF2), and the notes' line
    // break is stored as CR LF.
    EXPECT_EQ(saved[CustomerField::Nome], "Citt\xE0 Nicol\xF2");
    EXPECT_EQ(saved[CustomerField::Trama], "riga uno\r\nriga due");

    // First, then Next, lands on position 2, Beta.
    release("imgPrimo");
    release("imgAvanti");
    EXPECT_EQ(field("txtNome")->text(), QStringLiteral("Beta"));
    field("txtCap")->setText(QStringLiteral("20121"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Le modifiche apportate al cliente corrente sono state salvate in archivio."));
    EXPECT_EQ(box(), QStringLiteral("2"));
    const std::string after = archive();
    // An in-place rewrite keeps the file size: record 1 (bytes 0 to 1641) and everything from byte
    // 3284 on are unchanged, and record 2, read from offset 1642, carries the new Cap.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 1642), before.substr(0, 1642));
    EXPECT_EQ(after.substr(2 * 1642), before.substr(2 * 1642));
    EXPECT_EQ(CustomerRecord::decode(std::string_view(after).substr(1642))[CustomerField::Cap], "20121");
}

// Two counters on one folder, each with its own customer card.
TEST_F(CustomerScreens, TwoCountersNeverOverwriteOrDeleteTheWrongCustomer) {
    // Six records, so each counter's position can be traced as other records are deleted and
    // appended.
    store({customer("C1", "T1"), customer("C2", "T2"), customer("C3", "T3"), customer("C4", "T4"),
           customer("C5", "T5"), customer("C6", "T6")});
    // A second card on the same folder; its history callback does nothing.
    auto& other = make<TfrmClienti>(fakes.services, make<TfrmHelpForm>(fakes.services),
                                    [](const QString&, const QString&) {});
    // Rescans the file on each call, so it reflects the writes of both cards. The scan callback
    // returns true for every record, and the list holds each record's name in file order.
    const auto names = [&] {
        std::vector<std::string> out;
        customerArchive(folderOf(dir).toStdString()).scan([&](const CustomerView& v, std::size_t) {
            out.push_back(v.text(CustomerField::Nome));
            return true;
        });
        return out;
    };
    card();
    release("imgUltimo");
    // From Last (6), Back moves to 5, C5.
    release("imgIndietro"); // counter A on card 5
    ASSERT_EQ(field("txtNome")->text(), QStringLiteral("C5"));
    showActive(&other);
    releaseOn(child<QLabel>(other, "imgPrimo"));
    releaseOn(child<QLabel>(other, "imgAvanti"));
    releaseOn(child<QLabel>(other, "imgAvanti")); // counter B on card 3
    ASSERT_EQ(child<QLineEdit>(other, "txtNome")->text(), QStringLiteral("C3"));
    // B deletes C3, so every record after it moves up one place: C5 goes from 5 to 4.
    releaseOn(child<QLabel>(other, "imgElimina"));
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "C2", "C4", "C5", "C6"}));

    // A saves its card 5, now fourth: C5 changed where it is, C6 untouched.
    showActive(&card());
    field("txtNome")->setText(QStringLiteral("C5 cambiato"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Le modifiche apportate al cliente corrente sono state salvate in archivio."));
    // A's save found C5 at its new position 4 and rewrote it there; it did not write over C6,
    // which now sits at position 5.
    EXPECT_EQ(box(), QStringLiteral("4"));
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "C2", "C4", "C5 cambiato", "C6"}));

    // B changes that same customer; A, still showing its own version, saves again.
    showActive(&other);
    releaseOn(child<QLabel>(other, "imgUltimo"));
    releaseOn(child<QLabel>(other, "imgIndietro"));
    child<QLineEdit>(other, "txtCap")->setText(QStringLiteral("20100"));
    releaseOn(child<QLabel>(other, "imgSalva"));
    showActive(&card());
    field("txtTelCasa")->setText(QStringLiteral("02 123456"));
    fakes.dialogs.answers = {false}; // not as a new card: the card shows the archive's version
    // The save finds that B has changed the stored record. The queued false declines saving it as
    // a new card, so A's card is reloaded with the archive's version.
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::Confirmation);
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Scheda modificata da un'altra postazione"));
    // B's Cap is shown and A's unsaved phone number is gone; the archive is unchanged.
    EXPECT_EQ(field("txtCap")->text(), QStringLiteral("20100"));
    EXPECT_TRUE(field("txtTelCasa")->text().isEmpty());
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "C2", "C4", "C5 cambiato", "C6"}));

    // B deletes it; A's Elimina deletes nothing and says so.
    showActive(&other);
    // B deletes "C5 cambiato", so C6 moves up to position 4.
    releaseOn(child<QLabel>(other, "imgElimina"));
    showActive(&card());
    // A's delete finds its record already gone: it warns and deletes nothing, and the card then
    // loads what position 4 now holds.
    release("imgElimina");
    EXPECT_TRUE(fakes.dialogs.lastText().startsWith(
        QString::fromUtf8("Attenzione: nel frattempo un'altra postazione ha modificato o eliminato questa "
                          "scheda in archivio.")));
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "C2", "C4", "C6"}));
    EXPECT_EQ(field("txtNome")->text(), QStringLiteral("C6")); // what position 4 holds now

    // A's edited card saved as a new card when the clerk says so.
    field("txtNome")->setText(QStringLiteral("C6 bis"));
    showActive(&other);
    releaseOn(child<QLabel>(other, "imgUltimo"));
    child<QLineEdit>(other, "txtNome")->setText(QStringLiteral("C6 di B"));
    // B renames and saves C6, so A's edited copy of it is stale again.
    releaseOn(child<QLabel>(other, "imgSalva"));
    showActive(&card());
    // Answering true saves A's card as a new one at the end, position 5, and B's version at 4 is
    // kept.
    fakes.dialogs.answers = {true};
    release("imgSalva");
    EXPECT_EQ(box(), QStringLiteral("5"));
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "C2", "C4", "C6 di B", "C6 bis"}));
}

// The name is checked before the card number, and a name of only spaces counts as blank. Each
// failure moves the focus to the missing field and writes nothing, so the archive file stays
// empty.
TEST_F(CustomerScreens, SaveValidatesNameBeforeCardNumber) {
    card();
    field("txtNome")->setText(QStringLiteral("   "));
    release("imgSalva");
    EXPECT_EQ(
        fakes.dialogs.texts(),
        QStringList{QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il cognome e "
                                      "il nome o la ragione sociale del cliente.")});
    EXPECT_TRUE(field("txtNome")->hasFocus());
    field("txtNome")->setText(QStringLiteral("Alfa"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare "
                                "il numero di tessera del cliente."));
    EXPECT_TRUE(field("txtTessera")->hasFocus());
    EXPECT_TRUE(archive().empty());
}

// On an empty archive First, Last and Back each show kNoCard; Next shows nothing and only empties
// the box, even after the box was set by hand.
TEST_F(CustomerScreens, NavigationOnAnEmptyArchiveAndAtTheEnds) {
    card();
    for (const char* arrow : {"imgPrimo", "imgUltimo", "imgIndietro"}) {
        fakes.dialogs.shown.clear();
        release(arrow);
        EXPECT_EQ(fakes.dialogs.texts(), QStringList{kNoCard}) << arrow;
    }
    child<QLabel>(card(), "lblPosizione")->setText(QStringLiteral("3"));
    release("imgAvanti");
    EXPECT_TRUE(box().isEmpty()); // Next also empties the box
    store({customer("Alfa", "1"), customer("Beta", "2")});
    fakes.dialogs.shown.clear();
    // With two records stored, Next from the empty card goes to 1; Back at 1 stays at 1, and Next
    // at the last record stays at 2, showing no message at either end.
    release("imgAvanti"); // a new card stands before record 1
    EXPECT_EQ(box(), QStringLiteral("1"));
    release("imgIndietro");
    EXPECT_EQ(box(), QStringLiteral("1"));
    release("imgUltimo");
    release("imgAvanti");
    EXPECT_EQ(box(), QStringLiteral("2"));
    EXPECT_EQ(field("txtNome")->text(), QStringLiteral("Beta"));
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// Delete on an unsaved card is refused without a confirmation. On a stored card it asks, deletes,
// and leaves the card empty.
TEST_F(CustomerScreens, DeleteOnANewCardAsksNothingAndAfterADeleteRecordsMoveUp) {
    store({customer("Alfa", "1"), customer("Beta", "2"), customer("Gamma", "3")});
    card();
    release("imgElimina");
    EXPECT_EQ(
        fakes.dialogs.texts(),
        QStringList{QString::fromUtf8("Attenzione: operazione non valida.\r\n\r\nLa cancellazione può essere "
                                      "applicata soltanto ad una scheda già registrata in archivio.")});
    release("imgPrimo");
    release("lblElimina");
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Conferma cancellazione scadenza"));
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(field("txtNome")->text().isEmpty());
    // After Alfa is deleted, First shows Beta, and the file has shrunk to 2 * 1642 = 3284 bytes.
    release("imgPrimo");
    EXPECT_EQ(field("txtNome")->text(), QStringLiteral("Beta"));
    EXPECT_EQ(archive().size(), 2u * 1642);
}

// One button opens a different dialog depending on what the fiscal-code field holds. onModal
// records each modal dialog's object name, caption and the code it was given.
TEST_F(CustomerScreens, FiscalCodeButtonChoosesTheDialogByTheCodesForm) {
    card();
    struct Seen {
        QString name, caption, code;
    };
    std::vector<Seen> seen;
    fakes.dialogs.onModal = [&](QDialog& d) {
        seen.push_back({d.objectName(), d.windowTitle(), d.findChild<QLineEdit*>("txtCodice")->text()});
    };
    auto* button = child<QPushButton>(card(), "cmdCodFisc");
    field("txtCodFisc")->clear();
    // An empty field opens frmCodFisc with no code. Eleven digits, once their surrounding spaces
    // are trimmed, open frmIva with the trimmed code. Letters open frmCodFisc again.
    button->click();
    field("txtCodFisc")->setText(QStringLiteral(" 01234561205 "));
    button->click();
    field("txtCodFisc")->setText(QStringLiteral("rssmra80a01h501u"));
    // The field turns typed lower case into upper case at once, so the dialog receives the
    // upper-cased code.
    EXPECT_EQ(field("txtCodFisc")->text(), QStringLiteral("RSSMRA80A01H501U"));
    button->click();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, QStringLiteral("frmCodFisc"));
    EXPECT_TRUE(seen[0].code.isEmpty());
    EXPECT_EQ(seen[1].name, QStringLiteral("frmIva"));
    EXPECT_EQ(seen[1].caption, QStringLiteral(" Controllo codice fiscale numerico / partita IVA"));
    EXPECT_EQ(seen[1].code, QStringLiteral("01234561205"));
    EXPECT_EQ(seen[2].name, QStringLiteral("frmCodFisc"));
    EXPECT_EQ(seen[2].code, QStringLiteral("RSSMRA80A01H501U"));
}

// A letter typed into the VAT field is dropped and a message is shown; the digits already typed
// stay.
TEST_F(CustomerScreens, VatFieldRefusesTypedLettersAndMailGoesThroughTheShell) {
    card();
    auto* vat = field("txtIva");
    vat->setFocus();
    QTest::keyClicks(vat, "12");
    QTest::keyClick(vat, Qt::Key_X);
    EXPECT_EQ(vat->text(), QStringLiteral("12"));
    EXPECT_EQ(fakes.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: carattere non valido. Indicare il numero "
                                         "di partita IVA digitando solo valori numerici.")});
    // Enter moves on from the VAT field to the card number.
    pressEnter(vat);
    EXPECT_TRUE(field("txtTessera")->hasFocus());
    // The e-mail address is trimmed and handed to the shell as a mailto link.
    field("txtEmail")->setText(QStringLiteral(" mario.rossi@esempio.it "));
    child<QPushButton>(card(), "cmdInvia")->click();
    EXPECT_EQ(fakes.shell.opened, QStringList{QStringLiteral("mailto:mario.rossi@esempio.it")});
}

// Enter moves from field to field. In the notes it goes back to the name and adds no line break to
// the notes.
TEST_F(CustomerScreens, EnterRunsThroughTheFieldsAndTheNotesGoBackToTheName) {
    card();
    field("txtNome")->setFocus();
    pressEnter(field("txtNome"));
    EXPECT_TRUE(field("txtIndirizzo")->hasFocus());
    auto* notes = child<QPlainTextEdit>(card(), "txtTrama");
    notes->setFocus();
    pressEnter(notes);
    EXPECT_TRUE(field("txtNome")->hasFocus());
    EXPECT_TRUE(notes->toPlainText().isEmpty());
}

// The rentals button checks the name first and then the card number, focusing whichever is
// missing. Only when both are present does it ask for the history, with the name trimmed.
TEST_F(CustomerScreens, RentalsButtonValidatesThenPresetsTheHistorySearch) {
    card();
    auto* button = child<QPushButton>(card(), "cmdNoleggio");
    button->click();
    EXPECT_TRUE(field("txtNome")->hasFocus());
    field("txtNome")->setText(QStringLiteral(" Bar Sport "));
    button->click();
    EXPECT_TRUE(field("txtTessera")->hasFocus());
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_TRUE(historyAsked.isEmpty());
    field("txtTessera")->setText(QStringLiteral("A15"));
    button->click();
    EXPECT_EQ(historyAsked, QStringList{QStringLiteral("Bar Sport | A15")});
}

// Export to Word needs a name. The document gets a title built from the trimmed name, no picture
// and 18 label and value rows.
TEST_F(CustomerScreens, CardExportNeedsANameAndSendsTheCardAsShown) {
    card();
    release("imgEsporta");
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        QString::fromUtf8("Per poter esportare la scheda corrente in Microsoft Word è necessario indicare il "
                          "cognome e il nome o la ragione sociale del cliente."));
    EXPECT_TRUE(field("txtNome")->hasFocus());
    EXPECT_TRUE(fakes.office.cards.empty());
    field("txtNome")->setText(QString::fromUtf8(" Città Nicolò "));
    child<QPlainTextEdit>(card(), "txtTrama")->setPlainText(QStringLiteral("uno\ndue"));
    release("lblEsporta");
    ASSERT_EQ(fakes.office.cards.size(), 1u);
    EXPECT_EQ(fakes.office.cards[0].first, QString::fromUtf8("Scheda cliente - Città Nicolò"));
    const CardDocument& doc = fakes.office.cards[0].second;
    EXPECT_EQ(doc.title, "SCHEDA CLIENTE");
    EXPECT_TRUE(doc.picture.empty());
    ASSERT_EQ(doc.rows.size(), 18u);
    // Unlike the archive's single bytes, the exported text is UTF-8 (à as C3 A0), and the notes
    // keep a plain LF line break.
    EXPECT_EQ(doc.rows[0], (std::pair<std::string, std::string>{"Cognome, nome o ragione sociale:",
                                                                "Citt\xC3\xA0 Nicol\xC3\xB2"}));
    EXPECT_EQ(doc.rows[3].first, "Citt\xC3\xA0:");
    EXPECT_EQ(doc.rows[17], (std::pair<std::string, std::string>{"Note:", "uno\ndue"}));
    // A refusal from the office fake produces the generic export error message, which advises
    // installing a word processor.
    fakes.office.refusal = "disco pieno";
    release("lblEsporta");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("Si è verificato un errore imprevisto durante l'esportazione della scheda in "
                                "Microsoft Word.\r\n\r\nAccertarsi che un programma di videoscrittura (ad "
                                "esempio LibreOffice) sia installato sul proprio computer."));
}

// Every command of the card by its key, the focus in a field, the buttons beside the fields too.
TEST_F(CustomerScreens, EveryCommandOfTheCardHasAKey) {
    // The first record carries a fiscal code and an e-mail address, so Ctrl+R, Ctrl+M and Ctrl+W
    // have values to send.
    CustomerRecord first = customer("Rossi Mario", "A1");
    first[CustomerField::CodFisc] = "RSSMRA80A01H501U";
    first[CustomerField::Email] = "mario@esempio.it";
    store({first, customer("Verdi Luisa", "B2")});
    card();
    // Focuses a field before each key, so every shortcut is checked while the focus is in a field
    // rather than on the form.
    const auto press = [this](QKeyCombination key) {
        field("txtCitta")->setFocus();
        QTest::keyClick(field("txtCitta"), key.key(), key.keyboardModifiers());
    };
    // Ctrl+Shift+PageDown acts as Last and Ctrl+Shift+PageUp as First: with two records, the box
    // shows 2 and then 1.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown);
    EXPECT_EQ(box(), QStringLiteral("2"));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp);
    EXPECT_EQ(box(), QStringLiteral("1"));
    for (const QKeyCombination key :
         {Qt::CTRL | Qt::SHIFT | Qt::Key_F, Qt::CTRL | Qt::SHIFT | Qt::Key_I, Qt::CTRL | Qt::Key_P,
          Qt::CTRL | Qt::Key_L, Qt::CTRL | Qt::Key_F, QKeyCombination(Qt::Key_F1)})
        press(key);
    // The six keys open these dialogs in this order, one each.
    EXPECT_EQ(fakes.dialogs.modals, (QStringList{"frmCodFisc", "frmIva", "frmTessera", "frmImminenti",
                                                 "frmAvanzate", "frmHelpForm"}));
    press(Qt::CTRL | Qt::Key_R);
    EXPECT_EQ(historyAsked, QStringList{"Rossi Mario | A1"});
    press(Qt::CTRL | Qt::Key_M);
    EXPECT_EQ(fakes.shell.opened, QStringList{"mailto:mario@esempio.it"});
    press(Qt::CTRL | Qt::Key_W);
    EXPECT_EQ(fakes.office.cards.size(), 1u);
    // Declining keeps the record; the key still has to show a confirmation.
    fakes.dialogs.answers = {false};
    press(Qt::CTRL | Qt::Key_Delete);
    EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::Confirmation);
    // Ctrl+N opens an empty card, so the Ctrl+S that follows fails the name check.
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_TRUE(box().isEmpty());
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(fakes.dialogs.lastText().contains(QString::fromUtf8("indicare il cognome")));
}

// Escape closes the card as Esci does; a card with changes not saved asks first.
TEST_F(CustomerScreens, LeavingAChangedCardAsksFirst) {
    // Escape on a loaded, unchanged card closes it without a question.
    store({customer("Rossi Mario", "A1")});
    card();
    release("imgAvanti");
    QTest::keyClick(field("txtNome"), Qt::Key_Escape);
    EXPECT_FALSE(shown().isVisible());
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    // card() reopens the same object that Escape closed.
    card();
    release("imgNuovo");
    field("txtNome")->setText(QStringLiteral("Verdi Luisa"));
    // Declining the question keeps the changed card open.
    fakes.dialogs.answers = {false};
    QTest::keyClick(field("txtNome"), Qt::Key_Escape);
    EXPECT_TRUE(shown().isVisible());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(
        fakes.dialogs.shown[0].text,
        QStringLiteral(
            "La scheda cliente corrente contiene modifiche non salvate.\r\n\r\nUscire senza salvarle?"));
    field("txtTessera")->setText(QStringLiteral("B2"));
    // After a successful save the card counts as unchanged, so Escape closes it with no question.
    release("imgSalva");
    QTest::keyClick(field("txtNome"), Qt::Key_Escape);
    EXPECT_FALSE(shown().isVisible());
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u); // the question and the saved message
}

// Stores four customers whose names and provinces are chosen to test case, substring and province
// matching.
class CustomerSearch : public CustomerScreens {
protected:
    void SetUp() override {
        CustomerScreens::SetUp();
        store({customer("Rossi Mario", "1", "MI"), customer("Ambrosi Anna", "2", "RM"),
               customer("ROSSI LUCA", "3", "MB"), customer("Bianchi Mario", "4", "MI")});
    }
    // Runs the search, takes each line's first 30 characters, trimmed, as the name, then clicks
    // cmdIndietro before returning.
    QStringList run(TfrmAvanzate& s) {
        child<QPushButton>(s, "cmdTrova")->click();
        QStringList names;
        auto* list = child<ResultList>(s, "lstRecords");
        for (int i = 0; i < list->count(); ++i)
            names << list->lineText(i).left(30).trimmed();
        child<QPushButton>(s, "cmdIndietro")->click();
        return names;
    }
};

// The dialog can be minimised. Empty criteria list all four, ordered with case ignored, so ROSSI
// LUCA comes before Rossi Mario.
TEST_F(CustomerSearch, CriteriaCombineAndBlanksCount) {
    TfrmAvanzate s(fakes.services);
    EXPECT_TRUE(s.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    s.show();
    EXPECT_EQ(run(s),
              (QStringList{"Ambrosi Anna", "Bianchi Mario", "ROSSI LUCA", "Rossi Mario"})); // case ignored
    child<QLineEdit>(s, "txtCognome")->setText(QStringLiteral("rossi"));
    // cboGiorno holds the province. Surname "rossi" and province "mi" match only Rossi Mario,
    // because ROSSI LUCA is MB.
    child<QComboBox>(s, "cboGiorno")->setCurrentText(QStringLiteral("mi"));
    EXPECT_EQ(run(s), QStringList{"Rossi Mario"});
    child<QComboBox>(s, "cboGiorno")->setCurrentText(QString());
    child<QLineEdit>(s, "txtCognome")->setText(QStringLiteral("mario "));
    EXPECT_TRUE(run(s).isEmpty()); // the name ends with the word
    // "ros" is also found inside Ambrosi, so the name is matched anywhere in the text.
    child<QLineEdit>(s, "txtCognome")->setText(QStringLiteral("ros"));
    EXPECT_EQ(run(s), (QStringList{"Ambrosi Anna", "ROSSI LUCA", "Rossi Mario"}));
}

// The twin is appended as record 5 and produces the same list line as record 1, so two lines
// match. Its e-mail shows which one was loaded.
TEST_F(CustomerSearch, DoubleClickLoadsTheLaterEqualCustomerIntoTheCard) {
    CustomerRecord twin = customer("Rossi Mario", "1", "MI");
    twin[CustomerField::Email] = "secondo@esempio.it"; // not part of the line
    store({twin});
    card();
    int listed = 0;
    fakes.dialogs.onModal = [&](QDialog& s) {
        child<QLineEdit>(s, "txtCognome")->setText(QStringLiteral("rossi mario"));
        child<QPushButton>(s, "cmdTrova")->click();
        auto* list = child<ResultList>(s, "lstRecords");
        listed = list->count();
        list->setCurrentRow(0);
        // The double click on row 0 closes the search and loads position 5, the later of the two
        // equal lines.
        emit list->doubleClicked(list->model()->index(0, 0));
        EXPECT_FALSE(s.isVisible());
    };
    release("imgTrova");
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmAvanzate"});
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(box(), QStringLiteral("5"));
    EXPECT_EQ(field("txtEmail")->text(), QStringLiteral("secondo@esempio.it"));
}

// One Return in the completion popup both picks the entry and moves the focus on to txtDettagli.
TEST_F(CustomerSearch, EnterInTheProvinceListChoosesAndMovesOnInOnePress) {
    TfrmAvanzate s(fakes.services);
    showActive(&s);
    auto* province = child<QComboBox>(s, "cboGiorno");
    auto* next = child<QLineEdit>(s, "txtDettagli");
    focusByKeyboard(province);
    // The completions dropped down while typing.
    QTest::keyClicks(province->lineEdit(), "R");
    QAbstractItemView* completions = province->completer()->popup();
    ASSERT_TRUE(completions->isVisible());
    QTest::keyClick(completions, Qt::Key_Down);
    QTest::keyClick(completions, Qt::Key_Return);
    // Lets the events that the Return queued run before the text and focus are checked.
    QApplication::processEvents();
    EXPECT_EQ(province->currentText(), QStringLiteral("RA"));
    EXPECT_TRUE(next->hasFocus());
}

// 2000 more customers plus the four from SetUp make 2004 lines.
TEST_F(CustomerSearch, EveryCustomerTakesItsRoomAtOnceAndAClearedListGivesItBack) {
    for (int i = 0; i < 2000; ++i)
        store({customer("Cliente " + std::to_string(i), std::to_string(i), "MI")});
    // The longest line, every field full, is the width the list makes room for.
    CustomerRecord full = customer(std::string(40, 'N'), std::string(30, '9'), "MI");
    full[CustomerField::Indirizzo] = std::string(40, 'I');
    full[CustomerField::Citta] = std::string(30, 'C');
    full[CustomerField::TelCasa] = std::string(50, '5');
    const std::string fullBytes = full.encode();
    // A record with every listed field full gives the longest line, which must be exactly
    // kCustomerListLineWidth.
    EXPECT_EQ(customerListLine(CustomerView(fullBytes)).size(), kCustomerListLineWidth);

    const LineList all = searchCustomers(folderOf(dir).toStdString(), CustomerCriteria{});
    ASSERT_EQ(all.size(), 2004u);
    // The room asked for once, from the file's count: no doubling left over.
    std::size_t bytes = 0;
    for (const std::string_view line : all)
        bytes += line.size();
    // Capacity is at least the bytes the lines hold and at most 2004 lines at full width plus 16
    // bytes each, so it was reserved once from the count instead of grown by repeated doubling.
    EXPECT_LE(all.capacityBytes(), 2004 * (kCustomerListLineWidth + 16));
    EXPECT_GE(all.capacityBytes(), bytes);

    TfrmAvanzate s(fakes.services);
    s.show();
    child<QPushButton>(s, "cmdTrova")->click();
    auto* list = child<ResultList>(s, "lstRecords");
    ASSERT_EQ(list->count(), 2004);
    // The list on screen holds more than the bare line bytes; after clear() it keeps no more than
    // an empty LineList.
    EXPECT_GT(list->lines().capacityBytes(), bytes);
    list->clear();
    EXPECT_LE(list->lines().capacityBytes(), LineList().capacityBytes());
}

// The picker searches on card number "3", which finds only ROSSI LUCA at position 3.
TEST_F(CustomerSearch, PickerChoosesTheDoubleClickedCustomerAndCloses) {
    TfrmImportaCliente picker(fakes.services);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral(" Importa dati cliente"));
    EXPECT_TRUE(picker.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    picker.show();
    child<QLineEdit>(picker, "txtTipologia")->setText(QStringLiteral("3"));
    child<QPushButton>(picker, "cmdTrova")->click();
    auto* list = child<ResultList>(picker, "lstRecords");
    ASSERT_EQ(list->count(), 1);
    // Nothing is chosen until a line is double-clicked.
    EXPECT_FALSE(picker.chosenCustomer().has_value());
    list->setCurrentRow(0);
    emit list->doubleClicked(list->model()->index(0, 0));
    // The double click accepts the dialog and closes it, and chosenCustomer then holds both the
    // position and the whole record.
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    ASSERT_TRUE(picker.chosenCustomer().has_value());
    EXPECT_EQ(picker.chosenCustomer()->position, 3u);
    EXPECT_EQ(picker.chosenCustomer()->record[CustomerField::Nome], "ROSSI LUCA");
    EXPECT_EQ(picker.chosenCustomer()->record[CustomerField::Tessera], "3");

    // With no line selected, a double click on the blank part of the list closes the picker.
    picker.show();
    child<QPushButton>(picker, "cmdTrova")->click();
    // The dialog is shown again and searched anew; with no row selected, a double click near the
    // bottom of the list, below any line, closes it with nothing chosen.
    list->setCurrentRow(-1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, {20, list->viewport()->height() - 4});
    EXPECT_FALSE(picker.isVisible());
    EXPECT_FALSE(picker.chosenCustomer().has_value());
}

// The field upper-cases typed letters. With 15 characters the check button is disabled and Enter
// shows nothing; the 16th character enables it.
TEST_F(CustomerScreens, FiscalCodeDialogUpperCasesEnablesAndJudges) {
    TfrmCodFisc dialog(fakes.services);
    showActive(&dialog);
    auto* code = child<QLineEdit>(dialog, "txtCodice");
    auto* check = child<QPushButton>(dialog, "cmdCodFisc");
    QTest::keyClicks(code, "rssmra80a01h501");
    EXPECT_EQ(code->text(), QStringLiteral("RSSMRA80A01H501"));
    EXPECT_FALSE(check->isEnabled());
    pressEnter(code);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    QTest::keyClick(code, Qt::Key_U);
    EXPECT_TRUE(check->isEnabled());
    // Enter runs the check on a full code, shows the result and closes the dialog.
    pressEnter(code);
    EXPECT_EQ(fakes.dialogs.texts(), QStringList{QStringLiteral("Codice fiscale CORRETTO.")});
    EXPECT_FALSE(dialog.isVisible());

    TfrmCodFisc wrong(fakes.services);
    // setCode also upper-cases the code and enables the button; a code whose last character does
    // not match is judged wrong.
    wrong.setCode(QStringLiteral("rssmra80a01h501v"));
    EXPECT_TRUE(child<QPushButton>(wrong, "cmdCodFisc")->isEnabled());
    child<QPushButton>(wrong, "cmdCodFisc")->click();
    EXPECT_EQ(fakes.dialogs.lastText(), QStringLiteral("Attenzione: codice fiscale ERRATO."));
}

TEST_F(CustomerScreens, VatDialogMessagesAndALongerNumericCode) {
    // Builds a new dialog for each number and returns the message its check shows.
    const auto verdict = [this](const QString& number) {
        TfrmIva dialog(fakes.services);
        dialog.setCode(number);
        child<QPushButton>(dialog, "cmdPartitaIva")->click();
        return fakes.dialogs.lastText();
    };
    const QString correct = QString::fromUtf8(
        "Il numero di Partita IVA è CORRETTO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
    // Three valid numbers get the same message: only the first ends with an office name, the other
    // two end at the full stop. A letter among the digits makes the number wrong.
    EXPECT_EQ(verdict(QStringLiteral("01234561205")), correct + QStringLiteral("Bologna 2."));
    EXPECT_EQ(verdict(QStringLiteral("01234561106")), correct + QStringLiteral("."));
    EXPECT_EQ(verdict(QStringLiteral("00000000000")), correct + QStringLiteral("."));
    EXPECT_EQ(verdict(QStringLiteral("0123456A205")),
              QString::fromUtf8("Attenzione: il numero di partita IVA è ERRATO."));

    TfrmIva longer(fakes.services);
    // setCode keeps all 13 digits and enables the button; the check then reports the length, not
    // the digits.
    longer.setCode(QStringLiteral("0123456120512"));
    EXPECT_EQ(child<QLineEdit>(longer, "txtCodice")->text(), QStringLiteral("0123456120512"));
    EXPECT_TRUE(child<QPushButton>(longer, "cmdPartitaIva")->isEnabled());
    child<QPushButton>(longer, "cmdPartitaIva")->click();
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));

    TfrmIva typed(fakes.services);
    showActive(&typed);
    // A letter typed into this dialog is rejected with a shorter message than the one from the
    // card's VAT field.
    QTest::keyClick(child<QLineEdit>(typed, "txtCodice"), Qt::Key_A);
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Attenzione: carattere non valido. Digitare solo valori numerici."));
}

TEST_F(CustomerSearch, StampaPrintsTheListedLinesInLandscapeAfterItsConfirmation) {
    TfrmAvanzate s(fakes.services);
    s.show();
    child<QLineEdit>(s, "txtCognome")->setText(QStringLiteral("rossi"));
    child<QPushButton>(s, "cmdTrova")->click();
    // The first Stampa gets false and prints nothing; the second gets true and prints.
    fakes.dialogs.answers = {false, true};
    child<QPushButton>(s, "cmdStampa")->click(); // No: nothing printed
    EXPECT_TRUE(fakes.printing.jobs.empty());
    child<QPushButton>(s, "cmdStampa")->click();
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(fakes.dialogs.shown[1].caption, QStringLiteral("Conferma operazione di stampa"));
    EXPECT_EQ(fakes.dialogs.shown[1].text,
              QStringLiteral("Si vuole stampare il presente elenco di clienti?"));
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    const RecordingCanvas& canvas = fakes.printing.jobs[0].canvas;
    // The canvas records every call in order; the fourth call switches the page to landscape.
    EXPECT_EQ(canvas.calls[3], "landscape");
    const auto texts = canvas.starting("text");
    ASSERT_EQ(texts.size(), 7u); // two rules, the title, two customers, the rule and the footer
    EXPECT_EQ(texts[1], "text 150,334 Elenco clienti");
    EXPECT_EQ(texts[3].substr(0, 25), "text 150,635 ROSSI LUCA  ");
    // The footer is compared whole, including the time it prints.
    EXPECT_EQ(texts[6], "text 150,1053 Stampa eseguita in data 28/02/2009 alle ore 17:42:10");
    // The busy cursor is restored after the job.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(fakes.dialogs.jobs.size(), 1u);
    EXPECT_EQ(fakes.dialogs.jobs[0].what, QStringLiteral("Stampa dell'elenco in corso..."));
    EXPECT_TRUE(fakes.dialogs.jobs[0].stoppable);
    // The progress job was told there are 2 lines and reported both before the footer was drawn.
    EXPECT_EQ(fakes.dialogs.jobs[0].lastDone, 2u); // both lines, then the footer
    EXPECT_EQ(fakes.dialogs.jobs[0].lastTotal, 2u);

    // Annulla while the lines are drawn: the job is abandoned, nothing said.
    fakes.dialogs.stopAt = 2;
    fakes.dialogs.answers = {true};
    child<QPushButton>(s, "cmdStampa")->click();
    EXPECT_EQ(fakes.dialogs.shown.size(), 3u) << fakes.dialogs.lastText().toStdString();
    EXPECT_EQ(fakes.dialogs.jobs.back().reports, 2u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A printer is handed what was drawn even of an abandoned job: no Annulla then.
    fakes.dialogs.stopAt = 0;
    // When the printer cannot abandon a job, the progress job is created without a way to stop it.
    fakes.printing.stoppable = false;
    fakes.dialogs.answers = {true};
    child<QPushButton>(s, "cmdStampa")->click();
    EXPECT_FALSE(fakes.dialogs.jobs.back().stoppable);
}

TEST_F(CustomerSearch, APrinterFailureIsReportedAndNoPrinterWritesAPdfThatIsOpened) {
    TfrmImportaCliente s(fakes.services);
    s.show();
    child<QPushButton>(s, "cmdTrova")->click();
    // A printer refusal is shown as an error report with a full stop added, and the cursor is
    // restored.
    fakes.printing.refusal = "La stampante non risponde";
    child<QPushButton>(s, "cmdStampa")->click();
    EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::ErrorReport);
    EXPECT_EQ(fakes.dialogs.shown.back().text, QStringLiteral("La stampante non risponde."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    fakes.printing.refusal.reset();
    // With no printer, the job is saved as this PDF, which the shell opens and the last message
    // names.
    fakes.printing.savedAs = path(QStringLiteral("Stampe/Elenco clienti del 2009-02-28 17.42.10.pdf"));
    child<QPushButton>(s, "cmdStampa")->click();
    EXPECT_EQ(fakes.shell.opened, QStringList{*fakes.printing.savedAs});
    EXPECT_TRUE(fakes.dialogs.lastText().endsWith(*fakes.printing.savedAs));
}

// The card's name, Cap and card number fill the membership-card dialog, and the first line of its
// letterhead is kept in Tessera.ini.
TEST_F(CustomerScreens, MembershipCardChecksConfirmsPrintsAndKeepsTheLetterhead) {
    card();
    field("txtNome")->setText(QStringLiteral("Rossi Mario"));
    field("txtCap")->setText(QStringLiteral("20121"));
    field("txtTessera")->setText(QStringLiteral("T7"));
    int round = 0;
    fakes.dialogs.onModal = [&](QDialog& d) {
        auto* logo = child<QLineEdit>(d, "txtLogo01");
        auto* nome = child<QLineEdit>(d, "txtNome");
        auto* stampa = child<QPushButton>(d, "cmdStampa");
        if (round++ == 0) {
            EXPECT_EQ(nome->text(), QStringLiteral("Rossi Mario")); // filled from the card
            EXPECT_EQ(child<QLineEdit>(d, "txtCap")->text(), QStringLiteral("20121"));
            EXPECT_TRUE(logo->text().isEmpty()); // no Tessera.ini yet
            showActive(&d);
            nome->clear();
            stampa->click(); // the letterhead is checked first
            EXPECT_EQ(
                fakes.dialogs.lastText(),
                QString::fromUtf8("Attenzione: per stampare la tessera del cliente è necessario compilare il "
                                  "primo campo relativo ai dati della filmeria."));
            EXPECT_TRUE(logo->hasFocus());
            logo->setText(QStringLiteral(" Videoteca Aurora "));
            stampa->click();
            EXPECT_TRUE(nome->hasFocus());
            nome->setText(QStringLiteral("Rossi Mario"));
            stampa->click();
            EXPECT_TRUE(child<QLineEdit>(d, "txtIscrizione")->hasFocus());
            child<QLineEdit>(d, "txtIscrizione")->setText(QStringLiteral("01/02/2009"));
            // Declining the print confirmation leaves the dialog open with nothing printed.
            fakes.dialogs.answers = {false};
            stampa->click(); // No: nothing printed, the screen stays
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(fakes.printing.jobs.empty());
            // Cancelling still writes the edited letterhead, trimmed, to Tessera.ini.
            child<QPushButton>(d, "cmdAnnulla")->click(); // cancelling still keeps the edited letterhead
        } else {
            // On the second round the letterhead comes back from Tessera.ini already trimmed.
            EXPECT_EQ(logo->text(), QStringLiteral("Videoteca Aurora"));
            child<QLineEdit>(d, "txtIscrizione")->setText(QStringLiteral("01/02/2009"));
            stampa->click();
            EXPECT_FALSE(d.isVisible()); // printing closes the screen
        }
    };
    child<QPushButton>(card(), "cmdTessera")->click();
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Conferma operazione di stampa"));
    EXPECT_EQ(fakes.dialogs.shown.back().text, QStringLiteral("Si vuole stampare la tessera del cliente?"));
    std::ifstream ini(path("Tessera.ini").toStdString());
    const std::string saved((std::istreambuf_iterator<char>(ini)), {});
    // The letterhead is saved under the key "Rigo 1", with a CR LF line ending.
    EXPECT_NE(saved.find("Rigo 1=Videoteca Aurora\r\n"), std::string::npos) << saved;

    child<QPushButton>(card(), "cmdTessera")->click();
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    // The job is named after the card number, and the texts sit at fixed canvas positions; the Cap
    // is padded with spaces.
    EXPECT_EQ(fakes.printing.jobs[0].name, QStringLiteral("Tessera T7"));
    const auto texts = fakes.printing.jobs[0].canvas.starting("text");
    EXPECT_EQ(texts[0], "text 300,-100 Videoteca Aurora");
    EXPECT_EQ(texts[1], "text 440,-310 Rossi Mario");
    EXPECT_EQ(texts[3], "text 440,-440 20121    ");
    EXPECT_EQ(fakes.dialogs.modals, (QStringList{"frmTessera", "frmTessera"}));
}

// The export dialog lists every customer in a grid. lblPassate switches it to the e-mail view,
// where only the customer with an e-mail is listed, followed by an empty row.
TEST_F(CustomerScreens, ArchiveExportShowsTheViewsAndSendsTheGridAsShown) {
    CustomerRecord with = customer("Rossi Mario", "00123");
    with[CustomerField::Email] = "rossi@esempio.it";
    store({customer("Alfa", "1"), with, customer("Beta", "2")});
    card();
    fakes.dialogs.onModal = [&](QDialog& d) {
        auto* grid = child<QTableView>(d, "grdRecords");
        EXPECT_EQ(grid->model()->rowCount(), 3); // every customer
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(),
                  QStringLiteral(" Cognome, nome o ragione sociale"));
        EXPECT_EQ(grid->columnWidth(17), 400);
        releaseOn(child<QLabel>(d, "lblPassate")); // e-mail view
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), QString()); // an empty row follows
        // The first Excel export is opened by the desktop, so no message is shown and only the
        // status panel names the file.
        releaseOn(child<QLabel>(d, "lblExcel"));
        // Opened by the desktop's application: the status panel still names the file.
        EXPECT_EQ(child<QLabel>(d, "panInfo")->text(),
                  QString::fromUtf8(" Il file è stato salvato in: /esportazioni/Clienti"));
        releaseOn(child<QLabel>(d, "imgWord"));
        // The remaining exports, in order: one saved but opened by nothing, one refused by the
        // folder, and one refused by the office fake on the Word side. They produce the three
        // messages checked below.
        fakes.office.opens = false;
        releaseOn(child<QLabel>(d, "lblExcel"));
        fakes.office.folderRefusal = QStringLiteral("/negozio/Esportazioni");
        releaseOn(child<QLabel>(d, "lblExcel"));
        fakes.office.folderRefusal.reset();
        fakes.office.refusal = "modulo mancante";
        releaseOn(child<QLabel>(d, "lblWord"));
    };
    releaseOn(child<QLabel>(card(), "lblExcel"));
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmImminenti"});
    // Three sheets are recorded, including the one whose folder refused it.
    ASSERT_EQ(fakes.office.sheets.size(), 3u);
    EXPECT_EQ(fakes.office.sheets[0].first, QStringLiteral("Clienti"));
    const Spreadsheet& sheet = fakes.office.sheets[0].second;
    EXPECT_EQ(sheet.sheetName, "Clienti");
    EXPECT_EQ(sheet.cells.size(), 4u);
    EXPECT_EQ(sheet.cells[1][1], "Rossi Mario");
    // The card number keeps its leading zeros as text, and the empty row becomes a row of 19 empty
    // cells.
    EXPECT_EQ(sheet.cells[1][10], "00123");
    EXPECT_EQ(sheet.cells[2], std::vector<std::string>(19));
    // Columns 2 to 19 are set in bold.
    EXPECT_EQ((std::pair{sheet.boldFirstColumn, sheet.boldLastColumn}), (std::pair{2, 19}));
    ASSERT_EQ(fakes.office.tables.size(), 2u); // the second one refused
    EXPECT_EQ(fakes.office.tables[0].second.rows[0][1], " Cognome, nome o ragione sociale");
    // The table says what it holds, in which view (the e-mail one), and when.
    EXPECT_EQ(fakes.office.tables[0].second.title,
              "Archivio clienti \u2013 E-mail (esportato il 28/02/2009 alle 17:42)");
    ASSERT_EQ(fakes.dialogs.shown.size(), 3u);
    // Saved but opened by nothing: said as it is, never as a failed export.
    EXPECT_EQ(
        fakes.dialogs.shown[0].text,
        QString::fromUtf8("Il file è stato salvato in:\r\n/esportazioni/Clienti\r\n\r\nNessun programma del "
                          "sistema ha aperto il file: accertarsi che un programma per i fogli di calcolo (ad "
                          "esempio LibreOffice) sia installato sul proprio computer."));
    // A folder that cannot be written is named; no advice to install a program.
    EXPECT_TRUE(fakes.dialogs.shown[1].text.startsWith(
        QString::fromUtf8("Si è verificato un errore durante l'esportazione dei dati in Excel.\r\n\r\nNon è "
                          "stato possibile scrivere il file nella cartella:\r\n/negozio/Esportazioni")))
        << fakes.dialogs.shown[1].text.toStdString();
    EXPECT_FALSE(fakes.dialogs.shown[1].text.contains(QStringLiteral("installato")));
    EXPECT_EQ(
        fakes.dialogs.shown[2].text,
        QStringLiteral("Attenzione: il sistema non consente di creare il file di "
                       "Microsoft Word.\n\r\n\rEsportazione dati non riuscita.\r\n\r\nAccertarsi che un "
                       "programma di videoscrittura (ad esempio LibreOffice) sia installato sul proprio "
                       "computer."));
}

// No-break spaces are stored as single A0 bytes and line breaks as CR LF.
TEST_F(CustomerScreens, NotesKeepTheirNoBreakSpacesAndStopAtTheFieldsLastWholeCharacter) {
    store({customer("Alfa", "1")});
    card();
    release("imgPrimo");
    auto* notes = child<QPlainTextEdit>(card(), "txtTrama");
    notes->setPlainText(QString::fromUtf8("\u00A0\u00A0\nx\u00A0y"));
    release("lblSalva");
    EXPECT_EQ(CustomerRecord::decode(archive())[CustomerField::Trama], "\xA0\xA0\r\nx\xA0y");

    // 254 letters, a line break and more: the break would need two bytes where one is left, so
    // the notes stop at the letters (a lone carriage return would be a broken line break).
    notes->setPlainText(QString(254, QLatin1Char('n')) + QStringLiteral("\naltro"));
    // The editor itself drops what does not fit, so the text on screen and the saved notes hold
    // the same 254 letters.
    EXPECT_EQ(notes->toPlainText(), QString(254, QLatin1Char('n')));
    release("lblSalva");
    EXPECT_EQ(CustomerRecord::decode(archive())[CustomerField::Trama], std::string(254, 'n'));
}

} // namespace
} // namespace filmeria::testing
