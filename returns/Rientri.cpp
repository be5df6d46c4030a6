/*
 * A dialog listing the films out on rental, from a returns desk read again on each showing. The
 * list can be filtered by the clerk's text, printed, exported or handed to the reminders dialog.
 * Entering a returned film's code accepts the dialog with that slip when the code is on only one
 * slip. Otherwise the list is filtered to the code and the clerk picks the slip. chosen_ holds the
 * choice when the dialog accepts. shown_ holds the desk indexes of the visible lines and is
 * rebuilt on every refresh and filter change.
 */
#include "returns/Rientri.h"

#include "core/posix_file.h"
#include "core/text_rules.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "reports/grid_export.h"
#include "reports/text_table.h"
#include "returns/Solleciti.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/controls.h"
#include "screenkit/date_field.h"
#include "screenkit/enter_keys.h"
#include "screenkit/export_screen.h"
#include "screenkit/field_highlight.h"
#include "screenkit/print_job.h"
#include "screenkit/result_list.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"
#include "screenkit/window_placement.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

#include <numeric>

namespace filmeria {
namespace {

// The sheet has nine columns, as many as the headings that exportList appends.
inline const SpreadsheetCaller kReturnsSheet{"Film in noleggio", 1, 9, 9}; // bold A1:I1, fitted A:I

CivilDate civilDate(const QDate& day) {
    return {day.year(), day.month(), day.day()};
}

} // namespace

TfrmRientri::TfrmRientri(Services& services)
    : services_(services) {
    setObjectName("frmRientri");
    setUpDialog(this, QStringLiteral(" Film in noleggio"), {900, 560}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));

    makeLabel(this, QStringLiteral("Cerca (film, cliente o tessera):"), {12, 14, 196, 18}, style::verdana(8));
    txtFiltro = makeEditField(this, "txtFiltro", 60, {206, 10, 170, 24}, style::verdana(8), style::kWhite);
    makeLabel(this, QStringLiteral("In ritardo dopo giorni:"), {388, 14, 146, 18}, style::verdana(8));
    spnRitardo = new QSpinBox(this);
    spnRitardo->setObjectName("spnRitardo");
    // The range is 0 to 999 days. Each change the clerk makes is saved as a setting.
    spnRitardo->setRange(0, 999);
    spnRitardo->setGeometry(534, 10, 56, 24);
    makeLabel(this, QStringLiteral("Rientro:"), {602, 14, 56, 18}, style::verdana(8, true));
    txtRientro = makeEditField(this, "txtRientro", 20, {656, 10, 124, 24}, style::verdana(8), style::kWhite);
    txtRientro->setToolTip(QStringLiteral(" Codice del film riconsegnato, digitato o letto, e Invio "));
    dtpRientro = makeDateField(this, QStringLiteral("dtpRientro"), {786, 10, 102, 24});
    dtpRientro->setToolTip(
        QStringLiteral(" Giorno del rientro, oggi se non cambiato (F4 apre il calendario) "));

    lstRecords = makeColumnList(this, {12, 44, 876, 426});
    lblConta = makeLabel(this, {}, {12, 476, 876, 18}, style::verdana(8, true), std::nullopt,
                         QStringLiteral("lblConta"));
    makeLabel(this,
              QStringLiteral("Un doppio clic (o Invio) apre la scheda del film sulla schermata dei noleggi."),
              {12, 494, 600, 18}, style::verdana(7), QColor(128, 0, 0));

    cmdStampa = makeButton(this, "cmdStampa", QStringLiteral("Stampa"), {12, 518, 100, 30});
    cmdEsporta = makeButton(this, "cmdEsporta", QStringLiteral("Esporta"), {120, 518, 100, 30});
    cmdSolleciti = makeButton(this, "cmdSolleciti", QStringLiteral("Solleciti"), {228, 518, 100, 30});
    cmdSolleciti->setToolTip(QStringLiteral(" I clienti con film in ritardo, da chiamare (F6) "));
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {788, 518, 100, 30});
    panInfo = makeStatusPanel(this, StatusPanelKind::Sunken);
    panInfo->setGeometry(336, 518, 444, 30);

    // Each edit of the filter rebuilds the shown lines from the desk, without reading the archives
    // again.
    connect(txtFiltro, &QLineEdit::textChanged, this, [this] { showLines(); });
    // refresh sets the value with signals blocked, so only the clerk's changes reach keepLateDays
    // and get saved.
    connect(spnRitardo, &QSpinBox::valueChanged, this, [this] { keepLateDays(); });
    onEnter(txtRientro, services_.dialogs, [this] { filmReturned(); });
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, [this] { chooseSelectedLine(); });
    onEnter(lstRecords, services_.dialogs, [this] { chooseSelectedLine(); });
    onClick(cmdStampa, services_.dialogs, [this] { print(); });
    onClick(cmdEsporta, services_.dialogs, [this] { exportList(); });
    onClick(cmdSolleciti, services_.dialogs, [this] { openReminders(); });
    // F6 opens the reminders through runGuarded.
    auto* reminderKey = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(reminderKey, &QShortcut::activated, this,
            [this] { runGuarded(services_.dialogs, this, [this] { openReminders(); }); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRientri::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts with no choice, the return date set to today and the desk read again.
    chosen_.reset();
    dtpRientro->setDate(services_.clock.today());
    refresh();
    txtRientro->setFocus();
}

void TfrmRientri::refresh() {
    // A slip-choosing mode left over from an earlier code ends with the reload.
    choosingReturn_ = false;
    const std::string folder = services_.folder.toStdString();
    try {
        const QSignalBlocker quiet(spnRitardo); // shown, not changed by the clerk
        spnRitardo->setValue(lateDaysSetting(folder));
        // The new desk is built in the last opening's memory; the list draws from the desk, so
        // it lets it go first.
        lstRecords->clear();
        shown_.clear();
        desk_ =
            returnsDesk(folder, civilDate(services_.clock.today()), spnRitardo->value(), std::move(desk_));
    } catch (const ArchiveError&) {
        // After a failure the list shows an empty desk rather than stale lines.
        desk_ = {};
        services_.dialogs.information(this, kArchiveAccessMessage);
    }
    showLines();
    // Each archive that could not be read gets its own warning, shown after the list displays what
    // was read.
    for (const FilmsOut::Unreadable& file : desk_.films.unreadable)
        services_.dialogs.information(
            this,
            QStringLiteral("Attenzione: l'archivio noleggi %1 non si può leggere, e i suoi film in noleggio "
                           "non compaiono nell'elenco. Gli altri archivi sono stati letti.\r\n\r\n"
                           "Dettagli per il tecnico: %2")
                .arg(fromCp1252(file.file), QString::fromStdString(file.reason)));
}

void TfrmRientri::showLines() {
    const std::string wanted = toCp1252(txtFiltro->text());
    shown_.clear();
    std::size_t late = 0;
    // A filter made only of blanks counts as no filter.
    if (trimmedView(wanted).empty()) {
        // No filter: every line, in the desk's order, without making one.
        shown_.resize(desk_.size());
        std::iota(shown_.begin(), shown_.end(), std::uint32_t{0});
        // Without a filter, the late count is the desk's own figure rather than a sum.
        late = desk_.late;
    } else {
        for (std::size_t i = 0; i < desk_.size(); ++i) {
            const FilmOutLine line = desk_.line(i);
            if (!matchesReturnsFilter(line, wanted))
                continue;
            shown_.push_back(static_cast<std::uint32_t>(i));
            // Counts the late lines among those that match the filter.
            late += line.late;
        }
    }
    // The lines are written as they are drawn: the list may hold every film out of the store.
    lstRecords->showLines(shown_.size(), [this](std::size_t row, std::string& text) {
        // A row or index beyond the desk adds nothing to its text.
        if (row < shown_.size() && shown_[row] < desk_.size())
            appendReturnsDeskLine(text, desk_.line(shown_[row]));
    });
    if (!shown_.empty())
        lstRecords->setCurrentRow(0);
    // For example, 120 films out, 7 late, and a filter showing 3 with 1 late reads "Film in
    // noleggio: 120 - in ritardo: 7  (mostrati: 3, in ritardo: 1)".
    QString count = QStringLiteral("Film in noleggio: %1 - in ritardo: %2").arg(desk_.size()).arg(desk_.late);
    if (shown_.size() != desk_.size())
        count += QStringLiteral("  (mostrati: %1, in ritardo: %2)").arg(shown_.size()).arg(late);
    lblConta->setText(count);
}

void TfrmRientri::keepLateDays() {
    try {
        // A failed save only warns. Either way, the desk is re-marked with the new days and the
        // lines are redrawn.
        setLateDaysSetting(services_.folder.toStdString(), spnRitardo->value());
    } catch (const ArchiveError&) {
        services_.dialogs.information(this, kArchiveAccessMessage);
    }
    desk_.setLateDays(spnRitardo->value());
    showLines();
}

void TfrmRientri::choose(const FilmOut& film, bool returned) {
    // The date travels only with a return. Opening a slip passes a null QDate.
    chosen_ = ChosenFilmOut{fromCp1252(film.year), film.position, film.row, returned,
                            returned ? dtpRientro->date() : QDate()};
    accept();
}

void TfrmRientri::chooseSelectedLine() {
    const int row = lstRecords->currentRow();
    // With no current row, or one beyond shown_, nothing happens.
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size())
        return;
    // shown_ maps the list row to the desk's index. In slip-choosing mode, the pick counts as the
    // return.
    choose(desk_.films[shown_[static_cast<std::size_t>(row)]], choosingReturn_);
}

void TfrmRientri::filmReturned() {
    // Codes are compared trimmed and without ASCII case.
    const std::string code = trimmed(toCp1252(txtRientro->text()));
    if (code.empty())
        return;
    // A return dated after today is refused, and focus moves to the date field.
    if (dtpRientro->date() > services_.clock.today()) {
        services_.dialogs.information(this, QString::fromUtf8(kReturnInFuture));
        dtpRientro->setFocus();
        return;
    }
    // The rows out with this code, the oldest first (the desk's order).
    std::vector<FilmOut> found;
    for (std::size_t i = 0; i < desk_.size(); ++i)
        if (const FilmOut film = desk_.films[i]; equalsIgnoringAsciiCase(film.code, code))
            found.push_back(film);
    if (found.empty()) {
        services_.dialogs.information(this, QString::fromUtf8(kFilmNotOut));
        txtRientro->selectAll();
        return;
    }
    // Several rows on the same slip (same year and position) still count as one slip, and the
    // oldest row is chosen.
    const bool oneSlip = std::all_of(found.begin(), found.end(), [&](const FilmOut& film) {
        return film.year == found.front().year && film.position == found.front().position;
    });
    if (oneSlip) {
        choose(found.front(), true);
        return;
    }
    // Out on several slips: the clerk picks the one the film came back on.
    txtFiltro->setText(txtRientro->text().trimmed());
    choosingReturn_ = true;
    panInfo->setText(
        QStringLiteral(" Il film risulta su più schede: un doppio clic sceglie quella del rientro."));
    lstRecords->setFocus();
}

void TfrmRientri::print() {
    printResultList(services_, this, lstRecords->lines(),
                    QStringLiteral("Stampare l'elenco dei film in noleggio?"),
                    QStringLiteral("Film in noleggio"), PageOrientation::Landscape);
}

void TfrmRientri::exportList() {
    // The grid starts with zero rows and nine columns. The headings make row 0 and each film
    // appends exactly nine cells, so no endRow call is needed.
    TextTable table(0, 9);
    for (const char* heading : {"Codice", "Titolo", "Cliente", "Tessera", "Telefoni", "Data di noleggio",
                                "Giorni", "In ritardo", "Scheda"})
        table.append(heading);
    std::string slip;
    // Exports the lines as currently filtered, in the order shown.
    for (const std::uint32_t i : shown_) {
        const FilmOutLine line = desk_.line(i);
        const FilmOut& film = line.film;
        // A film with no day count exports an empty cell.
        const std::string days = film.daysOut ? std::to_string(*film.daysOut) : std::string();
        // One buffer serves every row: the slip, then its year in parentheses.
        slip.assign(film.slip).append(" (").append(film.year).append(")");
        for (const std::string_view text :
             {film.code, film.title, film.customer, film.card, line.phones, film.rented,
              std::string_view(days), std::string_view(line.late ? "si" : "no"), std::string_view(slip)})
            table.append(text);
    }
    exportTableToSpreadsheet(services_, this, panInfo, QStringLiteral("Film in noleggio"), table,
                             kReturnsSheet);
}

void TfrmRientri::openReminders() {
    // The reminders dialog is given the desk built on the last refresh.
    TfrmSolleciti reminders(services_, desk_);
    services_.dialogs.exec(reminders);
}

} // namespace filmeria
