/*
 * Holds the start sequence of every job and a filter that keeps each text to one printed line.
 */
#include "reports/print_canvas.h"

namespace filmeria {

void beginJob(PrintCanvas& canvas, PageOrientation orientation) {
    canvas.reselectPrinter();
    canvas.askForColour();
    // The printer is selected again after colour is asked for, so that setting takes effect too.
    canvas.reselectPrinter();
    canvas.setOrientation(orientation);
    canvas.beginDocument();
}

std::string printableLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 32 && c != 127)
            line += c;
    }
    return line;
}

} // namespace filmeria
