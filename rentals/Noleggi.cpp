/*
 * The rental-slip work screen. The clerk first picks a year in a small panel, then edits one slip
 * of that year's file: a header, film rows split over two panels (rows 1 to 5, then the rest) and
 * a total. Every archive action builds its RentalArchive through archive() from the folder and the
 * typed year, and each slip read is shown through loadSlip. loadSlip records the slip's position
 * in lblPosizione and the record as read in loaded_, which save and delete hand back to the
 * archive. shown_ is a snapshot of the screen taken after each load, clear or save, and
 * slipUnsaved compares against it. Date pickers and the letterhead, print and export screens are
 * modal dialogs made for each use.
 */
#include "rentals/Noleggi.h"

#include "history/customer_glance.h"

#include "core/dates.h"
#include "core/text_rules.h"
#include "films/ImportaFilm.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "rentals/Azienda.h"
#include "rentals/Calendario.h"
#include "rentals/CercaNoleggio.h"
#include "rentals/ExpNoleggi.h"
#include "rentals/StampaNoleggio.h"
#include "rentals/amounts.h"
#include "rentals/slip_controls.h"
#include "rentals/slip_rows.h"
#include "screenkit/HelpForm.h"
#include "screenkit/action_guard.h"
#include "screenkit/amount_fields.h"
#include "screenkit/archive_message.h"
#include "screenkit/arrow_strip.h"
#include "screenkit/controls.h"
#include "screenkit/enter_keys.h"
#include "screenkit/field_highlight.h"
#include "screenkit/font_on_show.h"
#include "screenkit/lazy_picture.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/program_formats.h"
#include "screenkit/screen_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace filmeria {
namespace {

// Window title while no year is open; openYear replaces it with one ending in the year.
const QString kCaption = QStringLiteral(" Filmeria Pro - Gestione noleggi");
const QString kYearDigitsOnly =
    QStringLiteral("Attenzione: indicare un anno solare utilizzando solo caratteri numerici.");
const QString kSavedChanges =
    QStringLiteral("Le modifiche apportate alla scheda noleggio corrente sono state salvate in archivio.");
const QString kSavedNew = QString::fromUtf8("La scheda noleggio corrente è stata salvata in archivio.");
// Added when the proposed number was taken meanwhile: %1 the proposed number, %2 the saved one.
const char* const kRenumbered =
    "Il numero %1 risultava già assegnato ad un'altra scheda dell'archivio: la scheda "
    "è stata salvata con il numero %2.";
// Shown when Elimina is used while the position box is empty, that is for a slip never saved or
// loaded.
const QString kDeleteInvalid = QString::fromUtf8("Attenzione: operazione non valida.\r\n\r\nLa cancellazione "
                                                 "può essere applicata soltanto ad una scheda già "
                                                 "registrata in archivio.");
const QString kDeleteQuestion = QStringLiteral("Si vuole proprio eliminare la scheda corrente?");
const QString kDeleteCaption = QStringLiteral("Conferma cancellazione scheda noleggio");

// The four required fields, in order, with the messages of Save and of Stampa.
const char* const kSaveMessages[4] = {
    "Attenzione: per salvare i dati in archivio è necessario indicare il numero progressivo della scheda "
    "noleggio.\r\n\r\nPer usufruire della numerazione automatica, fare clic su Nuovo prima di inserire una "
    "nuova "
    "scheda.",
    "Attenzione: per salvare i dati in archivio è necessario indicare il cliente intestatario della scheda "
    "noleggio.",
    "Attenzione: per salvare la scheda è necessario indicare il numero di tessera del cliente.",
    "Attenzione: per salvare i dati in archivio è necessario indicare la data di emissione della scheda "
    "noleggio."};
// Same order as kSaveMessages: entry i belongs to required field i in requiredFieldsPresent
// (number, customer, card, date).
const char* const kPrintMessages[4] = {
    "Attenzione: per stampare i dati è necessario indicare il numero progressivo della scheda "
    "noleggio.\r\n\r\n"
    "Per usufruire della numerazione automatica, fare clic su Nuovo prima di inserire una nuova scheda.",
    "Attenzione: per stampare i dati è necessario indicare il cliente intestatario della scheda noleggio.",
    "Attenzione: per stampare la scheda è necessario indicare il numero di tessera del cliente.",
    "Attenzione: per stampare i dati è necessario indicare la data di emissione della scheda noleggio."};

// Asked before a slip not saved is left.
const QString kUnsavedCaption = QStringLiteral("Scheda non salvata");
// The question mayClose asks before the screen closes on a slip with changes.
const char* const kLeaveUnsaved =
    "La scheda noleggio corrente contiene modifiche non salvate.\r\n\r\nUscire senza salvarle?";

const QColor& kSlipBackground = slip::kBackground;
using slip::edit;
using slip::iconButton;
using slip::label;
using slip::two;

// Reads the 1-based archive position from the position box. toULongLong gives 0 for empty or
// non-numeric text, e.g. " 12 " gives 12 and "" gives 0, which reloadAt treats as out of range.
std::size_t positionOf(const QLabel* box) {
    return box->text().trimmed().toULongLong();
}

} // namespace

// Builds every part up front in a fixed order. The picture-button set comes first, because the
// year panel, the header, the rows and the command column all register with it. The slip panel is
// made before its parts. The constructor ends in year choice, so the slip stays hidden until a
// year is opened.
TfrmNoleggi::TfrmNoleggi(Services& services, TfrmHelpForm& help, ScreenRef<TfrmImportaFilm> filmPicker,
                         ScreenRef<TfrmCercaNoleggio> slipSearch)
    : WorkScreen(kCaption, QStringLiteral(":/pictures/tile72.png"), QSize(779, 536))
    , services_(services)
    , help_(help)
    , filmPicker_(std::move(filmPicker))
    , slipSearch_(std::move(slipSearch)) {
    setObjectName("frmNoleggi");
    useProgramFormats();
    style::setBackground(grpContainer, kSlipBackground);

    // Yellow, not red, while hovered: red on the navy labels reads at 4.0:1, yellow at 14.9:1.
    buttons_ = new PictureButtons(this, services_.dialogs, nullptr, style::kWhite, style::kYellow);
    // Needs buttons_ already made, since it registers Guida and Esci with it.
    buildYearPanel();

    // The slip panel covers the whole container and stays hidden until openYear shows it.
    panScheda = new QWidget(grpContainer);
    panScheda->setObjectName("panScheda");
    panScheda->setGeometry(0, 0, 779, 536);
    buildHeader(panScheda);
    // Comes after buildHeader because its tab chains begin with the header fields and end at
    // txtTotale.
    buildRows();
    // Creates shpControlli and lblPosizione, which the reset areas below and prepareYearChoice
    // rely on.
    buildCommandColumn(panScheda);
    addCounterKeys();

    // The customer line sits under the slip, outside its container, where the window has room.
    cmdSintesi = new QPushButton(this);
    cmdSintesi->setObjectName("cmdSintesi");
    cmdSintesi->setFlat(true);
    // Takes no focus, so a click on it does not pull the cursor out of the field being typed.
    cmdSintesi->setFocusPolicy(Qt::NoFocus);
    cmdSintesi->setCursor(Qt::PointingHandCursor);
    cmdSintesi->setFont(style::verdana(9, true));
    cmdSintesi->setStyleSheet(
        QStringLiteral(
            "QPushButton { text-align: left; padding-left: 8px; border: none; background-color: %1; "
            "color: %2; }")
            .arg(kSlipBackground.name(), style::kWhite.name()));
    cmdSintesi->setToolTip(QStringLiteral(" Storico del cliente (F7) "));
    // Starts hidden; prepareYearChoice hides it again whenever the year panel comes back.
    cmdSintesi->hide();
    onClick(cmdSintesi, services_.dialogs, [this] { openCustomerHistory(); });

    // Hidden holder of the year file path set by openYear; newSlip, loadSlip and save copy it into
    // slipYearFile_ to tie the slip to that file.
    lblFile = new QLabel(this);
    lblFile->setObjectName("lblFile");
    lblFile->hide();

    // The window and every panel the picture buttons sit on are each registered as a reset area.
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(grpContainer),
                          static_cast<QWidget*>(panScheda), static_cast<QWidget*>(shpControlli),
                          static_cast<QWidget*>(grpRicevuta), static_cast<QWidget*>(grpRicevuta02)})
        buttons_->addResetArea(area);

    // Last, because it hides grpRicevuta and cmdSintesi, which exist only after buildRows and the
    // customer button are made.
    prepareYearChoice();
}

// Defined here, where SlipRows is a complete type, which the std::unique_ptr in rows_ needs in
// order to destroy it.
TfrmNoleggi::~TfrmNoleggi() = default;

// The year panel: a four-digit year field, an Apri button enabled only once four digits are typed,
// and Guida and Esci pictures.
void TfrmNoleggi::buildYearPanel() {
    grpAnno = new QGroupBox(grpContainer);
    grpAnno->setObjectName("grpAnno");
    grpAnno->setGeometry(170, 130, 440, 250);
    style::setBackground(grpAnno, kSlipBackground);
    lblSelezione =
        label(grpAnno, "lblSelezione", QStringLiteral("Selezione anno solare."), {20, 16, 400, 34}, 18, true);
    grpSelezione = new QGroupBox(
        QStringLiteral(" Indicare un anno solare utilizzando 4 cifre e premere Apri: "), grpAnno);
    grpSelezione->setObjectName("grpSelezione");
    setFontOnShow(grpSelezione, style::verdana(8));
    style::setTextColour(grpSelezione, style::kWhite);
    grpSelezione->setGeometry(20, 64, 400, 96);
    txtAnno =
        edit(grpSelezione, "txtAnno", 4, {90, 32, 120, 44}, style::kMoneyGreen, style::verdana(22, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    // The pattern allows 0 to 4 digits, so the field can be emptied while editing but never holds
    // more than four characters.
    txtAnno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), txtAnno));
    // Watched so eventFilter can open the year on Enter and give a message for keys the validator
    // would only drop.
    txtAnno->installEventFilter(this);
    cmdApri = new QPushButton(QStringLiteral("Apri"), grpSelezione);
    cmdApri->setObjectName("cmdApri");
    cmdApri->setGeometry(226, 36, 90, 36);
    // Starts disabled. The textChanged lambda enables it at size > 3, which with the validator
    // means exactly four digits: "123" leaves it off and "1234" turns it on.
    cmdApri->setEnabled(false);
    cmdApri->setAutoDefault(false);
    connect(txtAnno, &QLineEdit::textChanged, this,
            [this] { cmdApri->setEnabled(txtAnno->text().size() > 3); });
    onClick(cmdApri, services_.dialogs, [this] { openYear(); });

    imgGuida = makePicture(grpAnno, "imgGuida", ":/pictures/icon_guida.png", {340, 196, 32, 32}, " Guida ");
    imgEsci = makePicture(grpAnno, "imgEsci", ":/pictures/icon_esci.png", {388, 196, 32, 32}, " Esci ");
    buttons_->add(imgGuida, nullptr, {}, [this] { help_.showTopic(HelpTopicId::Noleggi); });
    buttons_->add(imgEsci, nullptr, {}, [this] { close(); });
}

// Header fields at the top of the slip and footer controls at its foot, all on the slip panel.
// Each field's length comes from fieldCapacity for its SlipField, the same fields that slipFields
// maps to record indices.
void TfrmNoleggi::buildHeader(QWidget* slip) {
    const QFont bold = style::verdana(9, true);
    lblNumScheda = label(slip, "lblNumScheda", QStringLiteral("Scheda noleggio n."), {12, 14, 128, 18});
    txtNumScheda = edit(slip, "txtNumScheda", fieldCapacity(SlipField::NumScheda), {140, 10, 84, 24},
                        style::kMoneyGreen, bold);
    lblCliente = label(slip, "lblCliente", QStringLiteral("del cliente"), {236, 14, 72, 18});
    txtCliente = edit(slip, "txtCliente", fieldCapacity(SlipField::Cliente), {310, 10, 300, 24},
                      style::kMoneyGreen, bold);
    imgImportaCliente = makePicture(slip, "imgImportaCliente", ":/pictures/import_cliente.png",
                                    {618, 10, 24, 24}, " Importa dati cliente ");
    lblTessera = label(slip, "lblTessera", QStringLiteral("Tessera n."), {12, 46, 80, 18});
    txtTessera = edit(slip, "txtTessera", fieldCapacity(SlipField::Tessera), {140, 42, 200, 24},
                      style::kMoneyGreen, bold);
    lblData = label(slip, "lblData", QStringLiteral("Data:"), {356, 46, 40, 18});
    txtData =
        edit(slip, "txtData", fieldCapacity(SlipField::Data), {398, 42, 100, 24}, style::kMoneyGreen, bold);
    makeDateField(txtData);
    // Watched for F4. eventFilter takes the picker tag from the object name, so "txtData" gives
    // "Data", which dateFieldForTag maps back to this field.
    txtData->installEventFilter(this);
    cmdData =
        iconButton(slip, "cmdData", ":/pictures/icon_calendario.png", {500, 42, 26, 24}, " Importa data ");
    // Uses the same "Data" tag as F4, so button and key open the same picker.
    onClick(cmdData, services_.dialogs, [this] { pickDate("Data"); });
    buttons_->add(imgImportaCliente, nullptr, {}, [this] { pickCustomer(); });

    // Footer.
    cmdAvanti = new QPushButton(QStringLiteral("Film 6-10  >>"), slip);
    cmdAvanti->setObjectName("cmdAvanti");
    cmdAvanti->setToolTip(QStringLiteral(" Avanti "));
    // cmdAvanti and cmdIndietro share one rectangle, and showPanel always shows exactly one of
    // them.
    cmdAvanti->setGeometry(12, 496, 110, 28);
    cmdIndietro = new QPushButton(QStringLiteral("<<  Film 1-5"), slip);
    cmdIndietro->setObjectName("cmdIndietro");
    cmdIndietro->setToolTip(QStringLiteral(" Indietro "));
    cmdIndietro->setGeometry(12, 496, 110, 28);
    connect(cmdAvanti, &QPushButton::clicked, this, [this] { showPanel(2); });
    connect(cmdIndietro, &QPushButton::clicked, this, [this] { showPanel(1); });
    chkSaldato = new QCheckBox(QStringLiteral(" Saldato "), slip);
    chkSaldato->setObjectName("chkSaldato");
    chkSaldato->setFont(style::verdana(9, true));
    style::setTextColour(chkSaldato, style::kWhite);
    chkSaldato->setGeometry(220, 498, 100, 24);
    cmdTotale = new QPushButton(QStringLiteral("Calcola totale"), slip);
    cmdTotale->setObjectName("cmdTotale");
    cmdTotale->setGeometry(352, 496, 120, 28);
    onClick(cmdTotale, services_.dialogs, [this] { calculateTotal(); });
    auto* euro = label(slip, "lblValuta", QString::fromUtf8("Totale €"), {480, 501, 66, 18}, 9, true);
    euro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotale = edit(slip, "txtTotale", fieldCapacity(SlipField::Totale), {550, 496, 96, 28},
                     style::kMoneyGreen, style::verdana(11, true));
    txtTotale->setAlignment(Qt::AlignRight);
    // Starts at "0,00". clearSlip and requiredFieldsPresent set the same text when the field is
    // empty or reset.
    txtTotale->setText(QStringLiteral("0,00"));
    makeAmountField(txtTotale, AmountKind::TotalMoney, services_.dialogs, this);
}

// SlipRows receives three callbacks into this screen: the date picker by tag, the row calculation
// by row number k, and the film picker by row number k.
void TfrmNoleggi::buildRows() {
    rows_ = std::make_unique<SlipRows>(panScheda, this, services_, *buttons_,
                                       SlipRowActions{[this](const QString& tag) { pickDate(tag); },
                                                      [this](int k) { calculateRow(k); },
                                                      [this](int k) { pickFilm(k); }});
    grpRicevuta = rows_->panel(1);
    grpRicevuta02 = rows_->panel(2);

    // Tab and Enter run row by row: code, title, rental date, return date, price, days, amount.
    std::vector<QWidget*> first{txtNumScheda, txtCliente, txtTessera};
    std::vector<QWidget*> second;
    // Rows 1 to 5 extend the header chain and later rows start a second one. For example, row 6's
    // code field is the first widget of the second chain.
    for (int k = 1; k <= kSlipRows; ++k) {
        const SlipRow& r = rows_->row(k);
        auto& chain = k <= 5 ? first : second;
        for (QWidget* w : {static_cast<QWidget*>(r.txtCodice), static_cast<QWidget*>(r.txtTitolo),
                           static_cast<QWidget*>(r.txtPrestito), static_cast<QWidget*>(r.txtRiconsegna),
                           static_cast<QWidget*>(r.txtPrezzoDie), static_cast<QWidget*>(r.txtTotGiorni),
                           static_cast<QWidget*>(r.txtPrezzoTot)})
            chain.push_back(w);
    }
    // Both chains end at the total, so Tab from the last row of either panel reaches it.
    first.push_back(txtTotale);
    second.push_back(txtTotale);
    for (const auto* chain : {&first, &second}) {
        // The bound i + 1 < size, unlike size() - 1 on an unsigned size, cannot wrap on an empty
        // chain. Each step links one widget to the next.
        for (std::size_t i = 0; i + 1 < chain->size(); ++i)
            QWidget::setTabOrder((*chain)[i], (*chain)[i + 1]);
        chainOnEnter(*chain);
    }
    // A barcode scanner types a code and Enter: a code or a card number looks its film or
    // customer up; an empty field moves along the chain as before.
    for (int k = 1; k <= kSlipRows; ++k) {
        const SlipRow& r = rows_->row(k);
        // r is captured by value, a copy of the row's widget pointers, together with k, so each
        // code field acts on its own row. An empty field moves on to the title, while any stored
        // text is looked up through scanFilm.
        onEnter(r.txtCodice, services_.dialogs, [this, k, r] {
            if (storedBytes(r.txtCodice->text()).empty())
                focusByKeyboard(r.txtTitolo);
            else
                scanFilm(k);
        });
    }
    // An empty card field moves on to row 1's code field, while a typed card number goes to
    // scanCard.
    onEnter(txtTessera, services_.dialogs, [this] {
        if (storedBytes(txtTessera->text()).empty())
            focusByKeyboard(rows_->row(1).txtCodice);
        else
            scanCard();
    });
}

// The green command strip on the right: eight picture commands stacked one above the other, then
// the arrow strip and position box at its foot.
void TfrmNoleggi::buildCommandColumn(QWidget* slip) {
    shpControlli = new QFrame(slip);
    shpControlli->setObjectName("shpControlli");
    style::setBackground(shpControlli, style::kMoneyGreen);
    shpControlli->setGeometry(650, 6, 122, 524);

    // Besides their pictures, Esporta and Elimina answer Ctrl+L and Ctrl+Delete.
    const std::vector<PictureCommand> commands = {
        {"imgNuovo", "lblNuovo", "Nuovo", ":/pictures/cmd_nuovo.png", "", [this] { newSlip(); }},
        {"imgSalva", "lblSalva", "Salva", ":/pictures/cmd_salva.png", "", [this] { save(); }},
        {"imgTrova", "lblTrova", "Cerca", ":/pictures/cmd_trova.png", "", [this] { search(); }},
        {"imgStampa", "lblStampa", "Stampa", ":/pictures/cmd_stampa.png", "", [this] { print(); }},
        {"imgExcel", "lblExcel", "Esporta", ":/pictures/cmd_excel.png", "", [this] { exportArchive(); },
         Qt::CTRL | Qt::Key_L},
        {"imgElimina", "lblElimina", "Elimina", ":/pictures/cmd_elimina.png", "", [this] { deleteSlip(); },
         Qt::CTRL | Qt::Key_Delete},
        {"imgAzienda", "lblAzienda", "Azienda", ":/pictures/cmd_azienda.png", "",
         [this] { editLetterhead(); }},
        {"imgEsci02", "lblEsci", "Esci", ":/pictures/icon_esci.png", "", [this] { close(); }},
    };
    for (const auto& [image, label] : addPictureCommands(*buttons_, shpControlli, commands, [](int i) {
             // Command i sits at y = 8 + 56 i, with its label 34 below the icon's top. For
             // example, i = 7 (Esci) puts the icon at 400 and the label at 434 to 450, just above
             // the arrows at 458.
             const int y = 8 + i * 56;
             return std::pair{QRect(45, y, 32, 32), QRect(21, y + 34, 80, 16)};
         })) {
        label->setAlignment(Qt::AlignCenter);
        style::setBackground(label, style::kNavy); // white labels stay readable on the light strip
    }

    // lblPosizione holds the 1-based position of the slip shown in the year file. It is empty for
    // a slip not yet saved, which deleteSlip and showEvent test for.
    lblPosizione = addArrowStrip(
        *buttons_, shpControlli,
        {{QRect(5, 458, 26, 26), QRect(33, 458, 26, 26), QRect(61, 458, 26, 26), QRect(89, 458, 26, 26)},
         QRect(11, 490, 100, 28),
         11,
         style::kMoneyGreen},
        [this](NavigationStep step) { navigate(step); });
}

// Back to year choice: the slip panel, its first row panel and the customer line are hidden, the
// year panel is shown and the plain caption is restored.
void TfrmNoleggi::prepareYearChoice() {
    cmdSintesi->hide();
    grpAnno->setVisible(true);
    grpRicevuta->setVisible(false);
    panScheda->setVisible(false);
    setWindowTitle(kCaption);
}

void TfrmNoleggi::showEvent(QShowEvent* event) {
    WorkScreen::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore after minimising. Only
    // shows the program asks for refresh the date, the year and the summaries.
    if (event->spontaneous())
        return;
    // The year files are summed up in the background while the clerk picks the year, so the
    // first card scanned gets its line at once.
    warmGlances();
    const QDate today = services_.clock.today();
    // A saved slip keeps its own issue date.
    if (lblPosizione->text().trimmed().isEmpty())
        txtData->setText(today.toString(kDateFormat));
    // The year field always starts on the current year, so Apri is ready at once.
    txtAnno->setText(today.toString(QStringLiteral("yyyy")));
}

bool TfrmNoleggi::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here. Every other event, and any key the cases below leave
    // alone, goes to WorkScreen.
    if (event->type() != QEvent::KeyPress)
        return WorkScreen::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtAnno) {
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter opens the year only with four digits. With fewer, Enter counts as a character
        // below and brings up the digits-only message instead.
        if (enter && txtAnno->text().size() == 4) {
            runGuarded(services_.dialogs, this, [this] { openYear(); });
            return true;
        }
        const QString text = key->text();
        // A key counts as a character when it types text at or above U+0020, so arrows and Tab,
        // which type nothing or a control code, pass through. Backspace and single digits also
        // pass and reach the field.
        const bool character = enter || (!text.isEmpty() && text.at(0).unicode() >= 0x20);
        if (!character || key->key() == Qt::Key_Backspace || (text.size() == 1 && text.at(0).isDigit()))
            return false;
        services_.dialogs.information(this, kYearDigitsOnly);
        return true;
    }
    // F4 in a date field opens its picker, so dates can be chosen from the keyboard.
    if (key->key() == Qt::Key_F4) {
        const QString name = watched->objectName();
        // The tag is the name after "txt", so "txtData" gives "Data". A name with no date field
        // behind it makes pickDate return without opening a picker. F4 is consumed in every case.
        if (name.startsWith(QLatin1String("txt")))
            runGuarded(services_.dialogs, this, [&] { pickDate(name.mid(3)); });
        return true;
    }
    return WorkScreen::eventFilter(watched, event);
}

QString TfrmNoleggi::yearText() const {
    return txtAnno->text().trimmed();
}

std::string TfrmNoleggi::folder() const {
    return services_.folder.toStdString();
}

void TfrmNoleggi::archiveMessage() {
    services_.dialogs.information(this, kArchiveAccessMessage);
}

// Opens the typed year: records its file path, shows the first panel of the slip with the cursor
// on row 1's code, and takes a new snapshot.
void TfrmNoleggi::openYear() {
    const QString file = QString::fromStdString(yearFilePath(folder(), toCp1252(txtAnno->text())));
    lblFile->setText(file);
    // An empty slipYearFile_ means the slip on screen was never tied to a year file, as after
    // clearSlip, so it is kept as typed in any year.
    if (!slipYearFile_.isEmpty() && slipYearFile_ != file) {
        // The slip on screen belongs to another year: here it is a new slip, numbered anew, so
        // that Salva appends it and never rewrites an unrelated slip of this year.
        lblPosizione->clear();
        txtNumScheda->clear();
        proposedNumber_.clear();
        loaded_.reset();
    }
    slipYearFile_ = file;
    setWindowTitle(QStringLiteral(" Filmeria Pro - Gestione noleggi anno ") + yearText());
    panScheda->setVisible(true);
    grpRicevuta->setVisible(true);
    grpAnno->setVisible(false);
    grpRicevuta02->setVisible(false);
    cmdAvanti->setVisible(true);
    cmdIndietro->setVisible(false);
    rows_->row(1).txtCodice->setFocus();
    // The fields as they now stand become the baseline, so leaving right after opening asks
    // nothing.
    slipShown();
    warmGlances();
    showGlance();
}

// Panel 1 holds rows 1 to 5 and panel 2 the rest. Focus goes to the first code field of the panel
// shown, row 1 or row 6.
void TfrmNoleggi::showPanel(int panel) {
    grpRicevuta->setVisible(panel == 1);
    grpRicevuta02->setVisible(panel == 2);
    cmdAvanti->setVisible(panel == 1);
    cmdIndietro->setVisible(panel == 2);
    rows_->row(panel == 1 ? 1 : 6).txtCodice->setFocus();
}

// Empties the slip. The header goes back to defaults (today's date, total "0,00", not paid) and
// every row field is cleared. The position, proposed number, year-file tie and loaded record are
// dropped, so the next Salva appends.
void TfrmNoleggi::clearSlip() {
    showPanel(1);
    chkSaldato->setChecked(false);
    txtNumScheda->clear();
    txtCliente->clear();
    txtTessera->clear();
    txtData->setText(services_.clock.today().toString(kDateFormat));
    txtTotale->setText(QStringLiteral("0,00"));
    for (const auto& [index, edit] : slipFields()) {
        // Keeps the header fields just set above and clears only the fields from row 1's code on.
        if (index >= fieldIndex(RowField::Codice, 1))
            edit->clear();
    }
    lblPosizione->clear();
    proposedNumber_.clear();
    slipYearFile_.clear();
    loaded_.reset();
    rows_->row(1).txtCodice->setFocus();
    slipShown();
    showGlance();
}

void TfrmNoleggi::newSlip() {
    clearSlip();
    try {
        // NextSlipNumber reads the open year's archive. The number is kept in proposedNumber_ so
        // that save can report when another slip took it in the meantime.
        proposedNumber_ = NextSlipNumber(archive());
        txtNumScheda->setText(QString::fromStdString(proposedNumber_));
        // Ties the new slip to the open year file, so openYear keeps it unless a different year is
        // opened.
        slipYearFile_ = lblFile->text();
    } catch (const ArchiveError&) {
        // Numbering is a convenience: without it the operator types the number.
    }
    // The proposed number is part of the baseline, so an untouched new slip does not count as
    // unsaved.
    slipShown();
}

// Checks number, customer, card and date in that order and stops at the first empty one, showing
// messages[i] and focusing that field. messages must hold four entries in this order. An empty
// total is filled with "0,00" instead of being refused.
bool TfrmNoleggi::requiredFieldsPresent(const char* const messages[4]) {
    QLineEdit* required[4] = {txtNumScheda, txtCliente, txtTessera, txtData};
    for (int i = 0; i < 4; ++i) {
        if (storedBytes(required[i]->text()).empty()) {
            services_.dialogs.information(this, QString::fromUtf8(messages[i]));
            required[i]->setFocus();
            return false;
        }
    }
    if (storedBytes(txtTotale->text()).empty())
        txtTotale->setText(QStringLiteral("0,00"));
    return true;
}

// Pairs each slip field with its index in RentalRecord::values: five header fields, then seven per
// row for rows 1 to kSlipRows. recordFromScreen, loadSlip and clearSlip all walk this one list.
// Saldato is not in it and is handled on its own.
std::vector<std::pair<std::size_t, QLineEdit*>> TfrmNoleggi::slipFields() const {
    std::vector<std::pair<std::size_t, QLineEdit*>> fields = {
        {fieldIndex(SlipField::NumScheda), txtNumScheda},
        {fieldIndex(SlipField::Cliente), txtCliente},
        {fieldIndex(SlipField::Tessera), txtTessera},
        {fieldIndex(SlipField::Data), txtData},
        {fieldIndex(SlipField::Totale), txtTotale}};
    for (int k = 1; k <= kSlipRows; ++k) {
        const SlipRow& r = rows_->row(k);
        fields.insert(fields.end(), {{fieldIndex(RowField::Codice, k), r.txtCodice},
                                     {fieldIndex(RowField::Titolo, k), r.txtTitolo},
                                     {fieldIndex(RowField::Prestito, k), r.txtPrestito},
                                     {fieldIndex(RowField::Riconsegna, k), r.txtRiconsegna},
                                     {fieldIndex(RowField::PrezzoDie, k), r.txtPrezzoDie},
                                     {fieldIndex(RowField::TotGiorni, k), r.txtTotGiorni},
                                     {fieldIndex(RowField::PrezzoTot, k), r.txtPrezzoTot}});
    }
    return fields;
}

RentalRecord TfrmNoleggi::recordFromScreen() const {
    RentalRecord r;
    for (const auto& [index, edit] : slipFields())
        r.values[index] = toCp1252(edit->text());
    // The check box is stored as kPaid or kNotPaid.
    r[SlipField::Saldato] = chkSaldato->isChecked() ? kPaid : kNotPaid;
    return r;
}

void TfrmNoleggi::loadSlip(const RentalRecord& r, std::size_t position) {
    for (const auto& [index, edit] : slipFields())
        edit->setText(fromCp1252(r.values[index]));
    // A flag that is neither "si" nor "no" leaves the box as it was.
    if (r[SlipField::Saldato] == kPaid)
        chkSaldato->setChecked(true);
    else if (r[SlipField::Saldato] == kNotPaid)
        chkSaldato->setChecked(false);
    // The box now shows this slip's 1-based position, so save rewrites it in place and delete may
    // remove it.
    lblPosizione->setText(QString::number(position));
    showGlance();
    // A loaded slip already carries its own number, so no proposed number reaches save.
    proposedNumber_.clear();
    slipYearFile_ = lblFile->text();
    // Keeps the record as read. Save and delete pass it to the archive, which acts only if the
    // stored slip still matches it.
    loaded_ = r;
    slipShown();
}

void TfrmNoleggi::slipShown() {
    // The snapshot goes through encode and decode, so it compares as a stored record would.
    // slipUnsaved runs the same round trip on the current screen.
    shown_ = RentalRecord::decode(recordFromScreen().encode());
}

bool TfrmNoleggi::slipUnsaved() const {
    // While the slip panel is hidden (year choice), nothing counts as unsaved.
    return panScheda->isVisibleTo(this) && RentalRecord::decode(recordFromScreen().encode()) != shown_;
}

bool TfrmNoleggi::mayLeaveSlip(const char* question) {
    // Asks only when something changed; true lets the caller go on.
    return !slipUnsaved() || services_.dialogs.confirm(this, kUnsavedCaption, QString::fromUtf8(question));
}

bool TfrmNoleggi::mayClose() {
    return mayLeaveSlip(kLeaveUnsaved);
}

// Opens a year and one of its slips in one step. A position out of range leaves a cleared slip,
// and the result is then false because the position box is empty. A row up to 5 shows the first
// panel and any later row the second.
bool TfrmNoleggi::openSlipAt(const QString& year, std::size_t position, int row) {
    txtAnno->setText(year);
    openYear();
    reloadAt(position);
    showPanel(row <= 5 ? 1 : 2);
    return !lblPosizione->text().isEmpty();
}

// Passes when the date cannot be read, which is left to other checks, or when its year equals the
// open year. Otherwise, a slip dated in one year while another year's file is open needs the
// clerk's confirmation.
bool TfrmNoleggi::yearOfDateAccepted() {
    const auto date = parseDate(toCp1252(txtData->text()));
    if (!date || QString::number(date->year) == yearText())
        return true;
    // A slip already in the year file with this date was asked about when it was saved.
    if (loaded_ && (*loaded_)[SlipField::Data] == toCp1252(txtData->text()))
        return true;
    // Reached only with a readable date, so date->year is valid here.
    return services_.dialogs.confirm(
        this, QStringLiteral("Anno della scheda"),
        QStringLiteral(
            "La scheda è datata %1, ma l'archivio aperto è quello dell'anno %2: le statistiche e le "
            "ricerche dell'anno %3 non la troveranno.\r\n\r\nSalvarla comunque nell'archivio "
            "dell'anno %2?")
            .arg(txtData->text().trimmed(), yearText(), QString::number(date->year)));
}

// Reads the year archive afresh. A position outside 1 to count, including the 0 that positionOf
// gives for an empty box, clears the slip instead.
void TfrmNoleggi::reloadAt(std::size_t position) {
    const RentalArchive slips = archive();
    if (position >= 1 && position <= slips.count()) {
        loadSlip(slips.readAt(position), position);
        return;
    }
    clearSlip();
}

void TfrmNoleggi::save() {
    // Salva takes no focus: the field being typed is left here
    if (!amountsSettled() || !requiredFieldsPresent(kSaveMessages) || !yearOfDateAccepted())
        return;
    try {
        const RentalRecord record = recordFromScreen();
        const RentalArchive slips = archive();
        // A slip with a position and a loaded record is rewritten in place. rewriteLoaded returns
        // the position it wrote, or nothing when the stored slip no longer matches loaded_.
        if (!lblPosizione->text().trimmed().isEmpty() && loaded_) {
            const std::size_t position = positionOf(lblPosizione);
            if (const auto written = slips.rewriteLoaded(position, *loaded_, record)) {
                // The box shows the position the archive returned.
                lblPosizione->setText(QString::number(*written));
                // loaded_ becomes what was written, through the same round trip as slipShown, so
                // the next save compares against it.
                loaded_ = RentalRecord::decode(record.encode());
                slipShown();
                services_.dialogs.information(this, kSavedChanges);
                return;
            }
            // When the stored slip changed in the meantime, the clerk either reloads the stored
            // version, losing the edits on screen, or goes on below to save the screen as a new
            // slip.
            if (!services_.dialogs.confirm(this, kChangedMeanwhileCaption, kSaveAsNewQuestion)) {
                reloadAt(position);
                return;
            }
            proposedNumber_.clear(); // the slip keeps the number it shows
        }
        {
            // The slip is appended with proposedNumber_. When the archive reports renumbered, the
            // number it used is shown in the field and explained in the message.
            const SavedSlip saved = appendNewSlip(slips, record, proposedNumber_);
            lblPosizione->setText(QString::number(saved.position));
            slipYearFile_ = lblFile->text();
            QString message = kSavedNew;
            if (saved.renumbered) {
                txtNumScheda->setText(fromCp1252(saved.number));
                message +=
                    QStringLiteral("\r\n\r\n") +
                    QString::fromUtf8(kRenumbered)
                        .arg(QString::fromStdString(trimmed(proposedNumber_)), fromCp1252(saved.number));
            }
            // Cleared only after the message above, which still needed the proposed number.
            proposedNumber_.clear();
            // loaded_ is read back from the archive at the new position instead of being taken
            // from the screen, so it matches what was stored.
            loaded_ = RentalRecord::decode(slips.readAt(saved.position).encode());
            slipShown();
            services_.dialogs.information(this, message);
        }
    } catch (const ArchiveError&) {
        archiveMessage();
    }
    warmGlances(); // the year file this slip went into is summed up again for the next customer
}

// Built afresh from the folder and the typed year on each call, so every action uses the current
// year field.
RentalArchive TfrmNoleggi::archive() const {
    return yearArchive(folder(), toCp1252(txtAnno->text()));
}

void TfrmNoleggi::navigate(NavigationStep step) {
    // The arrow step is resolved from the shown position against the current archive, and a slip
    // found is shown through loadSlip like any other.
    followArrow(step, lblPosizione, archive(), services_.dialogs, this,
                [this](const RentalRecord& slip, std::size_t position) { loadSlip(slip, position); });
}

void TfrmNoleggi::deleteSlip() {
    // An empty position means the slip was never saved or loaded, so there is nothing to delete.
    if (lblPosizione->text().trimmed().isEmpty()) {
        services_.dialogs.information(this, kDeleteInvalid);
        return;
    }
    if (!services_.dialogs.confirm(this, kDeleteCaption, kDeleteQuestion))
        return;
    try {
        const std::size_t position = positionOf(lblPosizione);
        // Deletion needs loaded_ and succeeds only if the stored slip still matches it. Otherwise
        // the screen reloads what is now at that position, or clears if the position is gone.
        if (!loaded_ || !archive().deleteLoaded(position, *loaded_)) {
            services_.dialogs.information(this, kNotDeletedMeanwhile);
            reloadAt(position);
            return;
        }
    } catch (const ArchiveError&) {
        archiveMessage();
        return;
    }
    // The screen is cleared only after a successful delete.
    clearSlip();
}

void TfrmNoleggi::search() {
    // The same search screen handed in is reused, retitled and set to the open year on each call.
    TfrmCercaNoleggio& slipSearch = *slipSearch_;
    slipSearch.setTitle(QStringLiteral("Ricerca schede noleggio anno ") + yearText());
    slipSearch.setYear(yearText());
    if (services_.dialogs.exec(slipSearch) != QDialog::Accepted)
        return;
    if (const auto& chosen = slipSearch.chosenSlip())
        loadSlip(chosen->record, chosen->position);
}

void TfrmNoleggi::print() {
    // Checks amounts and required fields as save does, but not the year of the date.
    if (!amountsSettled() || !requiredFieldsPresent(kPrintMessages))
        return;
    printSlip();
}

void TfrmNoleggi::printSlip() {
    // The print screen gets a record built from the screen as it is, whether saved or not.
    TfrmStampaNoleggio printScreen(services_, recordFromScreen());
    services_.dialogs.exec(printScreen);
}

void TfrmNoleggi::editLetterhead() {
    // A letterhead dialog made afresh for each use.
    TfrmAzienda letterhead(services_);
    services_.dialogs.exec(letterhead);
}

void TfrmNoleggi::exportArchive() {
    TfrmExpNoleggi exportScreen(services_, help_, yearText());
    services_.dialogs.exec(exportScreen);
}

void TfrmNoleggi::pickDate(const QString& tag) {
    // "Data" names the header date and any other tag is resolved by the rows. A tag with no field
    // opens nothing.
    QLineEdit* field = dateFieldForTag(tag);
    if (!field)
        return;
    // A fresh picker for each use. It opens on the field's date when that date is valid, and only
    // an accepted pick writes the field.
    TfrmCalendario picker(services_);
    picker.setMemory(tag);
    picker.startFrom(field->text());
    if (services_.dialogs.exec(picker) == QDialog::Accepted)
        field->setText(picker.chosenDate());
}

QLineEdit* TfrmNoleggi::dateFieldForTag(const QString& tag) const {
    return tag == QLatin1String("Data") ? txtData : rows_->dateField(tag);
}

bool TfrmNoleggi::amountsSettled() {
    // settleAmountFields returns the first amount field it refuses, or null. A refused field is
    // focused, switching panels when needed.
    QLineEdit* refused = settleAmountFields(this);
    if (refused)
        focusField(refused);
    return refused == nullptr;
}

void TfrmNoleggi::focusField(QWidget* field) {
    // A field on the hidden panel is shown first so it can take focus. Header fields get 0 from
    // panelHolding and never switch panels.
    if (const int panel = rows_->panelHolding(field); panel > 0 && !field->isVisible())
        showPanel(panel);
    field->setFocus();
}

bool TfrmNoleggi::calculateRow(int k) {
    if (!amountsSettled())
        return false;
    const SlipRow& r = rows_->row(k);
    // The row's rental date, return date, daily price, days and amount go to CalculateRow as
    // stored text. On success, days, daily price and amount are written back.
    const RowCalculation result = CalculateRow(
        {toCp1252(r.txtPrestito->text()), toCp1252(r.txtRiconsegna->text()), toCp1252(r.txtPrezzoDie->text()),
         toCp1252(r.txtTotGiorni->text()), toCp1252(r.txtPrezzoTot->text())});
    switch (result.problem) {
    case RowCalculation::None:
        r.txtTotGiorni->setText(fromCp1252(result.texts.totGiorni));
        r.txtPrezzoDie->setText(fromCp1252(result.texts.prezzoDie));
        r.txtPrezzoTot->setText(fromCp1252(result.texts.prezzoTot));
        return true;
    // Date problems send the cursor to the rental date, price and length problems to the daily
    // price, and every other problem to the return date.
    case RowCalculation::MissingRentalDate:
    case RowCalculation::ImpossibleRentalDate:
        services_.dialogs.information(this, QString::fromStdString(result.message));
        focusField(r.txtPrestito);
        return false;
    case RowCalculation::UnreadablePrice:
    case RowCalculation::AmountTooLong:
        services_.dialogs.information(this, QString::fromStdString(result.message));
        focusField(r.txtPrezzoDie);
        return false;
    default:
        services_.dialogs.information(this, QString::fromStdString(result.message));
        focusField(r.txtRiconsegna);
        return false;
    }
}

std::optional<QString> TfrmNoleggi::rowsTotal() {
    const SlipTotal total = CalculateTotal(rows_->amounts());
    // unreadableRow is the 1-based row whose amount could not be read, and 0 when every amount
    // could be read.
    if (total.unreadableRow > 0) {
        const SlipRow& r = rows_->row(total.unreadableRow);
        services_.dialogs.information(
            this,
            QStringLiteral("Attenzione: l'importo \"%1\" della riga %2 non è un importo: il totale non è "
                           "stato calcolato. Correggere l'importo della riga.")
                .arg(r.txtPrezzoTot->text().trimmed())
                .arg(total.unreadableRow));
        focusField(r.txtPrezzoTot);
        return std::nullopt;
    }
    // fits is false when the total needs more characters than the total field holds; the message
    // names that capacity.
    if (!total.fits) {
        services_.dialogs.refusal(
            this, QString::fromStdString(valueTooLongMessage(total.text, fieldCapacity(SlipField::Totale))));
        focusField(txtTotale);
        return std::nullopt;
    }
    // On success the total comes back as field text, ready for txtTotale.
    return fromCp1252(total.text);
}

bool TfrmNoleggi::calculateTotal() {
    if (!amountsSettled())
        return false;
    const auto total = rowsTotal();
    // The field is written only when a total came back, and the result tells callers whether it
    // was.
    if (total)
        txtTotale->setText(*total);
    return total.has_value();
}

} // namespace filmeria
