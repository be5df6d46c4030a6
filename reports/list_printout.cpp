/*
 * Prints a LineList as one job: a title between two hyphen rules in Courier New, then the lines
 * two 8-point heights apart with page breaks, then an underscore rule and the print moment.
 * Progress hears of each line.
 */
#include "reports/list_printout.h"

#include <cstdlib>

namespace filmeria {
namespace {

constexpr int kLeft = 150;
constexpr const char* kHyphenRule = "------------------------";
constexpr const char* kUnderscoreRule = "____________________";

// Sets a Courier New font of `points` and returns h(points), its height in device pixels.
int useCourier(PrintCanvas& canvas, int points) {
    canvas.setFont({"Courier New", points, CanvasFont::Size::Points});
    return std::abs(canvas.fontHeight());
}

} // namespace

void printList(PrintCanvas& canvas, const LineList& lines, std::string_view title,
               PageOrientation orientation, const PrintMoment& now, Progress* progress) {
    beginJob(canvas, orientation);

    int y = 2 * useCourier(canvas, 14);
    canvas.textOut(kLeft, y, kHyphenRule);
    const int h12 = useCourier(canvas, 12);
    y += h12;
    canvas.textOut(kLeft, y, printableLine(title));
    y += h12;
    // Switching back to 14 points makes the second rule match the first one.
    useCourier(canvas, 14);
    canvas.textOut(kLeft, y, kHyphenRule);
    const int h8 = useCourier(canvas, 8);
    y += 3 * h8;
    const std::uint64_t total = lines.size();
    std::uint64_t done = 0;
    for (const std::string_view line : lines) {
        advanceOrStop(progress, done++, total);
        // A new page begins when the next line would fall within three 8-point heights of the
        // page's bottom. The first line of the new page sits two heights down.
        if (y >= canvas.pageHeight() - 3 * h8) {
            y = 2 * h8;
            canvas.newPage();
        }
        canvas.textOut(kLeft, y, printableLine(line));
        y += 2 * h8;
    }
    // This reports completion even for an empty list, whose loop reports nothing.
    advanceOrStop(progress, total, total);
    canvas.textOut(kLeft, y + 50, kUnderscoreRule);
    const auto [date, time] = now();
    canvas.textOut(kLeft, y + 150, "Stampa eseguita in data " + date + " alle ore " + time);
    canvas.endDocument();
}

} // namespace filmeria
