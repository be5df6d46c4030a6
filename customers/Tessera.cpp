/*
 * A dialog for printing a customer's membership card, holding three letterhead lines above the
 * customer's name, address, card number and enrolment date. The constructor sizes and centres the
 * dialog and, when asked, builds the controls and fills them from the given MembershipCard. Each
 * time the dialog is shown, the letterhead lines are read from the archive folder. Stampa checks
 * the required fields, asks for confirmation, prints a MembershipCard taken from the screen and
 * accepts the dialog. Closing the dialog in any way goes through done, which writes the letterhead
 * lines back to the folder.
 */
#include "customers/Tessera.h"

#include "core/text_rules.h"
#include "customers/customer_file.h"
#include "customers/province_box.h"
#include "customers/province_list.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "reports/letterhead.h"
#include "reports/list_printout.h"
#include "screenkit/action_guard.h"
#include "screenkit/combo_field.h"
#include "screenkit/controls.h"
#include "screenkit/enter_keys.h"
#include "screenkit/field_highlight.h"
#include "screenkit/letterhead_fields.h"
#include "screenkit/print_job.h"
#include "screenkit/screen_style.h"
#include "screenkit/window_placement.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace filmeria {
namespace {

// The order must match `required` in fieldsComplete: first letterhead line, name, card number,
// enrolment date. The message at index i belongs to the field at index i.
const char* const kMissing[] = {
    "Attenzione: per stampare la tessera del cliente è necessario compilare il primo campo relativo ai dati "
    "della filmeria.",
    "Attenzione: per stampare la tessera del cliente è necessario compilare il campo Cognome e nome o "
    "ragione "
    "sociale.",
    "Attenzione: per stampare la tessera del cliente è necessario compilare il campo Numero Tessera.",
    "Attenzione: per stampare la tessera del cliente è necessario compilare il campo Data iscrizione."};

// Every editable field on the card uses the same bold Verdana 8 font and the same colour, so only
// the name, length limit and place vary.
QLineEdit* cardField(QWidget* parent, const char* name, int maxLength, QRect geometry) {
    return makeEditField(parent, QLatin1String(name), maxLength, geometry, style::verdana(8, true),
                         style::kMoneyGreen);
}

QLabel* caption(QWidget* parent, const QString& text, QRect geometry, bool italic = false) {
    return makeFieldCaption(parent, text, geometry, italic);
}

} // namespace

// When `made` is not AtConstruction, no controls are built here, yet showEvent, done and print all
// use the fields. makeControlsFor must therefore run before the dialog is shown.
TfrmTessera::TfrmTessera(Services& services, const MembershipCard& customer, ControlsMade made)
    : services_(services) {
    setObjectName("frmTessera");
    setUpDialog(this, QStringLiteral(" Tessera cliente"), {560, 396}, style::kWhite);
    centreOnDesktop(this);
    if (made == ControlsMade::AtConstruction) {
        makeControlsFor(customer);
        controlsWereMade();
    }
}

void TfrmTessera::makeControlsFor(const MembershipCard& customer) {
    grpLogo = new QGroupBox(this);
    grpLogo->setObjectName("grpLogo");
    grpLogo->setGeometry(8, 4, 544, 112);
    style::setBackground(grpLogo, style::kWhite);
    imgFilmeria = makePicture(grpLogo, QStringLiteral("imgFilmeria"),
                              QStringLiteral(":/pictures/reel_small.png"), {10, 10, 82, 93});
    txtLogo01 = cardField(grpLogo, "txtLogo01", 50, {104, 14, 428, 24});
    txtLogo02 = cardField(grpLogo, "txtLogo02", 50, {104, 44, 428, 24});
    txtLogo03 = cardField(grpLogo, "txtLogo03", 50, {104, 74, 428, 24});

    grpFoto = new QGroupBox(this);
    grpFoto->setObjectName("grpFoto");
    grpFoto->setGeometry(8, 124, 112, 144);
    // The three caption rows stand 18 px apart, at y = 44, 62 and 80, centred in the photograph
    // box.
    for (int i = 0; i < 3; ++i) {
        const char* words[] = {"Foto", "formato", "tessera"};
        QLabel* l = caption(grpFoto, QLatin1String(words[i]), {10, 44 + i * 18, 92, 18}, true);
        l->setAlignment(Qt::AlignCenter);
    }

    grpContainer = new QGroupBox(this);
    grpContainer->setObjectName("grpContainer");
    grpContainer->setGeometry(128, 124, 424, 222);
    QWidget* g = grpContainer;
    caption(g, QStringLiteral("Cognome e nome o ragione sociale"), {10, 8, 300, 14});
    txtNome = cardField(g, "txtNome", fieldCapacity(CustomerField::Nome), {10, 22, 404, 24});
    caption(g, QStringLiteral("Indirizzo"), {10, 52, 200, 14});
    txtIndirizzo = cardField(g, "txtIndirizzo", fieldCapacity(CustomerField::Indirizzo), {10, 66, 404, 24});
    caption(g, QStringLiteral("CAP"), {10, 96, 60, 14});
    txtCap = cardField(g, "txtCap", fieldCapacity(CustomerField::Cap), {10, 110, 70, 24});
    caption(g, QString::fromUtf8("Città"), {88, 96, 200, 14});
    txtCitta = cardField(g, "txtCitta", fieldCapacity(CustomerField::Citta), {88, 110, 250, 24});
    caption(g, QStringLiteral("Prov."), {346, 96, 60, 14});
    // The province is a combo box with popup completion, so it is set and read through currentText
    // rather than text.
    txtProv = makeProvinceBox(g, {346, 110, 68, 24}, ProvinceCompletion::Popup);
    caption(g, QStringLiteral("Tessera n."), {10, 140, 200, 14});
    txtTessera = cardField(g, "txtTessera", fieldCapacity(CustomerField::Tessera), {10, 154, 250, 24});
    caption(g, QStringLiteral("Data iscrizione"), {268, 140, 140, 14});
    txtIscrizione =
        cardField(g, "txtIscrizione", fieldCapacity(CustomerField::Iscrizione), {268, 154, 146, 24});

    cmdAnnulla =
        makeButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), {336, 354, 100, 32});
    cmdStampa = makeButton(this, QStringLiteral("cmdStampa"), QStringLiteral("Stampa"), {452, 354, 100, 32});
    // The buttons take focus only from a click, so the Enter chain and keyboard focus stay among
    // the fields.
    cmdAnnulla->setFocusPolicy(Qt::ClickFocus);
    cmdStampa->setFocusPolicy(Qt::ClickFocus);
    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral(":/pictures/print_reel.png"),
                          {0, 0, 195, 212});
    imgLogo->hide();

    // The record's texts are Windows-1252 bytes and are converted for display. cardFromScreen
    // converts them back the same way.
    txtNome->setText(fromCp1252(customer.name));
    txtIndirizzo->setText(fromCp1252(customer.address));
    txtCap->setText(fromCp1252(customer.postalCode));
    txtCitta->setText(fromCp1252(customer.town));
    txtProv->setCurrentText(fromCp1252(customer.province));
    txtTessera->setText(fromCp1252(customer.card));
    txtIscrizione->setText(fromCp1252(customer.enrolment));

    // Enter moves through the fields in screen order. The final txtLogo01 makes the enrolment date
    // wrap back to the first letterhead line.
    chainOnEnter({txtLogo01, txtLogo02, txtLogo03, txtNome, txtIndirizzo, txtCap, txtCitta, txtProv,
                  txtTessera, txtIscrizione, txtLogo01});
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    onClick(cmdStampa, services_.dialogs, [this] { print(); });
}

void TfrmTessera::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base showEvent runs first, then the stored letterhead fills the three lines on every
    // show, so edits made in another screen appear here. Focus goes to the first required field.
    showLetterhead({txtLogo01, txtLogo02, txtLogo03}, readLetterhead(services_.folder.toStdString()));
    txtLogo01->setFocus();
}

// The base class closes the dialog first, then the letterhead is saved, whether the dialog was
// accepted or rejected.
void TfrmTessera::done(int result) {
    QDialog::done(result);
    if (!grpLogo)
        return; // never shown: no lines were read, so none are written back
    // However the screen closes, the letterhead lines are kept for the next card and slip.
    runGuarded(services_.dialogs, this, [this] {
        writeLetterhead(services_.folder.toStdString(), letterheadIn({txtLogo01, txtLogo02, txtLogo03}));
    });
}

// The fields are checked in the order of kMissing, and the check stops at the first empty one. For
// example, with both name and card number empty, only the name message appears and the name gets
// focus.
bool TfrmTessera::fieldsComplete() {
    QLineEdit* required[] = {txtLogo01, txtNome, txtTessera, txtIscrizione};
    for (int i = 0; i < 4; ++i) {
        if (storedBytes(required[i]->text()).empty()) {
            services_.dialogs.information(this, QString::fromUtf8(kMissing[i]));
            required[i]->setFocus();
            return false;
        }
    }
    return true;
}

// The initialisers follow the member order of MembershipCard: letterhead, name, address, postal
// code, town, province, card, enrolment.
MembershipCard TfrmTessera::cardFromScreen() const {
    return {letterheadIn({txtLogo01, txtLogo02, txtLogo03}),
            toCp1252(txtNome->text()),
            toCp1252(txtIndirizzo->text()),
            toCp1252(txtCap->text()),
            toCp1252(txtCitta->text()),
            toCp1252(txtProv->currentText()),
            toCp1252(txtTessera->text()),
            toCp1252(txtIscrizione->text())};
}

// Nothing prints unless all four required fields are filled and the user confirms. The job title
// is "Tessera " followed by the trimmed card number, so " 0042 " gives "Tessera 0042". accept then
// closes the dialog, and done saves the letterhead.
void TfrmTessera::print() {
    if (!fieldsComplete())
        return;
    if (!services_.dialogs.confirm(this, QString::fromUtf8(kPrintConfirmCaption),
                                   QStringLiteral("Si vuole stampare la tessera del cliente?")))
        return;
    const MembershipCard card = cardFromScreen();
    runPrintJob(services_, this, QStringLiteral("Tessera ") + fromCp1252(trimmed(card.card)),
                [&](PrintCanvas& canvas) { printMembershipCard(canvas, card); });
    accept();
}

} // namespace filmeria
