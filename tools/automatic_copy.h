#pragma once
// The automatic copy itself: the same ZIP as `filmeria-archivi backup`, into the folder of
// copies, the oldest beyond the number kept removed once the new one is whole.
#include "core/automatic_copy_settings.h"
#include "core/progress.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace filmeria {

struct AutomaticCopyOutcome {
    bool made = false;
    std::string path;                 // the copy written
    std::vector<std::string> removed; // older copies removed, beyond the number kept
    std::string failure;              // in plain words, when not made or made without a file
};

// Makes the copy of `folder` into the folder of copies (created when missing), removes the
// copies beyond the number kept (only once the new one is whole), and records the outcome in
// the settings. A copy that cannot be made leaves no partial file and removes nothing. `writing`
// hears how far the ZIP is written.
AutomaticCopyOutcome makeAutomaticCopy(const std::string& folder, const std::string& home,
                                       const CivilDate& today, int hour, int minute,
                                       Progress* writing = nullptr);

// The companion's `copia-automatica`: the copy of `folder` now, whatever the day, into the folder
// of copies under $HOME, the outcome on `out` or `errors`; recorded as made on `day` ("dd/mm/yyyy",
// the program's today) or, when empty, today. 0 made, 2 not made or a day that is not one.
int runAutomaticCopy(const std::string& folder, const std::string& day, std::ostream& out,
                     std::ostream& errors);

} // namespace filmeria
