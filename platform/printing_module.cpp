// The module's entry: the jobs on a printer or a PDF file, each made to report its own failure
// instead of throwing it across the module's edge.
#include "platform/printing_module.h"
#include "platform/cups_queue.h"
#include "platform/qt_print_canvas.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace filmeria {
namespace {

void runOn(QPrinter& printer, const QString& documentName, const PrintDrawing& draw) {
    printer.setDocName(documentName);
    QtPrintCanvas canvas(printer);
    draw(canvas); // a failure aborts the job as the canvas goes
}

// A PDF written to its end: its last kilobyte holds the end-of-file marker.
bool pdfIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

QString defaultPrinter() {
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        target = QPrinterInfo::availablePrinters().first();
    return target.isNull() ? QString() : target.printerName();
}

std::string printOnPrinter(const QString& name, const QString& documentName, const PrintDrawing& draw) {
    try {
        const CupsQueue queue(name.toStdString());
        if (queue.refusal())
            return *queue.refusal();
        QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        runOn(printer, documentName, draw);
        return queue.sentJobRefusal().value_or(std::string());
    } catch (const PrintError& error) {
        return error.what();
    }
}

std::string printToPdf(const QString& path, const QString& documentName, const PrintDrawing& draw) {
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        runOn(printer, documentName, draw);
    } catch (const PrintError& error) {
        QFile::remove(path);
        return error.what();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    // The toolkit reports no failed write (a full disk): a file without its end is no printout.
    if (!pdfIsWhole(path)) {
        QFile::remove(path);
        return QStringLiteral("Impossibile scrivere il file \"%1\": spazio esaurito sul disco o cartella non "
                              "scrivibile")
            .arg(path)
            .toStdString();
    }
    return {};
}

constexpr PrintingFunctions kFunctions{kPrintingInterface, defaultPrinter, printOnPrinter, printToPdf};

} // namespace
} // namespace filmeria

extern "C" __attribute__((visibility("default"))) const filmeria::PrintingFunctions* filmeriaPrinting() {
    return &filmeria::kFunctions;
}
