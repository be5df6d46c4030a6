/*
 * Runs the customer card screen: it builds the fields and the picture commands, shows one record
 * of the customer archive at a time with its position in lblPosizione, and converts the card to
 * and from CP1252 text. Two copies of a record steer saving. loaded_ is the record as last read or
 * stored, handed to rewriteLoaded and deleteLoaded so that a record changed meanwhile is neither
 * overwritten nor removed. shown_ is the card as encoded when it was last shown or saved, and
 * cardUnsaved compares against it. Every archive action opens customerArchive(folder()) afresh
 * rather than keeping one open.
 */
#include "customers/Clienti.h"

#include "core/text_rules.h"
#include "customers/Avanzate.h"
#include "customers/CodFisc.h"
#include "customers/Imminenti.h"
#include "customers/PartitaIVA.h"
#include "customers/Tessera.h"
#include "customers/province_box.h"
#include "customers/province_list.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/HelpForm.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/arrow_strip.h"
#include "screenkit/card_export.h"
#include "screenkit/combo_field.h"
#include "screenkit/controls.h"
#include "screenkit/desktop_outcome.h"
#include "screenkit/enter_keys.h"
#include "screenkit/field_highlight.h"
#include "screenkit/font_on_show.h"
#include "screenkit/key_rules.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/program_formats.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace filmeria {
namespace {

const QString kUnsavedCaption = QStringLiteral("Scheda non salvata");
const QString kLeaveUnsaved = QStringLiteral(
    "La scheda cliente corrente contiene modifiche non salvate.\r\n\r\nUscire senza salvarle?");
const QString kNameRequired = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il "
                                                "cognome e il nome o la ragione sociale del cliente.");
const QString kCardRequired = QString::fromUtf8(
    "Attenzione: per salvare la scheda è necessario indicare il numero di tessera del cliente.");
const QString kSavedChanges =
    QStringLiteral("Le modifiche apportate al cliente corrente sono state salvate in archivio.");
const QString kSavedNew = QString::fromUtf8("Il cliente corrente è stato salvato in archivio.");
const QString kDeleteInvalid = QString::fromUtf8("Attenzione: operazione non valida.\r\n\r\nLa cancellazione "
                                                 "può essere applicata soltanto ad una scheda già "
                                                 "registrata in archivio.");
const QString kVatDigitsOnly = QStringLiteral(
    "Attenzione: carattere non valido. Indicare il numero di partita IVA digitando solo valori numerici.");
const QString kRentalsNeedName = QString::fromUtf8(
    "Attenzione: per visualizzare l'elenco dei noleggi effettuati nell'anno corrente è necessario indicare "
    "cognome, nome o ragione sociale del cliente.");
const QString kRentalsNeedCard = QString::fromUtf8("Attenzione: per visualizzare l'elenco dei noleggi "
                                                   "effettuati nell'anno corrente è necessario indicare il "
                                                   "numero di tessera del cliente.");

// Every caption is 14 pixels high; only the position and width vary.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width) {
    return makeFieldCaption(parent, text, {x, y, width, 14});
}

// Every line field gets the same font and colour arguments, so changing them here changes the look
// of the whole card.
QLineEdit* field(QWidget* parent, const char* name, int maxLength, QRect geometry) {
    return makeEditField(parent, QLatin1String(name), maxLength, geometry, style::verdana(8, true),
                         style::kMoneyGreen);
}

QPushButton* sideButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    QPushButton* b = makeButton(parent, QLatin1String(name), text, geometry);
    // Without focus, Tab and Enter pass over these buttons; buildCommands gives each one a key
    // instead.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

std::size_t positionOf(const QLabel* box) {
    // Empty or non-numeric text gives 0, because toULongLong returns 0 when it cannot convert.
    return box->text().trimmed().toULongLong();
}

// The memo holds line feeds; the archive keeps Windows line breaks.
std::string notesForArchive(const QString& memo) {
    // The memo is copied before replace, which edits in place. For example, "a\nb" becomes
    // "a\r\nb", four bytes in the archive instead of three.
    return toCp1252(QString(memo).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

} // namespace

// buildFields must run before buildCommands, which binds keys and status texts to the side buttons
// that buildFields creates.
TfrmClienti::TfrmClienti(Services& services, TfrmHelpForm& help, RentalHistory showRentalHistory)
    : CardScreen(services, QStringLiteral(" Filmeria Pro - Archivio clienti"))
    , help_(help)
    , showRentalHistory_(std::move(showRentalHistory)) {
    setObjectName("frmClienti");
    buildFields();
    buildCommands();
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(grpContainer),
                          static_cast<QWidget*>(grpControlli), static_cast<QWidget*>(grpProdotto),
                          static_cast<QWidget*>(grpPrezzo), static_cast<QWidget*>(grpNote)})
        buttons_->addResetArea(area);
}

void TfrmClienti::buildFields() {
    grpProdotto = new QGroupBox(grpContainer);
    grpProdotto->setObjectName("grpProdotto");
    grpProdotto->setGeometry(8, 4, 604, 262);
    QWidget* g = grpProdotto;
    caption(g, QStringLiteral("Cognome e nome o ragione sociale"), 10, 10, 300);
    // Each field's length limit is the fieldCapacity of its CustomerField, so the card and the
    // record stay tied to the same sizes.
    txtNome = field(g, "txtNome", fieldCapacity(CustomerField::Nome), {10, 24, 584, 24});
    // Only the name field gets maroon text; the palette is copied from the field, so only the text
    // colour changes.
    QPalette maroon = txtNome->palette();
    maroon.setColor(QPalette::Text, QColor(128, 0, 0));
    txtNome->setPalette(maroon);

    caption(g, QStringLiteral("Indirizzo"), 10, 54, 200);
    txtIndirizzo = field(g, "txtIndirizzo", fieldCapacity(CustomerField::Indirizzo), {10, 68, 300, 24});
    caption(g, QStringLiteral("CAP"), 318, 54, 60);
    txtCap = field(g, "txtCap", fieldCapacity(CustomerField::Cap), {318, 68, 70, 24});
    caption(g, QString::fromUtf8("Città"), 396, 54, 120);
    txtCitta = field(g, "txtCitta", fieldCapacity(CustomerField::Citta), {396, 68, 130, 24});
    caption(g, QStringLiteral("Prov."), 534, 54, 60);
    // The province is a combo box rather than a QLineEdit, so lineFields leaves it out and it is
    // read and written on its own.
    txtProv = makeProvinceBox(g, {534, 68, 60, 24}, ProvinceCompletion::Inline);

    caption(g, QStringLiteral("Data di nascita"), 10, 98, 110);
    txtDataNasc = field(g, "txtDataNasc", fieldCapacity(CustomerField::DataNasc), {10, 112, 100, 24});
    caption(g, QStringLiteral("Luogo di nascita"), 118, 98, 160);
    txtLuogoNasc = field(g, "txtLuogoNasc", fieldCapacity(CustomerField::LuogoNasc), {118, 112, 200, 24});
    caption(g, QStringLiteral("Codice fiscale"), 326, 98, 160);
    txtCodFisc = field(g, "txtCodFisc", fieldCapacity(CustomerField::CodFisc), {326, 112, 214, 24});
    // The fiscal code is kept in upper case as it is typed.
    keepUpperCase(txtCodFisc);
    cmdCodFisc = sideButton(g, "cmdCodFisc", QStringLiteral("OK"), {546, 112, 48, 24});

    caption(g, QStringLiteral("Partita IVA"), 10, 142, 110);
    txtIva = field(g, "txtIva", fieldCapacity(CustomerField::Iva), {10, 156, 130, 24});
    cmdIva = sideButton(g, "cmdIva", QStringLiteral("OK"), {146, 156, 48, 24});
    caption(g, QStringLiteral("Tessera n."), 204, 142, 110);
    txtTessera = field(g, "txtTessera", fieldCapacity(CustomerField::Tessera), {204, 156, 200, 24});
    caption(g, QStringLiteral("Data iscrizione"), 412, 142, 110);
    txtIscrizione = field(g, "txtIscrizione", fieldCapacity(CustomerField::Iscrizione), {412, 156, 100, 24});

    caption(g, QStringLiteral("Genere cinematografico preferito"), 10, 186, 300);
    txtNoleggio = field(g, "txtNoleggio", fieldCapacity(CustomerField::Noleggio), {10, 200, 584, 24});
    cmdTessera = sideButton(g, "cmdTessera", QStringLiteral("Stampa tessera"), {10, 230, 150, 26});
    cmdNoleggio =
        sideButton(g, "cmdNoleggio", QStringLiteral("Visualizza noleggi anno corrente"), {168, 230, 260, 26});
    cmdStorico = sideButton(g, "cmdStorico", QStringLiteral("Storico cliente"), {436, 230, 158, 26});

    grpPrezzo = new QGroupBox(grpContainer);
    grpPrezzo->setObjectName("grpPrezzo");
    grpPrezzo->setGeometry(8, 270, 604, 108);
    QWidget* p = grpPrezzo;
    caption(p, QStringLiteral("Tel. casa"), 10, 10, 140);
    txtTelCasa = field(p, "txtTelCasa", fieldCapacity(CustomerField::TelCasa), {10, 24, 140, 24});
    caption(p, QStringLiteral("Tel. ufficio"), 156, 10, 140);
    txtTelUff = field(p, "txtTelUff", fieldCapacity(CustomerField::TelUff), {156, 24, 140, 24});
    caption(p, QStringLiteral("Tel. cellulare"), 302, 10, 140);
    txtTelCel = field(p, "txtTelCel", fieldCapacity(CustomerField::TelCel), {302, 24, 140, 24});
    caption(p, QStringLiteral("Fax"), 448, 10, 140);
    txtFax = field(p, "txtFax", fieldCapacity(CustomerField::Fax), {448, 24, 146, 24});
    caption(p, QStringLiteral("E-mail"), 10, 54, 140);
    txtEmail = field(p, "txtEmail", fieldCapacity(CustomerField::Email), {10, 68, 500, 24});
    cmdInvia = sideButton(p, "cmdInvia", QStringLiteral("Invia"), {518, 68, 76, 24});

    grpNote = new QGroupBox(QStringLiteral(" Note: "), grpContainer);
    grpNote->setObjectName("grpNote");
    style::setTextColour(grpNote, style::kNavy);
    grpNote->setGeometry(8, 382, 604, 126);
    txtTrama = new QPlainTextEdit(grpNote);
    txtTrama->setObjectName("txtTrama");
    setFontOnShow(txtTrama, style::verdana(8, true));
    txtTrama->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTrama->setTabChangesFocus(true);
    txtTrama->setGeometry(10, 20, 584, 98);
    acceptOnlyCp1252(txtTrama);
    highlightOnFocus(txtTrama, style::kMoneyGreen);
    // The notes field holds 255 bytes in the archive, line breaks counting two.
    connect(txtTrama, &QPlainTextEdit::textChanged, this, [this] {
        // The limit is checked on the archive form, so each line break counts two bytes. For
        // example, 250 characters with 10 line feeds become 260 bytes, over 255, and characters
        // are chopped from the end until the text fits. Chopping a line feed removes two bytes.
        const QString text = memoText(txtTrama);
        if (notesForArchive(text).size() <= static_cast<std::size_t>(fieldCapacity(CustomerField::Trama)))
            return;
        QString kept = text;
        while (notesForArchive(kept).size() > static_cast<std::size_t>(fieldCapacity(CustomerField::Trama)))
            kept.chop(1);
        // setPlainText fires textChanged again, but the text now fits and the handler returns at
        // once; the cursor is moved to the end because setPlainText resets it.
        txtTrama->setPlainText(kept);
        txtTrama->moveCursor(QTextCursor::End);
    });

    // txtNome closes the list as well as opening it, so the chain leads from the last field back
    // to the first.
    chainOnEnter({txtNome, txtIndirizzo, txtCap, txtCitta, txtProv, txtDataNasc, txtLuogoNasc, txtCodFisc,
                  txtIva, txtTessera, txtIscrizione, txtNoleggio, txtTelCasa, txtTelUff, txtTelCel, txtFax,
                  txtEmail, txtTrama, txtNome});
    // The VAT field takes digits only; kVatDigitsOnly is the message shown for any other typed
    // character.
    acceptTypedDigitsOnly(txtIva, services_.dialogs, this, kVatDigitsOnly,
                          [this] { txtTessera->setFocus(); });

    // Each side button runs its handler through onClick with the screen's dialogs, so every
    // handler is routed the same way.
    const auto click = [this](QPushButton* b, void (TfrmClienti::*handler)()) {
        onClick(b, services_.dialogs, [this, handler] { (this->*handler)(); });
    };
    click(cmdCodFisc, &TfrmClienti::checkFiscalCode);
    click(cmdIva, &TfrmClienti::checkVatNumber);
    click(cmdInvia, &TfrmClienti::sendMail);
    click(cmdTessera, &TfrmClienti::printMembershipCard);
    click(cmdNoleggio, &TfrmClienti::showRentals);
    click(cmdStorico, &TfrmClienti::showCustomerHistory);
}

void TfrmClienti::buildCommands() {
    grpControlli = new QGroupBox(grpContainer);
    grpControlli->setObjectName("grpControlli");
    grpControlli->setGeometry(620, 4, 151, 396);
    // Each entry holds object names, label, picture, status text, action and shortcut; Esci has no
    // shortcut.
    const std::vector<PictureCommand> commands = {
        {"imgNuovo", "lblNuovo", "Nuovo", ":/pictures/cmd_nuovo.png",
         " Prepara la schermata ad accogliere una nuova scheda.", [this] { newCard(); },
         Qt::CTRL | Qt::Key_N},
        {"imgSalva", "lblSalva", "Salva", ":/pictures/cmd_salva.png",
         " Salva in archivio i dati relativi alla scheda corrente oppure aggiorna la scheda esistente.",
         [this] { save(); }, Qt::CTRL | Qt::Key_S},
        {"imgTrova", "lblTrova", "Cerca", ":/pictures/cmd_trova.png", " Cerca una scheda in archivio.",
         [this] { search(); }, Qt::CTRL | Qt::Key_F},
        {"imgEsporta", "lblEsporta", "Esporta scheda", ":/pictures/cmd_word.png",
         " Esporta la scheda corrente in un file di Microsoft Word.", [this] { exportCard(); },
         Qt::CTRL | Qt::Key_W},
        {"imgExcel", "lblExcel", "Esporta archivio", ":/pictures/cmd_excel.png",
         " Esporta l'archivio corrente in un foglio di Microsoft Excel.",
         [this] {
             // The export screen is built anew for each click and shown modally through the
             // dialogs service.
             TfrmImminenti exportScreen(services_, help_);
             services_.dialogs.exec(exportScreen);
         },
         Qt::CTRL | Qt::Key_L},
        {"imgElimina", "lblElimina", "Elimina", ":/pictures/cmd_elimina.png",
         " Elimina dall'archivio la scheda corrente.", [this] { deleteCard(); }, Qt::CTRL | Qt::Key_Delete},
        {"imgGuida", "lblGuida", "Guida", ":/pictures/icon_guida.png", " Visualizza la guida in linea.",
         [this] { help_.showTopic(HelpTopicId::Clienti); }, QKeySequence(Qt::Key_F1)},
        {"imgEsci", "lblEsci", "Esci", ":/pictures/icon_esci.png",
         " Esce dalla schermata di lavoro corrente.", [this] { close(); }},
    };
    addPictureCommands(*buttons_, grpControlli, commands, [](int i) {
        // The i-th command sits 47 pixels below the one before it. For example, i = 7 (Esci, the
        // eighth) gives an icon at y 341 and a label at 349, inside the 396-pixel group; a ninth
        // command would need a taller group or a smaller step.
        const int y = 12 + i * 47;
        return std::pair{QRect(10, y, 32, 32), QRect(48, y + 8, 100, 18)};
    });
    // The buttons beside the fields take no focus, so Tab and Enter run through the fields
    // alone: the keyboard reaches them by their keys.
    const std::pair<QPushButton*, QKeyCombination> sideKeys[] = {
        {cmdCodFisc, Qt::CTRL | Qt::SHIFT | Qt::Key_F},
        {cmdIva, Qt::CTRL | Qt::SHIFT | Qt::Key_I},
        {cmdTessera, Qt::CTRL | Qt::Key_P},
        {cmdNoleggio, Qt::CTRL | Qt::Key_R},
        {cmdStorico, Qt::CTRL | Qt::Key_H},
        {cmdInvia, Qt::CTRL | Qt::Key_M}};
    for (const auto& side : sideKeys) {
        QPushButton* button = side.first;
        // The key calls click(), so the keyboard runs the same onClick path as the mouse, message
        // handling included.
        buttons_->addKey(button, QKeySequence(side.second), [button] { button->click(); });
    }
    buttons_->addStatusText(cmdCodFisc, QStringLiteral(" Controlla codice fiscale."));
    buttons_->addStatusText(cmdIva, QStringLiteral(" Controlla partita IVA."));
    buttons_->addStatusText(cmdInvia, QStringLiteral(" Invia messaggio e-mail."));
    buttons_->addStatusText(cmdStorico,
                            QStringLiteral(" Tutte le schede del cliente, in tutti gli anni (Ctrl+H)."));

    // The strip gets four arrow rectangles and the rectangle of the position label it returns.
    // Each arrow step goes to navigate.
    lblPosizione = addArrowStrip(
        *buttons_, grpContainer,
        {{QRect(624, 410, 24, 24), QRect(650, 410, 24, 24), QRect(720, 410, 24, 24), QRect(746, 410, 24, 24)},
         QRect(676, 410, 42, 24),
         9,
         style::kWhite},
        [this](NavigationStep step) { navigate(step); });
}

std::string TfrmClienti::folder() const {
    // The folder is read from services_ on every call, so each archive action uses the current
    // one.
    return services_.folder.toStdString();
}

void TfrmClienti::archiveMessage() {
    services_.dialogs.information(this, kArchiveAccessMessage);
}

std::vector<std::pair<CustomerField, QLineEdit*>> TfrmClienti::lineFields() const {
    // recordFromCard, showCustomer and clearCard all go through this list. A new line field has to
    // be added here, or it would be neither saved, shown nor cleared.
    return {{CustomerField::Nome, txtNome},         {CustomerField::Indirizzo, txtIndirizzo},
            {CustomerField::Cap, txtCap},           {CustomerField::Citta, txtCitta},
            {CustomerField::DataNasc, txtDataNasc}, {CustomerField::LuogoNasc, txtLuogoNasc},
            {CustomerField::CodFisc, txtCodFisc},   {CustomerField::Iva, txtIva},
            {CustomerField::Tessera, txtTessera},   {CustomerField::Iscrizione, txtIscrizione},
            {CustomerField::Noleggio, txtNoleggio}, {CustomerField::TelCasa, txtTelCasa},
            {CustomerField::TelUff, txtTelUff},     {CustomerField::TelCel, txtTelCel},
            {CustomerField::Fax, txtFax},           {CustomerField::Email, txtEmail}};
}

CustomerRecord TfrmClienti::recordFromCard() const {
    CustomerRecord r;
    for (const auto& [f, edit] : lineFields())
        r[f] = toCp1252(edit->text());
    r[CustomerField::Prov] = toCp1252(txtProv->currentText());
    // The notes are stored with Windows line breaks, matching the 255-byte limit applied while
    // typing.
    r[CustomerField::Trama] = notesForArchive(memoText(txtTrama));
    return r;
}

void TfrmClienti::showCustomer(const CustomerRecord& r, std::size_t position) {
    for (const auto& [f, edit] : lineFields())
        edit->setText(fromCp1252(r[f]));
    txtProv->setCurrentText(fromCp1252(r[CustomerField::Prov]));
    txtTrama->setPlainText(displayText(fromCp1252(r[CustomerField::Trama])));
    lblPosizione->setText(QString::number(position));
    // loaded_ keeps the archive's copy, which save and deleteCard hand back so that a change made
    // meanwhile is caught.
    loaded_ = r;
    cardShown();
}

void TfrmClienti::cardShown() {
    // The baseline goes through encode and decode, so a difference the archive would drop anyway
    // does not count as an unsaved change.
    shown_ = CustomerRecord::decode(recordFromCard().encode());
}

bool TfrmClienti::cardUnsaved() const {
    // The card is rebuilt and encoded on every call; there is no dirty flag to keep in step.
    return CustomerRecord::decode(recordFromCard().encode()) != shown_;
}

bool TfrmClienti::mayClose() {
    // The question is asked only when the card differs from its baseline; otherwise closing goes
    // ahead.
    return !cardUnsaved() || services_.dialogs.confirm(this, kUnsavedCaption, kLeaveUnsaved);
}

void TfrmClienti::reloadAt(std::size_t position) {
    const CustomerArchive archive = customerArchive(folder());
    // Positions start at 1. A position past the end, for example 5 in an archive now holding 4,
    // clears the card instead of reading.
    if (position >= 1 && position <= archive.count())
        showCustomer(archive.readAt(position), position);
    else
        clearCard();
}

void TfrmClienti::clearCard() {
    for (const auto& [f, edit] : lineFields())
        edit->clear();
    // Both calls are needed so that neither a selected province nor typed text remains.
    txtProv->setCurrentIndex(-1);
    txtProv->clearEditText();
    txtTrama->clear();
    lblPosizione->clear();
    // Without loaded_, the next save appends a new record rather than rewriting one.
    loaded_.reset();
    cardShown();
}

void TfrmClienti::newCard() {
    clearCard();
    txtNome->setFocus();
}

void TfrmClienti::save() {
    // The check runs on the bytes storedBytes gives, the form the archive would receive, not on
    // the raw field text.
    if (storedBytes(txtNome->text()).empty()) {
        services_.dialogs.information(this, kNameRequired);
        txtNome->setFocus();
        return;
    }
    if (storedBytes(txtTessera->text()).empty()) {
        services_.dialogs.information(this, kCardRequired);
        txtTessera->setFocus();
        return;
    }
    try {
        const CustomerArchive archive = customerArchive(folder());
        const CustomerRecord record = recordFromCard();
        // What the archive will hold, as the next save compares it.
        const CustomerRecord stored = CustomerRecord::decode(record.encode());
        // A rewrite needs both a shown position and the archive's copy; any other card is appended
        // as new.
        if (!lblPosizione->text().trimmed().isEmpty() && loaded_) {
            const std::size_t position = positionOf(lblPosizione);
            // An empty result means the archive refused the rewrite against loaded_, which leads
            // to the changed-meanwhile question; otherwise the position returned is shown.
            if (const auto written = archive.rewriteLoaded(position, *loaded_, record)) {
                lblPosizione->setText(QString::number(*written));
                // loaded_ takes the decoded form, so the next rewriteLoaded compares against what
                // the archive holds rather than the raw card.
                loaded_ = stored;
                cardShown();
                services_.dialogs.information(this, kSavedChanges);
            } else if (services_.dialogs.confirm(this, kChangedMeanwhileCaption, kSaveAsNewQuestion)) {
                // If the user agrees, the card is added as a new record and the one at the old
                // position is left as it is.
                lblPosizione->setText(QString::number(archive.append(record)));
                loaded_ = stored;
                cardShown();
                services_.dialogs.information(this, kSavedNew);
            } else {
                // If the user declines, the edits are dropped and the card shows what the archive
                // now holds at that position, or is cleared if that position is gone.
                reloadAt(position);
            }
        } else {
            lblPosizione->setText(QString::number(archive.append(record)));
            loaded_ = stored;
            cardShown();
            services_.dialogs.information(this, kSavedNew);
        }
    } catch (const ArchiveError&) {
        // On any archive failure the card and its baseline stay as they were, so the edits still
        // count as unsaved.
        archiveMessage();
    }
}

void TfrmClienti::navigate(NavigationStep step) {
    // followArrow gets a fresh archive and shows the record it reaches through showCustomer, which
    // resets both loaded_ and the baseline.
    followArrow(
        step, lblPosizione, customerArchive(folder()), services_.dialogs, this,
        [this](const CustomerRecord& record, std::size_t position) { showCustomer(record, position); });
}

void TfrmClienti::deleteCard() {
    // Only a card with a shown position has a record to delete.
    if (lblPosizione->text().trimmed().isEmpty()) {
        services_.dialogs.information(this, kDeleteInvalid);
        return;
    }
    if (!services_.dialogs.confirm(this, QStringLiteral("Conferma cancellazione scadenza"),
                                   QStringLiteral("Si vuole proprio eliminare la scheda corrente?")))
        return;
    try {
        const std::size_t position = positionOf(lblPosizione);
        // Deletion is refused when there is no archive copy or the record no longer matches it;
        // the card then reloads to show the archive's current state.
        if (!loaded_ || !customerArchive(folder()).deleteLoaded(position, *loaded_)) {
            services_.dialogs.information(this, kNotDeletedMeanwhile);
            reloadAt(position);
            return;
        }
    } catch (const ArchiveError&) {
        archiveMessage();
        return;
    }
    // Clearing after a deletion also drops loaded_, so a following save appends rather than
    // rewriting a removed position.
    clearCard();
    txtNome->setFocus();
}

void TfrmClienti::search() {
    TfrmAvanzate searchScreen(services_);
    if (services_.dialogs.exec(searchScreen) != QDialog::Accepted)
        return;
    // The card is filled only when the search was accepted and a customer was chosen.
    if (const auto& chosen = searchScreen.chosenCustomer())
        showCustomer(chosen->record, chosen->position);
}

void TfrmClienti::exportCard() {
    // Exporting needs only the name; the card number may be empty.
    if (storedBytes(txtNome->text()).empty()) {
        services_.dialogs.information(
            this, QString::fromUtf8(
                      "Per poter esportare la scheda corrente in Microsoft Word è necessario indicare il "
                      "cognome e il nome o la ragione sociale del cliente."));
        txtNome->setFocus();
        return;
    }
    CardDocument card;
    card.title = "SCHEDA CLIENTE";
    const std::pair<const char*, QString> rows[] = {
        {"Cognome, nome o ragione sociale:", txtNome->text()},
        {"Indirizzo:", txtIndirizzo->text()},
        {"CAP:", txtCap->text()},
        {"Città:", txtCitta->text()},
        {"Provincia:", txtProv->currentText()},
        {"Data di nascita:", txtDataNasc->text()},
        {"Luogo di nascita:", txtLuogoNasc->text()},
        {"Codice fiscale:", txtCodFisc->text()},
        {"Partita IVA:", txtIva->text()},
        {"Tessera numero:", txtTessera->text()},
        {"Data iscrizione:", txtIscrizione->text()},
        {"Genere cinematografico preferito:", txtNoleggio->text()},
        {"Tel. casa:", txtTelCasa->text()},
        {"Tel. ufficio:", txtTelUff->text()},
        {"Tel. cellulare:", txtTelCel->text()},
        {"Fax:", txtFax->text()},
        {"E-mail:", txtEmail->text()},
        {"Note:", memoText(txtTrama)}};
    for (const auto& [label, value] : rows)
        card.rows.emplace_back(label, cardValue(value));
    // The document title uses the name with surrounding spaces removed.
    exportCardDocument(services_, this, panInfo,
                       QStringLiteral("Scheda cliente - ") + txtNome->text().trimmed(), card);
}

void TfrmClienti::checkFiscalCode() {
    const QString code = fromCp1252(storedBytes(txtCodFisc->text()));
    // A code made only of digits is checked in the VAT dialog with the numeric fiscal-code
    // wording. For example, "12345678901" goes to TfrmIva, while an empty code goes to
    // TfrmCodFisc, because digitsOnly requires at least one character.
    const bool digitsOnly = !code.isEmpty() && std::all_of(code.begin(), code.end(),
                                                           [](QChar c) { return c >= '0' && c <= '9'; });
    if (digitsOnly) {
        TfrmIva dialog(services_);
        dialog.useNumericFiscalCodeWording();
        dialog.setCode(code);
        services_.dialogs.exec(dialog);
        return;
    }
    TfrmCodFisc dialog(services_);
    dialog.setCode(code);
    services_.dialogs.exec(dialog);
}

void TfrmClienti::checkVatNumber() {
    TfrmIva dialog(services_);
    dialog.setCode(fromCp1252(storedBytes(txtIva->text())));
    services_.dialogs.exec(dialog);
}

void TfrmClienti::sendMail() {
    // An empty address still opens the bare "mailto:" link.
    openMailAddress(services_, this, QStringLiteral("mailto:") + fromCp1252(storedBytes(txtEmail->text())));
}

void TfrmClienti::printMembershipCard() {
    // The card is printed from the fields as they are on screen, unsaved edits included, not from
    // the archive.
    MembershipCard customer;
    customer.name = toCp1252(txtNome->text());
    customer.address = toCp1252(txtIndirizzo->text());
    customer.postalCode = toCp1252(txtCap->text());
    customer.town = toCp1252(txtCitta->text());
    customer.province = toCp1252(txtProv->currentText());
    customer.card = toCp1252(txtTessera->text());
    customer.enrolment = toCp1252(txtIscrizione->text());
    TfrmTessera card(services_, customer);
    services_.dialogs.exec(card);
}

void TfrmClienti::showRentals() {
    const std::string name = storedBytes(txtNome->text());
    const std::string card = storedBytes(txtTessera->text());
    if (name.empty()) {
        services_.dialogs.information(this, kRentalsNeedName);
        txtNome->setFocus();
        return;
    }
    if (card.empty()) {
        services_.dialogs.information(this, kRentalsNeedCard);
        txtTessera->setFocus();
        return;
    }
    // Nothing happens when no rental-history callback was given to the constructor.
    if (showRentalHistory_)
        showRentalHistory_(fromCp1252(name), fromCp1252(card));
}

void TfrmClienti::showCustomerHistory() {
    const std::string card = storedBytes(txtTessera->text());
    if (card.empty()) {
        services_.dialogs.information(this, kRentalsNeedCard);
        txtTessera->setFocus();
        return;
    }
    // Only the card number is required. The name is passed as typed, while the card goes through
    // storedBytes and CP1252 first.
    if (showCustomerHistory_)
        showCustomerHistory_(fromCp1252(card), txtNome->text());
}

} // namespace filmeria
