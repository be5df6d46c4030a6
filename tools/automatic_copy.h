#pragma once
// The automatic copy of a data folder: at most once a day, when the program closes, a backup of
// the folder (the same ZIP as `filmeria-archivi backup`) into a folder of copies, the last few
// kept. The choices and the last outcome are kept in the store's Tessera.ini, section
// "Copie di sicurezza".
#include "core/dates.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace filmeria {

inline constexpr const char* kCopiesSection = "Copie di sicurezza";
inline constexpr const char* kCopiesFolderName = "Copie di sicurezza Filmeria Pro";
inline constexpr int kDefaultCopiesKept = 7;
inline constexpr int kCopyWarningDays = 3;

struct AutomaticCopySettings {
    bool enabled = true;                // "Automatica": "no" turns it off
    std::string folder;                 // "Cartella": where the copies go; empty for the default
    int kept = kDefaultCopiesKept;      // "Copie da tenere", 1 to 99
    std::optional<CivilDate> lastTried; // "Ultimo tentativo"
    std::optional<CivilDate> lastMade;  // "Ultima copia"
    std::string lastFailure;            // "Errore": why the last try failed; empty when it did not
};

// The settings of the data folder `folder`; missing or unreadable values give the defaults.
AutomaticCopySettings readAutomaticCopySettings(const std::string& folder);
// Keeps the owner's choices (enabled, folder, kept); throws ArchiveError.
void writeAutomaticCopyChoices(const std::string& folder, const AutomaticCopySettings& settings);

// Where the copies go: the chosen folder, else "Copie di sicurezza Filmeria Pro" in `home`.
std::string copiesFolder(const AutomaticCopySettings& settings, const std::string& home);

// Whether a copy is due on `today`: turned on, and not yet tried today.
bool automaticCopyDue(const AutomaticCopySettings& settings, const CivilDate& today);

// The copy's file name for the moment it is made: "Filmeria Pro 2026-12-13 18.05.zip", so that
// the names sort in the order the copies were made.
std::string automaticCopyName(const CivilDate& day, int hour, int minute);

// The copies of the folder of copies (the names automaticCopyName makes), oldest first.
std::vector<std::string> automaticCopiesIn(const std::string& folder);

struct AutomaticCopyOutcome {
    bool made = false;
    std::string path;                 // the copy written
    std::vector<std::string> removed; // older copies removed, beyond the number kept
    std::string failure;              // in plain words, when not made
};

// Makes the copy of `folder` into the folder of copies (created when missing), removes the
// copies beyond the number kept (only once the new one is whole), and records the outcome in
// the settings. A copy that cannot be made leaves no partial file and removes nothing.
AutomaticCopyOutcome makeAutomaticCopy(const std::string& folder, const std::string& home,
                                       const CivilDate& today, int hour, int minute);

// The line the main window shows at start when the owner should know: the last copy failed,
// or the newest is more than kCopyWarningDays days old (or there is none yet); empty otherwise
// and when the copies are turned off (UTF-8).
std::string automaticCopyWarning(const AutomaticCopySettings& settings, const CivilDate& today);

// The companion's `copia-automatica`: the copy of `folder` now, whatever the day, into the folder
// of copies under $HOME, the outcome on `out` or `errors`. 0 made, 2 not made.
int runAutomaticCopy(const std::string& folder, std::ostream& out, std::ostream& errors);

} // namespace filmeria
