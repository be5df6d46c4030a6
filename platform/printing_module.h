#pragma once
// The printing machinery lives in a module of its own, loaded on the first printout: the
// toolkit's print support brings CUPS and, through it, Kerberos, GnuTLS and Avahi, which would
// be loaded and bound at every start-up for a feature a session may never use.
#include "reports/print_canvas.h"

#include <QString>

#include <functional>
#include <string>

namespace filmeria {

using PrintDrawing = std::function<void(PrintCanvas&)>;

// What the module hands the program. A job's own failure comes back as the operator's words
// (empty when the job was done); the drawing's exceptions pass through untouched.
struct PrintingFunctions {
    const char* interface; // kPrintingInterface of the build that made the module
    // The system's default printer, else the first installed; empty when none is.
    QString (*defaultPrinter)();
    // One job on the printer named, after asking its queue whether it takes jobs, and the
    // queue's answer to the job read afterwards.
    std::string (*printOnPrinter)(const QString& printer, const QString& documentName,
                                  const PrintDrawing& draw);
    // One job into a new PDF file at `path` (600 dots per inch, A4, no margins); a file not
    // written whole is removed.
    std::string (*printToPdf)(const QString& path, const QString& documentName, const PrintDrawing& draw);
};

// Made by the build from this header, print_canvas.h, the toolkit and the compiler.
inline constexpr const char* kPrintingInterface = FILMERIA_PRINTING_INTERFACE;
inline constexpr const char* kPrintingModule = "filmeria-printing.so";
inline constexpr const char* kPrintingEntry = "filmeriaPrinting";

} // namespace filmeria
