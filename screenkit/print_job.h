#pragma once
// Print jobs as the screens run them: the hourglass for the length of the job, and, on a
// machine with no printer installed, the PDF written instead opened and its place told.
#include "platform/printing.h"
#include "reports/line_list.h"
#include "reports/print_canvas.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace filmeria {

struct Services;

// Runs the job; a failure is thrown on, with the cursor restored. A job stopped by the clerk
// (WorkStopped from the drawing) was abandoned whole: nothing is said.
void runPrintJob(Services& services, QWidget* screen, const QString& documentName, const PrintDrawing& draw);

// The list printout of a search or picker screen: the empty-list message, the confirmation,
// then the job with the date and time from the clock, its progress shown (with Annulla when the
// job goes to a PDF file).
void printResultList(Services& services, QWidget* screen, const LineList& lines, const QString& question,
                     const QString& title, PageOrientation orientation);

} // namespace filmeria
