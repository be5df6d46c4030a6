#pragma once
// Letters and one-page summaries: A4 portrait pages of text lines under the store's letterhead
// (its lines at the top, the first in bold, a rule under them).
#include "reports/letterhead.h"
#include "reports/print_canvas.h"

#include <string>
#include <vector>

namespace filmeria {

// The lines a page holds under the letterhead; a page's lines beyond them are not printed, so
// callers keep their pages to this.
inline constexpr std::size_t kLinesPerPage = 48;

// Draws the whole job, one page per entry of `pages` (Windows-1252 lines; a line starting with
// "**" is printed in bold, without the stars).
void printPages(PrintCanvas& canvas, const Letterhead& letterhead,
                const std::vector<std::vector<std::string>>& pages);

} // namespace filmeria
