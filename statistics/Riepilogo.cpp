/*
 * Shows one day's summary in a list and prints it on request. The date field drives it: each
 * change of date runs load, which reads the summary from the archive folder into summary_ and
 * fills the list. print lays out that same stored summary, so the printout shows what was last
 * read, not a fresh read. Showing the dialog resets the date to the clock's today and loads once.
 */
#include "statistics/Riepilogo.h"

#include "core/posix_file.h"
#include "platform/services.h"
#include "reports/page_printout.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/controls.h"
#include "screenkit/date_field.h"
#include "screenkit/print_job.h"
#include "screenkit/result_list.h"
#include "screenkit/screen_style.h"
#include "screenkit/window_placement.h"

#include <QDateEdit>
#include <QPushButton>
#include <QShortcut>

#include <climits>

namespace filmeria {

TfrmRiepilogo::TfrmRiepilogo(Services& services)
    : services_(services) {
    setObjectName("frmRiepilogo");
    setUpDialog(this, QStringLiteral(" Riepilogo del giorno"), {760, 560}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));
    makeLabel(this, QStringLiteral("Giorno:"), {12, 14, 60, 18}, style::verdana(8, true));
    dtpGiorno = makeDateField(this, QStringLiteral("dtpGiorno"), {72, 10, 110, 24});
    dtpGiorno->setToolTip(QStringLiteral(" Il giorno del riepilogo (F4 apre il calendario) "));
    makeLabel(
        this,
        QStringLiteral("Le schede di tutti i file anno: emesse, con film noleggiati o rientrati nel giorno."),
        {196, 14, 552, 18}, style::verdana(7), QColor(128, 0, 0));
    lstRecords = makeColumnList(this, {12, 44, 736, 460});
    cmdStampa = makeButton(this, "cmdStampa", QStringLiteral("Stampa"), {12, 518, 100, 30});
    cmdStampa->setToolTip(QStringLiteral(" Stampa il riepilogo su una pagina A4 (Ctrl+P) "));
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {648, 518, 100, 30});
    // A new date reads the folder again straight away, so the list always matches the date shown.
    connect(dtpGiorno, &QDateEdit::dateChanged, this,
            [this] { runGuarded(services_.dialogs, this, [this] { load(); }); });
    onClick(cmdStampa, services_.dialogs, [this] { print(); });
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(printKey, &QShortcut::activated, this,
            [this] { runGuarded(services_.dialogs, this, [this] { print(); }); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRiepilogo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    {
        // With the field's signals blocked, setting today does not fire dateChanged, so the
        // summary is read once, by the load below, not twice.
        const QSignalBlocker quiet(dtpGiorno);
        dtpGiorno->setDate(services_.clock.today());
    }
    load();
    dtpGiorno->setFocus();
}

void TfrmRiepilogo::load() {
    const QDate day = dtpGiorno->date();
    try {
        summary_ = daySummary(services_.folder.toStdString(), {day.year(), day.month(), day.day()});
    } catch (const ArchiveError&) {
        summary_ = {};
        lstRecords->clear();
        services_.dialogs.information(this, kArchiveAccessMessage);
        return;
    }
    LineList lines;
    // SIZE_MAX lets every detail line through to the list. Lines that begin with "**" reach it
    // with those two characters cut off.
    for (const std::string& line : dayPageLines(summary_, SIZE_MAX))
        lines.push_back(line.starts_with("**") ? std::string_view(line).substr(2) : std::string_view(line));
    lstRecords->showLines(std::move(lines));
}

void TfrmRiepilogo::print() {
    if (!services_.dialogs.confirm(this, QStringLiteral("Conferma operazione di stampa"),
                                   QStringLiteral("Stampare il riepilogo del %1?")
                                       .arg(dtpGiorno->date().toString(QStringLiteral("dd/MM/yyyy")))))
        return;
    const Letterhead store = readLetterhead(services_.folder.toStdString());
    // The lines are cut to kLinesPerPage, with the rest counted on the last line, and they form
    // the single page of the job.
    const std::vector<std::vector<std::string>> page{dayPageLines(summary_, kLinesPerPage)};
    runPrintJob(services_, this, QStringLiteral("Riepilogo del giorno"),
                [&](PrintCanvas& canvas) { printPages(canvas, store, page); });
}

} // namespace filmeria
