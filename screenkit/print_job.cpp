/*
 * Runs print jobs for the screens: runPrintJob drives the printing service under a busy cursor
 * and, when the job came back as a saved file, opens it and tells the clerk where it is.
 * printResultList guards a list printout with the empty-list message and a confirmation, then runs
 * printList through runPrintJob with a progress dialog.
 */
#include "screenkit/print_job.h"

#include "platform/qt_text.h"
#include "platform/services.h"
#include "reports/list_printout.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/desktop_outcome.h"

namespace filmeria {

void runPrintJob(Services& services, QWidget* screen, const QString& documentName, const PrintDrawing& draw) {
    std::optional<QString> savedAs;
    // Only WorkStopped is caught, silently; any other failure leaves the function after the busy
    // cursor's scope ends.
    try {
        BusyCursor busy;
        savedAs = services.printing.print(documentName, draw);
    } catch (const WorkStopped&) {
        return;
    }
    // No path back means no file was written in place of printing, so there is nothing to tell.
    if (!savedAs)
        return;
    bool opened = false;
    {
        // Scoped to the open alone, so the cursor is normal again when the message appears.
        BusyCursor busy;
        opened = services.shell.open(*savedAs, ShellVerb::Open);
    }
    QString told =
        QString::fromUtf8("Nessuna stampante è installata: la stampa è stata salvata nel file\r\n\r\n") +
        *savedAs;
    if (!opened)
        told += QStringLiteral("\r\n\r\n") + notOpenedText(WrittenFileKind::Pdf);
    services.dialogs.information(screen, told);
}

void printResultList(Services& services, QWidget* screen, const LineList& lines, const QString& question,
                     const QString& title, PageOrientation orientation) {
    if (lines.empty()) {
        services.dialogs.information(screen, QString::fromUtf8(kPrintListEmpty));
        return;
    }
    if (!services.dialogs.confirm(screen, QString::fromUtf8(kPrintConfirmCaption), question))
        return;
    // A callable, not a value: the clock is read only when printList asks for the moment.
    const PrintMoment now = [&services] {
        const QDateTime moment = services.clock.now();
        return std::pair{moment.toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
                         moment.toString(QStringLiteral("HH:mm:ss")).toStdString()};
    };
    // Annulla only where a stopped job leaves nothing: the toolkit sends a printer what was drawn.
    const auto progress = services.dialogs.progress(screen, QStringLiteral("Stampa dell'elenco in corso..."),
                                                    services.printing.jobsCanBeStopped());
    runPrintJob(services, screen, title, [&](PrintCanvas& canvas) {
        printList(canvas, lines, toCp1252(title), orientation, now, progress.get());
    });
}

} // namespace filmeria
