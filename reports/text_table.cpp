/*
 * Stores a grid's cells as one byte string plus each cell's end offset, written row by row. A cell
 * starts where the previous one ends, so cells never written read as empty.
 */
#include "reports/text_table.h"

#include "core/text_rules.h"

#include <algorithm>

namespace filmeria {

TextTable::TextTable(int rows, int columns)
    : rows_(rows)
    , columns_(columns) {}

std::string_view TextTable::cell(int row, int column) const {
    const std::size_t index =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    // A cell past the last written one, or outside the columns, reads as empty. In a 9-column
    // grid, row 1, column 2 is index 11.
    if (row < 0 || column < 0 || column >= columns_ || index >= ends_.size())
        return {};
    const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

void TextTable::append(std::string_view text) {
    bytes_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    // The rows written are the ceiling of cells over columns: 10 cells in 9 columns make 2 rows.
    const int written = static_cast<int>((ends_.size() + static_cast<std::size_t>(columns_) - 1) /
                                         static_cast<std::size_t>(columns_));
    if (written > rows_)
        rows_ = written;
}

void TextTable::endRow() {
    // Pads the current row with empty cells, each ending where the last cell ended.
    while (ends_.size() % static_cast<std::size_t>(columns_) != 0)
        ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void TextTable::setRows(int rows) {
    rows_ = rows;
}

std::string exportCellText(std::string_view text) {
    const std::string_view kept = trimmedView(text);
    if (std::all_of(kept.begin(), kept.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 32 && c != 127; }))
        return std::string(kept); // the usual cell: nothing inside to remove
    std::string out;
    out.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const char c = kept[i];
        // A CRLF pair becomes one line feed, and so does a lone CR or a lone LF.
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n')
                ++i;
            out += '\n';
        } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
            out += c;
        }
    }
    return out;
}

} // namespace filmeria
