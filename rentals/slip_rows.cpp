/*
 * Builds the slip's ten film rows on two group boxes and answers the slip screen's questions about
 * them. The constructor creates both panels and has buildRow make each row. buildRow creates the
 * row's fields, wires its date pickers, its Calcola button and its film picture to the
 * SlipRowActions callbacks, and returns the widget pointers that are kept in rows_. The other
 * methods look rows up in rows_: which row or panel holds a widget, which date field a picker tag
 * names, filling a row with a picked film, and collecting each row's amount.
 */
#include "rentals/slip_rows.h"

#include "platform/qt_text.h"
#include "platform/services.h"
#include "rentals/slip_controls.h"
#include "screenkit/action_guard.h"
#include "screenkit/amount_fields.h"
#include "screenkit/controls.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/screen_style.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace filmeria {

SlipRows::SlipRows(QWidget* slip, QWidget* screen, Services& services, PictureButtons& buttons,
                   SlipRowActions actions)
    : screen_(screen)
    , services_(services)
    , buttons_(buttons)
    , actions_(std::move(actions)) {
    grpRicevuta = new QGroupBox(slip);
    grpRicevuta->setObjectName("grpRicevuta");
    grpRicevuta02 = new QGroupBox(slip);
    grpRicevuta02->setObjectName("grpRicevuta02");
    // Both panels get the same rectangle, so they lie one over the other in `slip`.
    for (QGroupBox* panel : {grpRicevuta, grpRicevuta02}) {
        panel->setGeometry(6, 72, 632, 420);
        panel->setFlat(true);
        style::setBackground(panel, slip::kBackground);
    }
    // Rows 1 to 5 go on grpRicevuta and rows 6 to 10 on grpRicevuta02. (k - 1) % 5 restarts the
    // layout on each panel with rows 83 units apart: row 7 gets top 2 + 1 * 83 = 85, the same as
    // row 2.
    for (int k = 1; k <= kSlipRows; ++k) {
        QWidget* panel = k <= 5 ? grpRicevuta : grpRicevuta02;
        rows_[static_cast<std::size_t>(k - 1)] = buildRow(panel, k, 2 + ((k - 1) % 5) * 83);
    }
}

SlipRow SlipRows::buildRow(QWidget* panel, int k, int top) {
    // The suffix n is added to every object name and picker tag of the row, so the ten rows'
    // widgets have different names.
    const QString n = slip::two(k);
    const QFont bold = style::tahoma(8);
    QFont rowFont = bold;
    rowFont.setBold(true);
    SlipRow r{};
    r.shpFilm = new QFrame(panel);
    r.shpFilm->setObjectName("shpFilm" + n);
    r.shpFilm->setFrameStyle(QFrame::Box | QFrame::Plain); // a plain box is drawn in the text colour
    style::setTextColour(r.shpFilm, QColor(120, 140, 190));
    r.shpFilm->setGeometry(6, top, 618, 80);
    r.lblNum = slip::label(panel, "lblNum" + n, QString::number(k) + ".", {10, top + 18, 26, 18}, 10, true);
    slip::label(panel, "lblCodice" + n, QStringLiteral("Codice"), {40, top + 3, 100, 14}, 7);
    r.txtCodice = slip::edit(panel, "txtCodice" + n, fieldCapacity(RowField::Codice), {40, top + 17, 120, 22},
                             style::kWhite, rowFont);
    slip::label(panel, "lblTitolo" + n, QStringLiteral("Titolo film"), {166, top + 3, 200, 14}, 7);
    r.txtTitolo = slip::edit(panel, "txtTitolo" + n, fieldCapacity(RowField::Titolo),
                             {166, top + 17, 414, 22}, style::kWhite, rowFont);
    r.imgImporta = makePicture(panel, "imgImporta" + n, ":/pictures/import_film.png", {588, top + 16, 24, 24},
                               " Importa dati film ");

    // The second line of a row sits 42 units below the row's top, under the code and title fields.
    const int y = top + 42;
    slip::label(panel, "lblPrestito" + n, QStringLiteral("Data noleggio"), {40, y, 110, 14}, 7);
    r.txtPrestito = slip::edit(panel, "txtPrestito" + n, fieldCapacity(RowField::Prestito),
                               {40, y + 14, 84, 22}, style::kWhite, rowFont);
    r.cmdPrestito = slip::iconButton(panel, "cmdPrestito" + n, ":/pictures/icon_calendario.png",
                                     {125, y + 14, 22, 22}, " Importa data ");
    slip::label(panel, "lblRiconsegna" + n, QStringLiteral("Data riconsegna"), {156, y, 110, 14}, 7);
    r.txtRiconsegna = slip::edit(panel, "txtRiconsegna" + n, fieldCapacity(RowField::Riconsegna),
                                 {156, y + 14, 84, 22}, style::kWhite, rowFont);
    r.cmdRiconsegna = slip::iconButton(panel, "cmdRiconsegna" + n, ":/pictures/icon_calendario.png",
                                       {241, y + 14, 22, 22}, " Importa data ");
    slip::label(panel, "lblPrezzoDie" + n, QStringLiteral("Prezzo al giorno:"), {274, y, 100, 14}, 7);
    r.txtPrezzoDie = slip::edit(panel, "txtPrezzoDie" + n, fieldCapacity(RowField::PrezzoDie),
                                {274, y + 14, 92, 22}, style::kWhite, rowFont);
    slip::label(panel, "lblTotGiorni" + n, QStringLiteral("Tot. giorni:"), {374, y, 70, 14}, 7);
    r.txtTotGiorni = slip::edit(panel, "txtTotGiorni" + n, fieldCapacity(RowField::TotGiorni),
                                {374, y + 14, 62, 22}, style::kWhite, rowFont);
    slip::label(panel, "lblPrezzoTot" + n, QStringLiteral("Prezzo tot."), {444, y, 90, 14}, 7);
    r.txtPrezzoTot = slip::edit(panel, "txtPrezzoTot" + n, fieldCapacity(RowField::PrezzoTot),
                                {444, y + 14, 90, 22}, style::kWhite, rowFont);
    r.cmdCalcola = slip::iconButton(panel, "cmdCalcola" + n, ":/pictures/icon_calcola.png",
                                    {538, y + 13, 80, 24}, " Calcola ");
    r.cmdCalcola->setText(QStringLiteral("Calcola"));
    // The price a day, the days and the amount are numbers, so they are right-aligned.
    for (QLineEdit* e : {r.txtPrezzoDie, r.txtPrezzoTot, r.txtTotGiorni})
        e->setAlignment(Qt::AlignRight);
    // These calls give the fields their amount or day rules. screen_ is passed so that the fields'
    // messages have the screen as their parent.
    makeAmountField(r.txtPrezzoDie, AmountKind::RowMoney, services_.dialogs, screen_);
    makeAmountField(r.txtTotGiorni, AmountKind::Days, services_.dialogs, screen_);
    makeAmountField(r.txtPrezzoTot, AmountKind::RowMoney, services_.dialogs, screen_);
    // The date fields' events go to screen_, so their key handling lives on the screen and not on
    // the row.
    for (QLineEdit* e : {r.txtPrestito, r.txtRiconsegna}) {
        makeDateField(e);
        e->installEventFilter(screen_);
    }
    // The tag is built here as "Prestito"/"Riconsegna" plus n, and dateField matches it by
    // building the same strings. If either side changes its form, dateField returns nullptr for
    // every picker.
    const QString prestito = "Prestito" + n;
    const QString riconsegna = "Riconsegna" + n;
    onClick(r.cmdPrestito, services_.dialogs, [this, prestito] { actions_.pickDate(prestito); });
    onClick(r.cmdRiconsegna, services_.dialogs, [this, riconsegna] { actions_.pickDate(riconsegna); });
    onClick(r.cmdCalcola, services_.dialogs, [this, k] { actions_.calculate(k); });
    // The film picture is a label, not a button, so its click goes through PictureButtons, which
    // calls pickFilm with this row's number.
    buttons_.add(r.imgImporta, nullptr, {}, [this, k] { actions_.pickFilm(k); });
    return r;
}

// The focused widget is compared with eight parts of each row: the code, the title, both date
// fields, the three amount fields and Calcola. Focus on a date picker button, a label or the
// picture gives 0. The first match wins and its row number starts at 1.
int SlipRows::withFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    for (int k = 1; k <= kSlipRows; ++k) {
        const SlipRow& r = row(k);
        for (const QWidget* part :
             {static_cast<const QWidget*>(r.txtCodice), static_cast<const QWidget*>(r.txtTitolo),
              static_cast<const QWidget*>(r.txtPrestito), static_cast<const QWidget*>(r.txtRiconsegna),
              static_cast<const QWidget*>(r.txtPrezzoDie), static_cast<const QWidget*>(r.txtTotGiorni),
              static_cast<const QWidget*>(r.txtPrezzoTot), static_cast<const QWidget*>(r.cmdCalcola)})
            if (part == focus)
                return k;
    }
    return 0;
}

// grpRicevuta is checked first, so a control under it returns 1 even if grpRicevuta02 also holds
// it.
int SlipRows::panelHolding(const QWidget* control) const {
    if (grpRicevuta->isAncestorOf(control))
        return 1;
    if (grpRicevuta02->isAncestorOf(control))
        return 2;
    return 0;
}

// The loop rebuilds both tags for each row until one matches, so at most twenty strings are
// compared. An unknown tag falls through to nullptr.
QLineEdit* SlipRows::dateField(const QString& tag) const {
    for (int k = 1; k <= kSlipRows; ++k) {
        if (tag == QStringLiteral("Prestito") + slip::two(k))
            return row(k).txtPrestito;
        if (tag == QStringLiteral("Riconsegna") + slip::two(k))
            return row(k).txtRiconsegna;
    }
    return nullptr;
}

// Only the code, the title, the price a day and the rental date are set. The return date, the days
// and the amount keep whatever they held.
void SlipRows::fill(int k, const QString& code, const QString& title, const QString& price,
                    const QString& date) const {
    const SlipRow& r = row(k);
    r.txtTitolo->setText(title);
    r.txtPrezzoDie->setText(price);
    r.txtCodice->setText(code);
    r.txtPrestito->setText(date);
}

std::array<std::string, kSlipRows> SlipRows::amounts() const {
    std::array<std::string, kSlipRows> amounts;
    // Index k - 1 holds row k, so index 0 is row 1. Each amount is converted by toCp1252 from the
    // field's text as it stands.
    for (int k = 1; k <= kSlipRows; ++k)
        amounts[static_cast<std::size_t>(k - 1)] = toCp1252(row(k).txtPrezzoTot->text());
    return amounts;
}

} // namespace filmeria
