/*
 * Runs the film-card screen of the archive. It builds a group of product fields, a price group
 * with code and web address, a poster panel, a column of picture commands and an arrow strip, then
 * moves film rows between those widgets and the store held in slots_. Reading, writing, saving,
 * comparing and exporting all walk the same seventeen field–widget pairs from filmFields. Every
 * card shown or cleared is snapshotted by filmShown, and filmUnsaved compares the trimmed card and
 * chosen poster file against that snapshot before closing. Saving and deleting reopen the store
 * and go through loaded_, the row as last read, so a row changed elsewhere is neither overwritten
 * nor deleted; lblPosizione holds the film number, and an empty box marks a card not yet stored.
 */
#include "films/Films.h"

#include "core/posix_file.h"

#include "core/text_rules.h"
#include "films/RicercaFilm.h"
#include "films/poster_panel.h"
#include "films/web_address.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/HelpForm.h"
#include "screenkit/action_guard.h"
#include "screenkit/amount_fields.h"
#include "screenkit/arrow_strip.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/card_export.h"
#include "screenkit/combo_field.h"
#include "screenkit/controls.h"
#include "screenkit/desktop_outcome.h"
#include "screenkit/enter_keys.h"
#include "screenkit/field_highlight.h"
#include "screenkit/font_on_show.h"
#include "screenkit/lazy_picture.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/program_formats.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace filmeria {
namespace {

// Items of the editable genre list; because the combo uses NoInsert, a genre typed or loaded that
// is not listed stays only as the current edit text and never joins the list.
const QStringList kGenres = {"Animazione",
                             "Avventura",
                             "Azione",
                             "Colossal",
                             "Comico",
                             "Commedia",
                             "Didattico",
                             "Documentario",
                             "Drammatico",
                             "Erotico",
                             "Fantascienza",
                             "Fantastico",
                             "Favola per bambini",
                             "Giallo",
                             "Grottesco",
                             "Guerra",
                             "Hard",
                             "Hobby e sport",
                             "Horror",
                             "Musicale",
                             "Noir",
                             "Poliziesco",
                             "Pulp fiction",
                             "Sentimentale",
                             "Serial TV",
                             "Spionaggio",
                             "Storico",
                             "Thriller",
                             "Tragicommedia",
                             "Video amatoriale",
                             "Western"};
// Items of the Supporto list, which behaves like the genre list: any other text is shown as edit
// text only.
const QStringList kMedia = {"DivX", "DVD", "Pellicola", "Super video CD", "Video CD", "Videocassetta"};
// Caption and question of the confirmation mayClose asks when the card differs from the last
// snapshot.
const QString kUnsavedCaption = QStringLiteral("Scheda non salvata");
const QString kLeaveUnsaved =
    QStringLiteral("La scheda film corrente contiene modifiche non salvate.\r\n\r\nUscire senza salvarle?");

QLabel* caption(QWidget* parent, const QString& text, QRect geometry) {
    return makeFieldCaption(parent, text, geometry);
}

// maxLength defaults to 32767 characters; only the price narrows it, to 16.
QLineEdit* edit(QWidget* parent, const char* name, QRect geometry, int maxLength = 32767) {
    return makeEditField(parent, QLatin1String(name), maxLength, geometry, style::verdana(8, true),
                         style::kMoneyGreen);
}

// With editable false the combo is a plain pick list; the lines after addItems touch lineEdit(),
// which exists only on an editable combo, so they share the editable condition.
QComboBox* combo(QWidget* parent, const char* name, QRect geometry, const QStringList& items,
                 bool editable = true) {
    auto* c = new ComboField(parent, style::verdana(8, true));
    c->setObjectName(QLatin1String(name));
    if (editable)
        makeEditable(c);
    c->addItems(items);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        acceptOnlyCp1252(c->lineEdit());
    }
    c->setGeometry(geometry);
    highlightOnFocus(c, style::kMoneyGreen);
    return c;
}

// The availability list is picked from, never typed into.
class NoTyping final : public QObject {
public:
    using QObject::QObject;
    // Swallows a key press whose first character is printable (code 0x20 or above), so letters,
    // digits and space never reach the list; arrows, Tab, Enter and keys with empty or control
    // text pass through, which keeps picking and Enter navigation working.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        return !text.isEmpty() && text.at(0).unicode() >= 0x20;
    }
};

} // namespace

TfrmFilms::TfrmFilms(Services& services, TfrmHelpForm& help, ScreenRef<TfrmRicercaFilm> filmSearch)
    : CardScreen(services, QStringLiteral(" Filmeria Pro - Archivio film"))
    , help_(help)
    , filmSearch_(std::move(filmSearch)) {
    setObjectName("frmFilms");
    // The reset-area loop below needs grpProdotto and grpPrezzo from buildFields, the poster group
    // and grpControlli from buildCommands, so these three steps must run before it.
    buildFields();
    poster_ = std::make_unique<PosterPanel>(grpContainer, this, services_, *buttons_);
    buildCommands();
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(grpContainer),
                          static_cast<QWidget*>(grpControlli), static_cast<QWidget*>(poster_->group()),
                          static_cast<QWidget*>(grpPrezzo), static_cast<QWidget*>(grpProdotto)})
        buttons_->addResetArea(area);
}

TfrmFilms::~TfrmFilms() = default;

void TfrmFilms::buildFields() {
    grpProdotto = new QGroupBox(grpContainer);
    grpProdotto->setObjectName("grpProdotto");
    grpProdotto->setGeometry(8, 4, 360, 504);
    QWidget* g = grpProdotto;
    // Fields sit on a 40-pixel grid: row(k) is the caption top and the field lies 14 pixels lower,
    // so row(3) puts the caption at 128 and the field at 142; half-width fields start at x 10 or
    // 184 and are 166 wide, full-width ones 340.
    const int left = 10;
    const int right = 184;
    const int half = 166;
    const int full = 340;
    const auto row = [](int k) { return 8 + k * 40; };
    caption(g, QStringLiteral("Titolo film"), {left, row(0), full, 14});
    txtTitolo = edit(g, "txtTitolo", {left, row(0) + 14, full, 22});
    QPalette maroon = txtTitolo->palette();
    maroon.setColor(QPalette::Text, QColor(128, 0, 0));
    txtTitolo->setPalette(maroon);
    caption(g, QStringLiteral("Nazione"), {left, row(1), half, 14});
    txtNazione = edit(g, "txtNazione", {left, row(1) + 14, half, 22});
    caption(g, QStringLiteral("Anno"), {right, row(1), half, 14});
    txtAnno = edit(g, "txtAnno", {right, row(1) + 14, half, 22});
    caption(g, QStringLiteral("Genere"), {left, row(2), half, 14});
    txtGenere = combo(g, "txtGenere", {left, row(2) + 14, half, 22}, kGenres, true);
    caption(g, QStringLiteral("Durata"), {right, row(2), half, 14});
    txtDurata = edit(g, "txtDurata", {right, row(2) + 14, half, 22});
    caption(g, QStringLiteral("Regista"), {left, row(3), half, 14});
    txtRegista = edit(g, "txtRegista", {left, row(3) + 14, half, 22});
    caption(g, QStringLiteral("Distributore"), {right, row(3), half, 14});
    txtDistributore = edit(g, "txtDistributore", {right, row(3) + 14, half, 22});
    caption(g, QStringLiteral("Cast"), {left, row(4), full, 14});
    txtCast = edit(g, "txtCast", {left, row(4) + 14, full, 22});
    caption(g, QStringLiteral("Titolo originale"), {left, row(5), full, 14});
    txtOriginale = edit(g, "txtOriginale", {left, row(5) + 14, full, 22});
    caption(g, QStringLiteral("Sottotitoli"), {left, row(6), half, 14});
    txtSottotitoli = edit(g, "txtSottotitoli", {left, row(6) + 14, half, 22});
    caption(g, QStringLiteral("Lingue audio"), {right, row(6), half, 14});
    txtLingue = edit(g, "txtLingue", {right, row(6) + 14, half, 22});
    caption(g, QStringLiteral("Prezzo"), {left, row(7), half, 14});
    // The price is capped at 16 characters and right-aligned like an amount.
    txtPrezzo = edit(g, "txtPrezzo", {left, row(7) + 14, half, 22}, 16);
    txtPrezzo->setAlignment(Qt::AlignRight);
    caption(g, QStringLiteral("Supporto"), {right, row(7), half, 14});
    txtSupporto = combo(g, "txtSupporto", {right, row(7) + 14, half, 22}, kMedia, true);
    caption(g, QStringLiteral("Disponibile"), {left, row(8), half, 14});
    txtDisponibile =
        combo(g, "txtDisponibile", {left, row(8) + 14, half, 22}, {"No", QString::fromUtf8("Sì")}, true);
    // The line edit is read-only so nothing can be typed, while the combo stays editable so
    // setEditText can still show any stored text, listed or not.
    txtDisponibile->lineEdit()->setReadOnly(true);
    // The filter goes on both the combo and its line edit, so a key press reaching either one is
    // checked.
    txtDisponibile->installEventFilter(new NoTyping(txtDisponibile));
    txtDisponibile->lineEdit()->installEventFilter(new NoTyping(txtDisponibile));
    // Beside the stored availability, which the clerk keeps: whether a slip has the film out.
    lblNoleggio = makeLabel(g, {}, {right, row(8), half, 36}, style::verdana(7, true), QColor(128, 0, 0),
                            QStringLiteral("lblNoleggio"));
    // The label is 36 pixels tall, so a long note wraps onto a second line instead of being cut
    // off.
    lblNoleggio->setWordWrap(true);
    caption(g, QStringLiteral("Trama"), {left, row(9), full, 14});
    txtTrama = new QPlainTextEdit(g);
    txtTrama->setObjectName("txtTrama");
    setFontOnShow(txtTrama, style::verdana(8, true));
    txtTrama->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the plot for the next field instead of inserting a tab character.
    txtTrama->setTabChangesFocus(true);
    // row(9) is 368, so the plot starts at y 382 and is 480 - 368 - 14 + 16 = 114 pixels tall,
    // ending at 496 inside the 504-pixel group.
    txtTrama->setGeometry(left, row(9) + 14, full, 480 - row(9) - 14 + 16);
    acceptOnlyCp1252(txtTrama);
    highlightOnFocus(txtTrama, style::kMoneyGreen);

    grpPrezzo = new QGroupBox(grpContainer);
    grpPrezzo->setObjectName("grpPrezzo");
    grpPrezzo->setGeometry(376, 404, 261, 104);
    caption(grpPrezzo, QStringLiteral("Codice:"), {10, 8, 240, 14});
    txtCodice = edit(grpPrezzo, "txtCodice", {10, 22, 190, 22});
    cmdStorico = new QPushButton(QStringLiteral("Storico"), grpPrezzo);
    cmdStorico->setObjectName("cmdStorico");
    cmdStorico->setGeometry(204, 21, 46, 24);
    // Neither button takes focus, so Tab and the Enter chains move only between fields.
    cmdStorico->setFocusPolicy(Qt::NoFocus);
    cmdStorico->setFont(style::verdana(7));
    caption(grpPrezzo, QStringLiteral("Sito Web:"), {10, 52, 240, 14});
    txtWeb = edit(grpPrezzo, "txtWeb", {10, 66, 190, 22});
    cmdWeb = new QPushButton(QStringLiteral("Vai"), grpPrezzo);
    cmdWeb->setObjectName("cmdWeb");
    cmdWeb->setGeometry(204, 65, 46, 24);
    cmdWeb->setFocusPolicy(Qt::NoFocus);
    // Starts disabled; the textChanged connection below enables it as soon as the address is
    // non-empty.
    cmdWeb->setEnabled(false);

    makeAmountField(txtPrezzo, AmountKind::RowMoney, services_.dialogs, this);
    // The first chain runs through the product fields in layout order; the second runs from the
    // plot through code and web back to the title.
    chainOnEnter({txtTitolo, txtNazione, txtAnno, txtGenere, txtDurata, txtRegista, txtDistributore, txtCast,
                  txtOriginale, txtSottotitoli, txtLingue, txtPrezzo, txtSupporto, txtDisponibile});
    onEnter(txtDisponibile, services_.dialogs, [] {}); // the chain stops here
    chainOnEnter({txtTrama, txtCodice, txtWeb, txtTitolo});
    const QWidget* order[] = {txtTitolo,  txtNazione,      txtAnno,     txtGenere,      txtDurata,
                              txtRegista, txtDistributore, txtCast,     txtOriginale,   txtSottotitoli,
                              txtLingue,  txtPrezzo,       txtSupporto, txtDisponibile, txtTrama,
                              txtCodice,  txtWeb};
    // Each widget is paired with the next: 17 entries give 16 setTabOrder calls, from
    // Titolo→Nazione to Codice→Web, and i + 1 < size keeps the last entry from pairing past the
    // end.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));

    connect(txtWeb, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdWeb->setEnabled(!text.isEmpty()); });
    txtWeb->installEventFilter(this); // normalised whenever the field is left
    onClick(cmdWeb, services_.dialogs, [this] { openWebSite(); });
    // Ctrl+Shift+G opens the film's own site; plain Ctrl+G is the Google search command in the
    // picture column.
    buttons_->addKey(cmdWeb, Qt::CTRL | Qt::SHIFT | Qt::Key_G, [this] { openWebSite(); });
    buttons_->addStatusText(cmdWeb, QStringLiteral(" Visita il sito Internet dedicato al film."));
    onClick(cmdStorico, services_.dialogs, [this] { openFilmHistory(); });
    buttons_->addKey(cmdStorico, Qt::CTRL | Qt::Key_H, [this] { openFilmHistory(); });
    buttons_->addKey(cmdStorico, Qt::CTRL | Qt::SHIFT | Qt::Key_H, [this] {
        // neverRented_, like filmHistory_ and filmOutNote_, may be unset and is checked before
        // each call; when unset the key does nothing.
        if (neverRented_)
            neverRented_();
    });
    buttons_->addStatusText(cmdStorico, QStringLiteral(" Storico dei noleggi del film (Ctrl+H); film mai "
                                                       "noleggiati (Ctrl+Shift+H)."));
}

void TfrmFilms::buildCommands() {
    grpControlli = new QGroupBox(grpContainer);
    grpControlli->setObjectName("grpControlli");
    grpControlli->setGeometry(645, 4, 126, 452);
    // Eight commands, each with picture, caption, status text, action and shortcut; Esci alone has
    // no shortcut.
    const std::vector<PictureCommand> commands = {
        {"imgNuovo", "lblNuovo", "Nuovo", ":/pictures/cmd_nuovo.png",
         " Prepara la schermata ad accogliere una nuova scheda.", [this] { ClearCard(); },
         Qt::CTRL | Qt::Key_N},
        {"imgSalva", "lblSalva", "Salva", ":/pictures/cmd_salva.png",
         " Salva in archivio i dati relativi alla scheda corrente oppure aggiorna la scheda esistente.",
         [this] { save(); }, Qt::CTRL | Qt::Key_S},
        {"imgTrova", "lblTrova", "Cerca", ":/pictures/cmd_trova.png", " Cerca una scheda in archivio.",
         [this] { search(); }, Qt::CTRL | Qt::Key_F},
        // The Word export of the card comes with the office exports.
        {"imgEsporta", "lblEsporta", "Esporta scheda", ":/pictures/cmd_word.png",
         " Esporta la scheda corrente in un file di Microsoft Word.", [this] { exportCard(); },
         Qt::CTRL | Qt::Key_W},
        {"imgRiepilogo", "lblRiepilogo", "Cerca sul Web", ":/pictures/cmd_web.png",
         " Cerca sul Web, tramite Google, informazioni relative al film corrente.", [this] { searchWeb(); },
         Qt::CTRL | Qt::Key_G},
        {"imgElimina", "lblElimina", "Elimina", ":/pictures/cmd_elimina.png",
         " Elimina dall'archivio la scheda corrente.", [this] { deleteFilm(); }, Qt::CTRL | Qt::Key_Delete},
        {"imgGuida", "lblGuida", "Guida", ":/pictures/icon_guida.png", " Visualizza la guida in linea.",
         [this] { help_.showTopic(HelpTopicId::Films); }, QKeySequence(Qt::Key_F1)},
        {"imgEsci", "lblEsci", "Esci", ":/pictures/icon_esci.png",
         " Esce dalla schermata di lavoro corrente.", [this] { close(); }},
    };
    for (const auto& [image, label] : addPictureCommands(*buttons_, grpControlli, commands, [](int i) {
             // Command i sits at y = 34 + 52·i: a 32×32 picture at x 47 and a 118-wide caption one
             // pixel below it; the eighth (i = 7) is at y 398 with its caption ending at 447,
             // inside the 452-pixel group.
             const int y = 34 + i * 52;
             return std::pair{QRect(47, y, 32, 32), QRect(4, y + 33, 118, 16)};
         }))
        label->setAlignment(Qt::AlignCenter);
    imgVacuum = new QLabel(grpControlli);
    imgVacuum->setObjectName("imgVacuum");
    setPictureOnShow(imgVacuum, QStringLiteral(":/pictures/icon_vacuum.png"));
    imgVacuum->setToolTip(QStringLiteral(" Ottimizza archivio "));
    imgVacuum->setGeometry(96, 6, 24, 24);
    // The small picture in the top corner has no caption; a click or Ctrl+O both run compact.
    buttons_->add(imgVacuum, nullptr, {}, [this] { compact(); });
    buttons_->addKey(imgVacuum, Qt::CTRL | Qt::Key_O, [this] { compact(); });

    // The film card moves by film number, not by position: a new card goes to the first film.
    lblPosizione = addArrowStrip(
        *buttons_, grpContainer,
        {{QRect(641, 466, 24, 24), QRect(665, 466, 24, 24), QRect(730, 466, 24, 24), QRect(754, 466, 24, 24)},
         QRect(690, 466, 38, 24),
         9,
         style::kWhite},
        [this](NavigationStep step) {
            // box holds the number shown, for example "12", so Previous asks for the film before
            // number 12; with an empty box, on a new card, Previous and Next both go to the first
            // film.
            const QString box = lblPosizione->text().trimmed();
            switch (step) {
            case NavigationStep::First:
                return navigate(FirstFilmQuery());
            case NavigationStep::Previous:
                return navigate(box.isEmpty() ? FirstFilmQuery() : PreviousFilmQuery(box.toLongLong()));
            case NavigationStep::Next:
                return navigate(box.isEmpty() ? FirstFilmQuery() : NextFilmQuery(box.toLongLong()));
            case NavigationStep::Last:
                return navigate(LastFilmQuery());
            }
        });
}

// Used as a plain prefix: exportCard appends "Scheda.bmp" straight onto it.
std::string TfrmFilms::folder() const {
    return services_.folder.toStdString();
}

// Built fresh on each call. Every widget is a QLineEdit, a QComboBox or the plot's QPlainTextEdit,
// which fieldText and setFieldText rely on when they fall back to a static_cast.
std::vector<std::pair<FilmField, QWidget*>> TfrmFilms::filmFields() const {
    return {{FilmField::varTitolo, txtTitolo},
            {FilmField::varNazione, txtNazione},
            {FilmField::varAnno, txtAnno},
            {FilmField::varGenere, txtGenere},
            {FilmField::varDurata, txtDurata},
            {FilmField::varRegista, txtRegista},
            {FilmField::varDistributore, txtDistributore},
            {FilmField::varCast, txtCast},
            {FilmField::varOriginale, txtOriginale},
            {FilmField::varSottotitoli, txtSottotitoli},
            {FilmField::varLingue, txtLingue},
            {FilmField::varPrezzo, txtPrezzo},
            {FilmField::varSupporto, txtSupporto},
            {FilmField::varDisponibile, txtDisponibile},
            {FilmField::varTrama, txtTrama},
            {FilmField::varCodice, txtCodice},
            {FilmField::varWeb, txtWeb}};
}

// Linear search over the pairs; a field not found gives an empty string. The plot is read through
// memoText and each "\n" becomes "\r\n", so "a\nb" is returned as "a\r\nb".
QString TfrmFilms::fieldText(FilmField field) const {
    for (const auto& [f, w] : filmFields()) {
        if (f != field)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        // The plot keeps Windows line breaks in the archive.
        return memoText(static_cast<QPlainTextEdit*>(w)).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return {};
}

void TfrmFilms::setFieldText(FilmField field, const QString& text) {
    for (const auto& [f, w] : filmFields()) {
        if (f != field)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(text);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // setEditText rather than setCurrentIndex, so a stored value absent from the list
            // still shows as typed.
            c->setEditText(text); // the lists take any text, listed or not
        } else {
            // displayText prepares the stored text for the plain-text editor, so fieldText and
            // setFieldText convert the plot in opposite directions.
            static_cast<QPlainTextEdit*>(w)->setPlainText(displayText(text));
        }
    }
}

// Each field is read as screen text and converted to CP-1252 bytes, stored under its FilmField
// key.
FilmRow TfrmFilms::rowFromCard() const {
    FilmRow row;
    for (const auto& [f, w] : filmFields())
        row[f] = toCp1252(fieldText(f));
    return row;
}

void TfrmFilms::showPlaceholderIfEmpty() {
    poster_->showPlaceholderIfEmpty();
}

// Clears the poster and the chosen file first, so a film without a picture never shows the
// previous film's poster.
void TfrmFilms::ShowFilmOnCard(const TSQLiteTable& result) {
    poster_->show({});
    poster_->forgetChosen();
    const FilmRow row = ReadFilmRow(result);
    loaded_ = row;
    // loaded_ keeps the row as read, minus its picture bytes, as the basis updateLoaded and
    // removeLoaded check against.
    loaded_->picture.reset();
    lblPosizione->setText(QString::number(row.ID));
    for (const auto& [f, w] : filmFields())
        setFieldText(f, fromCp1252(row[f]));
    // Where the film is, and what the card holds, belong to this film even when its poster
    // cannot be shown.
    showWhereabouts();
    filmShown();
    // The picture is decoded as JPEG only after the text is shown and snapshotted, so if the bytes
    // are invalid the exception leaves to the caller with the card already complete and not marked
    // unsaved.
    if (row.picture) {
        QPixmap picture;
        if (!picture.loadFromData(reinterpret_cast<const uchar*>(row.picture->data()),
                                  static_cast<uint>(row.picture->size()), "JPEG"))
            throw std::runtime_error("Impossibile visualizzare la locandina: l'immagine JPEG non è valida");
        poster_->show(picture, *row.picture);
    }
}

// Trims every text and normalises the web address, so spaces alone, such as a title typed as
// "Alien " against a stored "Alien", do not count as an edit.
FilmRow TfrmFilms::comparableCard() const {
    FilmRow row = rowFromCard();
    for (std::string& text : row.texts)
        text = trimmed(text);
    row[FilmField::varWeb] = normalisedWebAddress(row[FilmField::varWeb]);
    return row;
}

// Snapshot taken after each show, clear or successful update; filmUnsaved measures against it.
void TfrmFilms::filmShown() {
    shown_ = comparableCard();
    shownPoster_ = poster_->chosenFile();
}

bool TfrmFilms::filmUnsaved() const {
    // Compares only the texts and the chosen poster file, so the film number and loaded_ never
    // make a card count as changed.
    return comparableCard().texts != shown_.texts || poster_->chosenFile() != shownPoster_;
}

bool TfrmFilms::mayClose() {
    // Asks only when something changed; an unchanged card closes without a question.
    return !filmUnsaved() || services_.dialogs.confirm(this, kUnsavedCaption, kLeaveUnsaved);
}

void TfrmFilms::showWhereabouts() {
    const QString code = txtCodice->text().trimmed();
    // The note is empty when no callback is set or the code is blank.
    lblNoleggio->setText(filmOutNote_ && !code.isEmpty() ? filmOutNote_(code) : QString());
}

void TfrmFilms::showFilmById(std::int64_t id) {
    // The card is filled only when the query positions on a row; in both cases the poster
    // placeholder check runs afterwards.
    if (slots_.reopenWith(folder(), FilmByIdQuery(id)).First())
        ShowFilmOnCard(*slots_.result);
    showPlaceholderIfEmpty();
}

void TfrmFilms::ClearCard() {
    poster_->show(poster_->placeholder());
    loaded_.reset();
    lblPosizione->clear();
    lblNoleggio->clear();
    poster_->forgetChosen();
    for (const auto& [f, w] : filmFields())
        setFieldText(f, QString());
    txtDisponibile->setCurrentText(QString::fromUtf8("Sì"));
    txtWeb->setText(QStringLiteral("http://"));
    txtTitolo->setFocus();
    // The snapshot is taken after the defaults are filled in, so an untouched new card never
    // counts as unsaved.
    filmShown();
}

void TfrmFilms::openFirst() {
    if (slots_.reopenWith(folder(), FirstFilmQuery()).First())
        ShowFilmOnCard(*slots_.result);
    showPlaceholderIfEmpty();
}

void TfrmFilms::showEvent(QShowEvent* event) {
    WorkScreen::showEvent(event);
    // A spontaneous show, one coming from the window system rather than from the program, keeps
    // the card as it is.
    if (event->spontaneous())
        return;
    runGuarded(services_.dialogs, this, [this] { openFirst(); });
    // The store is opened at the first film under runGuarded, then the card is cleared, so the
    // result set is positioned while the clerk starts on a blank card.
    ClearCard();
}

bool TfrmFilms::eventFilter(QObject* watched, QEvent* event) {
    // Normalises only when focus actually leaves txtWeb; every event still goes on to CardScreen.
    if (watched == txtWeb && event->type() == QEvent::FocusOut &&
        leavesTheField(static_cast<QFocusEvent*>(event)))
        normaliseWebAddress();
    return CardScreen::eventFilter(watched, event);
}

void TfrmFilms::closeEvent(QCloseEvent* event) {
    WorkScreen::closeEvent(event);
    // Only once the base class has accepted the close is the store repositioned at the first film.
    if (!event->isAccepted())
        return;
    try {
        slots_.reopenWith(folder(), FirstFilmQuery());
    } catch (const std::exception&) {
        // Closing goes on whatever the archive says.
    }
}

void TfrmFilms::navigate(const FilmQuery& query) {
    if (slots_.reopenWith(folder(), query).First())
        ShowFilmOnCard(*slots_.result);
    showPlaceholderIfEmpty();
}

void TfrmFilms::save() {
    // The store is reopened before anything else; if that fails, the card is left untouched.
    BusyCursor busy;
    try {
        slots_.reopen(folder());
    } catch (const std::exception& e) {
        tellNotSaved(e);
        return;
    }
    for (const auto& [f, w] : filmFields())
        setFieldText(f, fromCp1252(SanitizeFilmText(toCp1252(fieldText(f)))));
    // An empty number box means the card was never stored, so it is inserted; otherwise the shown
    // film is updated.
    if (lblPosizione->text().trimmed().isEmpty())
        saveNew();
    else
        saveChanges();
    showPlaceholderIfEmpty();
}

void TfrmFilms::tellNotSaved(const std::exception& failure) {
    // Nothing was stored (the film and its poster are one transaction): the card stays as typed,
    // poster path and position included, for the clerk to try again.
    services_.dialogs.information(
        this, QString::fromUtf8("Attenzione: la scheda non è stata salvata in archivio.\r\n\r\n") +
                  QString::fromStdString(filmStoreFailureReason(failure)));
}

// The action verb is spliced into the message: "salvare" gives "Per poter salvare la scheda
// corrente è necessario indicare il titolo del film.". The title is checked before the code, and
// focus moves to whichever is missing.
bool TfrmFilms::titleAndCodePresent(const char* action) {
    const QString start = QStringLiteral("Per poter ") + QLatin1String(action) +
                          QString::fromUtf8(" la scheda corrente è necessario indicare ");
    if (storedBytes(txtTitolo->text()).empty()) {
        services_.dialogs.information(this, start + QStringLiteral("il titolo del film."));
        txtTitolo->setFocus();
        return false;
    }
    if (storedBytes(txtCodice->text()).empty()) {
        services_.dialogs.information(this, start + QStringLiteral("il codice identificativo del film."));
        txtCodice->setFocus();
        return false;
    }
    return true;
}

void TfrmFilms::saveNew() {
    if (!titleAndCodePresent("salvare"))
        return;
    try {
        // insert returns the new number; the row is read back by that number and shown, so the
        // card shows the stored form, its number and a fresh loaded_.
        const std::int64_t id = slots_.store->insert(rowFromCard(), poster_->chosen());
        slots_.result = slots_.store->byId(id);
        slots_.result->Last();
        ShowFilmOnCard(*slots_.result);
        // The message reads the number from lblPosizione, which ShowFilmOnCard has just set.
        services_.dialogs.information(this, QStringLiteral("La scheda n. ") + lblPosizione->text().trimmed() +
                                                QString::fromUtf8(" è stata inserita in archivio."));
    } catch (const std::exception& e) {
        tellNotSaved(e);
    }
}

void TfrmFilms::saveChanges() {
    if (!titleAndCodePresent("aggiornare"))
        return;
    // The number is taken before the update because the conflict path clears lblPosizione but
    // still needs it in its message.
    const QString number = lblPosizione->text().trimmed();
    try {
        if (!loaded_ || !slots_.store->updateLoaded(*loaded_, rowFromCard(), poster_->chosen())) {
            // Changed or deleted at another counter meanwhile (its number perhaps taken by a new
            // film): nothing is overwritten, and what the clerk typed is kept, as a new film
            // when the clerk says so.
            slots_.result = slots_.store->byId(number.toLongLong());
            // The film counts as deleted when the reread finds no row, and as modified otherwise;
            // this picks the caption and the verb.
            const bool gone = !slots_.result->First() || slots_.result->AtEnd();
            if (services_.dialogs.confirm(
                    this, gone ? QStringLiteral("Scheda eliminata") : QStringLiteral("Scheda modificata"),
                    QString::fromUtf8("La scheda n. %1 è stata %2 da un'altra postazione: le modifiche non "
                                      "sono state salvate.\r\n\r\nSalvare i dati mostrati come nuova scheda?")
                        .arg(number, gone ? QStringLiteral("eliminata") : QStringLiteral("modificata")))) {
                // Clearing the number box makes saveNew treat the card as new; saveNew checks the
                // title and code again.
                lblPosizione->clear();
                saveNew();
            }
            return;
        }
        // The chosen poster is forgotten and loaded_ refreshed from the stored row, so the next
        // update checks against what was just written; if the reread finds nothing, loaded_ stays
        // as before.
        poster_->forgetChosen();
        slots_.result = slots_.store->byId(number.toLongLong());
        if (slots_.result->First() && !slots_.result->AtEnd()) {
            loaded_ = ReadFilmRow(*slots_.result);
            loaded_->picture.reset();
        }
        filmShown();
        services_.dialogs.information(this, QStringLiteral("Le modifiche apportate alla scheda n. ") +
                                                number + QStringLiteral(" sono state inserite in archivio."));
    } catch (const std::exception& e) {
        tellNotSaved(e);
    }
}

void TfrmFilms::deleteFilm() {
    // An empty number box means there is nothing stored to delete.
    if (lblPosizione->text().trimmed().isEmpty()) {
        services_.dialogs.information(this,
                                      QString::fromUtf8("L'operazione di cancellazione non è applicabile in "
                                                        "quanto la scheda corrente non è ancora stata "
                                                        "inserita in archivio."));
        return;
    }
    try {
        if (!services_.dialogs.confirm(this, QStringLiteral("Conferma cancellazione scheda"),
                                       QStringLiteral("Si vuole proprio eliminare la scheda corrente?")))
            return;
        // A store restored meanwhile is another file: it is opened afresh, as for Salva.
        slots_.reopen(folder());
        if (!loaded_ || !slots_.store->removeLoaded(*loaded_)) {
            // Another counter changed or deleted it meanwhile: nothing is deleted by mistake.
            services_.dialogs.information(
                this,
                QString::fromUtf8("Attenzione: la scheda non è stata eliminata.\r\n\r\nLa scheda n. %1 "
                                  "è stata modificata o eliminata da un'altra postazione dopo che è stata "
                                  "aperta qui.")
                    .arg(lblPosizione->text().trimmed()));
            return;
        }
    } catch (const std::exception& e) {
        // Nothing was deleted: the card stays, and the clerk is told why.
        services_.dialogs.information(
            this, QString::fromUtf8("Attenzione: la scheda non è stata eliminata.\r\n\r\n") +
                      QString::fromStdString(filmStoreFailureReason(e)));
        return;
    }
    try {
        // The result set is repositioned at the first film; the card is cleared whether or not
        // that succeeds.
        slots_.result = slots_.store->first();
        slots_.result->First();
    } catch (const std::exception&) {
        // Deleted; the next film is read at the next action.
    }
    ClearCard();
}

void TfrmFilms::search() {
    // The card is cleared before the dialog opens, so cancelling the search leaves a blank card.
    ClearCard();
    try {
        slots_.reopenWith(folder(), FirstFilmQuery());
        TfrmRicercaFilm& filmSearch = *filmSearch_;
        if (services_.dialogs.exec(filmSearch) != QDialog::Accepted)
            return;
        if (const auto& film = filmSearch.chosenFilm())
            showFilmById(film->id);
    } catch (const std::exception&) {
        // The search does not open, and a chosen film that cannot be read is not shown;
        // neither has a message of its own.
    }
}

void TfrmFilms::searchWeb() {
    // The search uses the title's stored bytes; an empty result stops with a message and focus on
    // the title.
    const std::string title = storedBytes(txtTitolo->text());
    if (title.empty()) {
        services_.dialogs.information(
            this, QString::fromUtf8(
                      "Per poter effettuare una ricerca sul Web è necessario indicare il titolo del film."));
        txtTitolo->setFocus();
        return;
    }
    openWebAddress(services_, this, QString::fromStdString(webSearchAddress(title)));
}

void TfrmFilms::openWebSite() {
    // Opens the address in its stored form, converted back to screen text.
    openWebAddress(services_, this, fromCp1252(storedBytes(txtWeb->text())));
}

void TfrmFilms::normaliseWebAddress() {
    const QString normal = fromCp1252(normalisedWebAddress(toCp1252(txtWeb->text())));
    // The text is replaced only when normalisation changed it, so an address already in normal
    // form triggers no textChanged.
    if (normal != txtWeb->text())
        txtWeb->setText(normal);
}

void TfrmFilms::exportCard() {
    // Export needs only a title, unlike saving, which also needs the code.
    if (storedBytes(txtTitolo->text()).empty()) {
        services_.dialogs.information(
            this, QString::fromUtf8("Per poter esportare la scheda corrente in Microsoft Word "
                                    "è necessario indicare il titolo del film."));
        txtTitolo->setFocus();
        return;
    }
    CardDocument card;
    card.title = "SCHEDA FILM";
    try {
        // Scheda.bmp beside the archives: the placeholder first, then the poster's own bytes.
        const std::string picturePath = folder() + "Scheda.bmp";
        const QPixmap noPoster = poster_->placeholder();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        noPoster.save(&buffer, "PNG");
        card.picture = png.toStdString();
        card.pictureExtension = "png";
        card.pictureWidth = noPoster.width();
        card.pictureHeight = noPoster.height();
        // Each write goes through a ".tmp" file beside Scheda.bmp, and the poster's own bytes
        // replace the placeholder only when the panel holds any.
        replaceFileAtomically(picturePath, picturePath + ".tmp", card.picture);
        if (!poster_->bytes().empty()) {
            card.picture = poster_->bytes();
            card.pictureExtension = "jpeg";
            card.pictureWidth = poster_->picture().width();
            card.pictureHeight = poster_->picture().height();
            replaceFileAtomically(picturePath, picturePath + ".tmp", card.picture);
        }
    } catch (const ArchiveError&) {
        services_.dialogs.information(this, QString::fromUtf8(kCardExportFailed));
        return;
    }
    const std::pair<const char*, FilmField> rows[] = {{"Titolo film:", FilmField::varTitolo},
                                                      {"Nazione di produzione:", FilmField::varNazione},
                                                      {"Anno di produzione:", FilmField::varAnno},
                                                      {"Genere:", FilmField::varGenere},
                                                      {"Durata:", FilmField::varDurata},
                                                      {"Regista:", FilmField::varRegista},
                                                      {"Distributore:", FilmField::varDistributore},
                                                      {"Cast:", FilmField::varCast},
                                                      {"Titolo originale:", FilmField::varOriginale},
                                                      {"Sottotitoli:", FilmField::varSottotitoli},
                                                      {"Lingue audio:", FilmField::varLingue},
                                                      {"Prezzo:", FilmField::varPrezzo},
                                                      {"Tipo supporto:", FilmField::varSupporto},
                                                      {"Disponibile:", FilmField::varDisponibile},
                                                      {"Trama:", FilmField::varTrama},
                                                      {"Codice identificativo:", FilmField::varCodice},
                                                      {"Sito Web:", FilmField::varWeb}};
    // Rows go out in the listed order, each value passed through cardValue; the plot arrives with
    // its "\r\n" breaks from fieldText.
    for (const auto& [label, field] : rows)
        card.rows.emplace_back(label, cardValue(fieldText(field)));
    exportCardDocument(services_, this, panInfo,
                       QStringLiteral("Scheda film - ") + txtTitolo->text().trimmed(), card);
}

void TfrmFilms::compact() {
    if (!services_.dialogs.confirm(
            this, QStringLiteral("Conferma ottimizzazione archivio"),
            QString::fromUtf8(
                "Questa funzione provvederà a rimuovere lo spazio inutilizzato dall'archivio corrente "
                "per ottimizzare le sue dimensioni.\r\n\r\nSi consiglia di effettuare una copia di "
                "sicurezza dell'archivio prima di procedere.\r\n\r\nSi vuole ottimizzare l'archivio "
                "corrente?")))
        return;
    {
        BusyCursor busy;
        // The store is reopened so the compaction works on the current file.
        slots_.reopen(folder()); // the store as it is now, restored meanwhile or not
        const auto progress = services_.dialogs.progress(
            this, QString::fromUtf8("Ottimizzazione dell'archivio dei film in corso..."), false);
        slots_.store->compact(progress.get());
    }
    services_.dialogs.information(this,
                                  QString::fromUtf8("Ottimizzazione dell'archivio completata con successo."));
}

void TfrmFilms::openFilmHistory() {
    const QString code = txtCodice->text().trimmed();
    // Without a code there is no history to show; the message points the clerk to the code field.
    if (code.isEmpty()) {
        services_.dialogs.information(this,
                                      QStringLiteral("Per vedere lo storico del film, indicarne il codice."));
        txtCodice->setFocus();
        return;
    }
    if (filmHistory_)
        filmHistory_(code, txtTitolo->text());
}

} // namespace filmeria
