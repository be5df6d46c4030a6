/*
 * Builds the frame shared by the history windows and runs its cycle. Each showing clears the last
 * choice and calls the subclass's load, which reads the archives and hands showLines the lines,
 * one optional slip per line, and the totals. A double click or Enter chooses the current line's
 * slip and accepts the dialog, so the caller can read it through chosen. Chiudi rejects, Stampa
 * prints the lines as shown, and Esporta asks the subclass for its table.
 */
#include "history/history_list.h"

#include "core/posix_file.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "reports/grid_export.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/controls.h"
#include "screenkit/enter_keys.h"
#include "screenkit/export_screen.h"
#include "screenkit/print_job.h"
#include "screenkit/result_list.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"
#include "screenkit/window_placement.h"

#include <QLabel>
#include <QPushButton>

namespace filmeria {

HistoryList::HistoryList(Services& services, const char* objectName, const QString& caption)
    : services_(services) {
    setObjectName(QLatin1String(objectName));
    setUpDialog(this, caption, {900, 560}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));
    lblTitolo = makeLabel(this, {}, {12, 12, 876, 20}, style::verdana(9, true), std::nullopt,
                          QStringLiteral("lblTitolo"));
    lstRecords = makeColumnList(this, {12, 44, 876, 426});
    lblTotali = makeLabel(this, {}, {12, 476, 876, 18}, style::verdana(8, true), std::nullopt,
                          QStringLiteral("lblTotali"));
    lblSuggerimento = makeLabel(
        this, QStringLiteral("Un doppio clic (o Invio) apre la scheda sulla schermata dei noleggi."),
        {12, 494, 600, 18}, style::verdana(7), QColor(128, 0, 0));
    cmdStampa = makeButton(this, "cmdStampa", QStringLiteral("Stampa"), {12, 518, 100, 30});
    cmdEsporta = makeButton(this, "cmdEsporta", QStringLiteral("Esporta"), {120, 518, 100, 30});
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {788, 518, 100, 30});
    panInfo = makeStatusPanel(this, StatusPanelKind::Sunken);
    panInfo->setGeometry(228, 518, 552, 30);

    // Double click and Enter both go through chooseSelectedLine, so they obey the same choosing
    // and bounds rules.
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, [this] { chooseSelectedLine(); });
    onEnter(lstRecords, services_.dialogs, [this] { chooseSelectedLine(); });
    onClick(cmdStampa, services_.dialogs, [this] {
        printResultList(services_, this, lstRecords->lines(),
                        QStringLiteral("Stampare l'elenco \"%1\"?").arg(printTitle_), printTitle_,
                        PageOrientation::Landscape);
    });
    onClick(cmdEsporta, services_.dialogs, [this] {
        const TextTable grid = table();
        exportTableToSpreadsheet(services_, this, panInfo, printTitle_, grid,
                                 {"Storico", 1, grid.columns(), grid.columns()});
    });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void HistoryList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared first, so a showing closed without choosing never returns the slip of an earlier
    // one.
    chosen_.reset();
    try {
        load();
    } catch (const ArchiveError&) {
        showLines({}, {}, {});
        services_.dialogs.information(this, kArchiveAccessMessage);
    }
    lstRecords->setFocus();
}

void HistoryList::showLines(LineList lines, std::vector<std::optional<ChosenHistorySlip>> slips,
                            const QString& totals) {
    // slips_ is indexed by list row, so it is replaced together with the lines; lines past its end
    // choose nothing.
    slips_ = std::move(slips);
    lstRecords->showLines(std::move(lines));
    if (lstRecords->count() > 0)
        lstRecords->setCurrentRow(0);
    lblTotali->setText(totals);
}

void HistoryList::tellUnreadable(const QString& file, const std::string& reason) {
    services_.dialogs.information(
        this, QStringLiteral("Attenzione: l'archivio noleggi %1 non si può leggere, e le sue schede non "
                             "compaiono nell'elenco. Gli altri archivi sono stati letti.\r\n\r\n"
                             "Dettagli per il tecnico: %2")
                  .arg(file, QString::fromStdString(reason)));
}

void HistoryList::setChoosing(bool choosing) {
    choosing_ = choosing;
    lblSuggerimento->setVisible(choosing);
}

void HistoryList::chooseSelectedLine() {
    // A list that only shows ignores the gesture and stays open.
    if (!choosing_)
        return;
    const int row = lstRecords->currentRow();
    // No current row, a row beyond the slips given, or a line without a slip chooses nothing and
    // leaves the window open.
    if (row < 0 || static_cast<std::size_t>(row) >= slips_.size() || !slips_[static_cast<std::size_t>(row)])
        return;
    chosen_ = slips_[static_cast<std::size_t>(row)];
    // Closes accepted with the slip kept in chosen_ for the caller.
    accept();
}

} // namespace filmeria
