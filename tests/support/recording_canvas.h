/*
 * A PrintCanvas double for tests. Each drawing call is turned into one text line and appended to
 * the public calls list in call order, so a test can search that list or filter it with
 * starting(). Apart from that list, the only state kept is the last font set. fontHeight reads
 * that font, so its answer depends on which setFont came before it.
 */
#pragma once
// A print canvas that keeps every call with its arguments, one line each, and answers font
// heights and the page height as a printer of `dpi` dots per inch would.
#include "reports/print_canvas.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace filmeria::testing {

class RecordingCanvas final : public PrintCanvas {
public:
    // The dpi is used only in the point-to-height conversion, and pageHeight is only handed back.
    // The canvas never breaks pages itself; newPage is just recorded.
    explicit RecordingCanvas(int dpi = 600, int pageHeight = 6814)
        : dpi_(dpi)
        , pageHeight_(pageHeight) {}

    void reselectPrinter() override { calls.push_back("reselect"); }
    void askForColour() override { calls.push_back("colour"); }
    void setOrientation(PageOrientation o) override {
        calls.push_back(o == PageOrientation::Portrait ? "portrait" : "landscape");
    }
    void beginDocument() override { calls.push_back("begin"); }
    void useTenthsOfMillimetre() override { calls.push_back("lometric"); }
    void setTextAlignment(TextAlignment a) override {
        calls.push_back(a == TextAlignment::Right ? "align right" : "align left");
    }
    void setFont(const CanvasFont& f) override {
        font_ = f;
        std::string line = "font " + f.name + (f.sizeIn == CanvasFont::Size::Points ? " pt " : " cell ") +
                           std::to_string(f.size);
        if (f.bold)
            line += " bold";
        if (f.italic)
            line += " italic";
        if (f.underline)
            line += " underline";
        calls.push_back(line);
    }
    int fontHeight() const override {
        if (font_.sizeIn == CanvasFont::Size::CellHeight)
            return font_.size;
        // A point size becomes a negative device height. For example, size 10 at 600 dpi gives
        // -lround(10 * 600 / 72.0) = -lround(83.33) = -83. A cell height is returned as given,
        // without a sign change.
        return -static_cast<int>(std::lround(font_.size * dpi_ / 72.0));
    }
    void textOut(int x, int y, std::string_view text) override {
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text));
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        calls.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
                        "," + std::to_string(y2));
    }
    void fillRectangle(int x1, int y1, int x2, int y2, std::uint32_t rgb) override {
        char colour[8];
        // Only the low 24 bits of rgb are written, as six upper-case hex digits, so 0x1F4E79
        // becomes "#1F4E79", the text the statistics tests look for. The 8-byte buffer holds '#',
        // the six digits and the terminator.
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
        calls.push_back("fill " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
                        "," + std::to_string(y2) + " " + colour);
    }
    void drawPicture(int x, int y, PrintPicture) override {
        calls.push_back("picture reel " + std::to_string(x) + "," + std::to_string(y));
    }
    int pageHeight() const override { return pageHeight_; }
    void newPage() override { calls.push_back("page"); }
    void endDocument() override { calls.push_back("end"); }

    // The calls that start with `prefix`, in order.
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // rfind with position 0 matches only at the start of a call, so a call that holds the
            // prefix further in is left out. An empty prefix returns every call.
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        }
        return out;
    }

    std::vector<std::string> calls;

private:
    int dpi_;
    int pageHeight_;
    // Default-constructed until the first setFont, so a fontHeight before any setFont reads the
    // default fields.
    CanvasFont font_;
};

} // namespace filmeria::testing
