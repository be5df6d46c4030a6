/*
 * Composes the Italian messages that report a written file or an address handed to the desktop
 * shell. When an application opened the file, only the status label is updated. Otherwise a
 * message box gives the path and the kind of program to install. The shell calls run under a busy
 * cursor, and a message appears only when nothing accepted the address.
 */
#include "screenkit/desktop_outcome.h"

#include "platform/office.h"
#include "platform/services.h"
#include "screenkit/busy_cursor.h"

#include <QLabel>

namespace filmeria {

QString savedFileText(const QString& path) {
    // The line break is "\r\n"; `tellWrittenFile` replaces it with a space when the text goes on
    // the single-line status panel.
    return QString::fromUtf8("Il file è stato salvato in:\r\n") + path;
}

QString notOpenedText(WrittenFileKind kind) {
    QString program;
    // The switch covers all three kinds; any other value leaves `program` empty.
    switch (kind) {
    case WrittenFileKind::Spreadsheet:
        program = QStringLiteral("un programma per i fogli di calcolo (ad esempio LibreOffice)");
        break;
    case WrittenFileKind::Document:
        program = QStringLiteral("un programma di videoscrittura (ad esempio LibreOffice)");
        break;
    case WrittenFileKind::Pdf:
        program = QStringLiteral("un programma per visualizzare i file PDF");
        break;
    }
    return QString::fromUtf8("Nessun programma del sistema ha aperto il file: accertarsi che ") + program +
           QString::fromUtf8(" sia installato sul proprio computer.");
}

QString folderNotWrittenText(const QString& folder, const QString& cause) {
    const QString where =
        QString::fromUtf8("\r\n\r\nNon è stato possibile scrivere il file nella cartella:\r\n") + folder;
    // A known cause is quoted and closed with a period. Without one, the message gives generic
    // advice: the folder exists, is writable, and the disk is not full.
    if (!cause.isEmpty())
        return where + QStringLiteral("\r\n\r\nCausa: ") + cause + QLatin1Char('.');
    return where +
           QString::fromUtf8("\r\n\r\nAccertarsi che la cartella esista, che sia possibile scrivervi e "
                             "che il disco non sia pieno.");
}

void tellWrittenFile(Services& services, QWidget* screen, QLabel* status, const ExportedFile& file,
                     WrittenFileKind kind) {
    // An opened file produces no dialog. If `status` is null as well, nothing is shown at all.
    if (file.opened) {
        if (status)
            status->setText(QLatin1Char(' ') +
                            savedFileText(file.path).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        return;
    }
    services.dialogs.information(screen,
                                 savedFileText(file.path) + QStringLiteral("\r\n\r\n") + notOpenedText(kind));
}

void openMailAddress(Services& services, QWidget* screen, const QString& address) {
    bool opened = false;
    {
        BusyCursor busy;
        opened = services.shell.open(address, ShellVerb::Open);
    }
    if (!opened)
        services.dialogs.information(screen, QString::fromUtf8(kMailFailed));
}

void openWebAddress(Services& services, QWidget* screen, const QString& address) {
    bool opened = false;
    {
        // As in `openMailAddress`, the cursor ends before a failure is reported.
        BusyCursor busy;
        opened = services.shell.open(address, ShellVerb::Open);
    }
    if (!opened)
        services.dialogs.information(
            screen, QString::fromUtf8("Nessun programma del sistema ha aperto l'indirizzo:\r\n") + address +
                        QString::fromUtf8("\r\n\r\nAccertarsi che un browser Web sia installato sul proprio "
                                          "computer."));
}

} // namespace filmeria
