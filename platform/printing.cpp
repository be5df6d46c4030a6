#include "platform/printing.h"

#include "core/private_module.h"
#include "platform/file_moment.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace filmeria {
namespace {

// A document name as a file name: characters a folder cannot hold become hyphens.
QString fileNameOf(const QString& documentName) {
    QString name = documentName;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]")), QStringLiteral("-"));
    return name.trimmed();
}

// The module, loaded once for the session; a failed load is tried again at the next printout.
const PrintingFunctions& printingFunctions() {
    try {
        return sessionModuleTable<PrintingFunctions>(kPrintingModule, kPrintingEntry, kPrintingInterface);
    } catch (const ModuleError& error) {
        throw PrintError(std::string("Impossibile caricare il modulo di stampa (") + kPrintingModule +
                         "):" + error.what());
    }
}

} // namespace

QString SystemPrinting::defaultPrinter() {
    return printingFunctions().defaultPrinter();
}

SystemPrinting::SystemPrinting(QString folder, const Clock& clock, PrinterLookup lookup)
    : folder_(std::move(folder))
    , clock_(clock)
    , lookup_(std::move(lookup)) {}

std::optional<QString> SystemPrinting::print(const QString& documentName, const PrintDrawing& draw) {
    if (const QString printer = lookup_(); !printer.isEmpty()) {
        if (std::string failure = printingFunctions().printOnPrinter(printer, documentName, draw);
            !failure.empty())
            throw PrintError(failure);
        return std::nullopt;
    }
    // No printer installed: the job is kept as a PDF file rather than lost.
    const QString folder = folder_ + QStringLiteral("Stampe");
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        throw PrintError(
            QStringLiteral("Nessuna stampante installata e impossibile scrivere nella cartella \"%1\"")
                .arg(folder)
                .toStdString());
    const QString base = folder + QLatin1Char('/') + fileNameOf(documentName) +
                         QStringLiteral(" - stampa del ") + momentInFileName(clock_.now());
    // The name is taken by creating the file, so two counters printing at the same moment
    // never write into one file.
    QString path = base + QStringLiteral(".pdf");
    for (int n = 2; !QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly); ++n) {
        if (!QFileInfo::exists(path) || n > 999)
            throw PrintError(QStringLiteral("Impossibile creare il file \"%1\"").arg(path).toStdString());
        path = base + QStringLiteral(" (%1).pdf").arg(n);
    }
    try {
        printToPdf(path, documentName, draw);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return path;
}

void printToPdf(const QString& path, const QString& documentName, const PrintDrawing& draw) {
    if (std::string failure = printingFunctions().printToPdf(path, documentName, draw); !failure.empty())
        throw PrintError(failure);
}

} // namespace filmeria
