// The result lines of every list: their order, and find-in-list over them.
#include "reports/line_list.h"
#include "reports/list_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace filmeria {
namespace {

// LineList is walked as string_views; copying each into a std::string lets EXPECT_EQ compare it
// with a plain vector and print both sides on failure.
std::vector<std::string> asVector(const LineList& lines) {
    std::vector<std::string> out;
    for (const std::string_view line : lines)
        out.emplace_back(line);
    return out;
}

TEST(LineList, SortsAsTextWithoutCaseForLettersAndKeepsEqualLinesInOrder) {
    LineList lines{"rossi",      "Bianchi",
                   "ROSSI luca", "rossi",
                   "Rossi",      "\xC0ngela",
                   "",           "b",
                   "bianchi b",  std::string_view("ab\0c", 4),
                   "ab",         "abcdefghij2",
                   "ABCDEFGHIJ1"};
    lines.sortAsText();
    // The order shows the rules: only A to Z fold, so the byte 0xC0 (192) sorts after 'r' (114); a
    // line that begins another comes first, so "" leads and "ab" precedes "ab\0c", whose NUL byte
    // counts; "ABCDEFGHIJ1" precedes "abcdefghij2" only at the eleventh character; the three tied
    // rossi lines keep their input order.
    EXPECT_EQ(asVector(lines), (std::vector<std::string>{"", "ab", std::string("ab\0c", 4), "ABCDEFGHIJ1",
                                                         "abcdefghij2", "b", "Bianchi", "bianchi b", "rossi",
                                                         "rossi", "Rossi", "ROSSI luca", "\xC0ngela"}));
}

// Lines of random bytes, and lines that all begin alike (in either case, some no longer than
// the beginning, some tied far past the sort's keys), as a list of slips does.
TEST(LineList, SortAgreesWithAPlainFoldedStableSortOnRandomLines) {
    // The explicit length keeps the NUL byte; '@', '[', '`' and '{' sit just outside the letter
    // ranges and the two high bytes lie above every letter, so a wider fold or a signed compare
    // would show.
    const std::string alphabet = std::string("aAbBzZ@[`{ \x00\xE0\xC0", 14);
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (const std::string prefix :
         {"", "Scheda n. ", "Scheda n. 0000000000000000000000000000000000000000"}) {
        // Each prefix starts from the same seed, so a failure repeats.
        std::mt19937 random(7);
        LineList lines;
        std::vector<std::string> expected;
        for (int i = 0; i < 2000; ++i) {
            std::string line = prefix;
            // Random case in the prefix gives lines that differ only in case, which must tie and
            // keep their order.
            for (char& c : line)
                if (random() % 2)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // From zero to eleven characters follow, so some lines are the prefix alone.
            for (int n = static_cast<int>(random() % 12); n > 0; --n)
                line += alphabet[random() % alphabet.size()];
            lines.push_back(line);
            expected.push_back(line);
        }
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
                return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
            });
        });
        lines.sortAsText();
        EXPECT_EQ(asVector(lines), expected) << "lines beginning \"" << prefix << "\"";
    }
}

TEST(ListFinder, NewKeyFromTheTopSameKeyAfterTheSelectionWrappingAround) {
    const LineList lines{"Bar Sport", "Il Baretto", "Rossi", "BARBERIA"};
    // The finder remembers its key between calls, so these checks depend on their order.
    ListFinder finder;
    // A new key searches from the first line whatever the selection; matching is by containment
    // without case, as "Il Baretto" and "BARBERIA" show.
    EXPECT_EQ(finder.find(lines, 2, "bar"), 0);
    EXPECT_EQ(finder.find(lines, 0, "bar"), 1);
    EXPECT_EQ(finder.find(lines, 1, "bar"), 3);
    EXPECT_EQ(finder.find(lines, 3, "bar"), 0); // wraps
    EXPECT_EQ(finder.find(lines, 0, "verdi"), std::nullopt);
    EXPECT_EQ(finder.find(lines, 0, ""), std::nullopt);
    EXPECT_EQ(finder.find(LineList{}, -1, "bar"), std::nullopt);
}

} // namespace
} // namespace filmeria
