/*
 * Prints pages of text in tenths of a millimetre, with y going negative downward. Each page
 * repeats the letterhead, a thin rule and up to kLinesPerPage lines in Arial, and a line marked
 * with two stars is printed in bold.
 */
#include "reports/page_printout.h"

#include <algorithm>

namespace filmeria {
namespace {

// Tenths of a millimetre, y negative downward from the printable area's top left.
constexpr int kLeft = 150;
constexpr int kTop = -120;
constexpr int kLineHeight = 48;
constexpr int kRight = 1850;

CanvasFont pageFont(int height, bool bold) {
    return {"Arial", height, CanvasFont::Size::CellHeight, bold, false};
}

} // namespace

void printPages(PrintCanvas& canvas, const Letterhead& letterhead,
                const std::vector<std::vector<std::string>>& pages) {
    beginJob(canvas, PageOrientation::Portrait);
    canvas.useTenthsOfMillimetre();
    canvas.setTextAlignment(TextAlignment::LeftTop);
    bool first = true;
    for (const std::vector<std::string>& page : pages) {
        // beginJob has already begun the first page, so only later pages start with newPage.
        if (!first)
            canvas.newPage();
        first = false;
        int y = kTop;
        // Only the first non-empty letterhead line is bold and larger (60 high, then a step of
        // 70). Empty lines are skipped without taking that place.
        bool boldLine = true;
        for (const std::string& line : letterhead) {
            if (line.empty())
                continue;
            canvas.setFont(pageFont(boldLine ? 60 : 45, boldLine));
            canvas.textOut(kLeft, y, printableLine(line));
            y -= boldLine ? 70 : 55;
            boldLine = false;
        }
        // The rule is 4 units thick and sits 10 below the last letterhead line. The text starts 80
        // below that point.
        canvas.rectangle(kLeft, y - 10, kRight, y - 14);
        y -= 80;
        const std::size_t shown = std::min(page.size(), kLinesPerPage);
        for (std::size_t i = 0; i < shown; ++i) {
            const std::string_view line = page[i];
            const bool bold = line.starts_with("**");
            canvas.setFont(pageFont(40, bold));
            canvas.textOut(kLeft, y, printableLine(bold ? line.substr(2) : line));
            y -= kLineHeight;
        }
    }
    canvas.endDocument();
}

} // namespace filmeria
