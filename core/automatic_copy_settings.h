#pragma once
// The automatic copy's settings and its rules that need no ZIP: at most once a day, when the
// program closes, a copy of the data folder goes into a folder of copies, the last few kept. The
// choices and the last outcome are kept in the store's Tessera.ini, section "Copie di sicurezza".
#include "core/dates.h"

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
    std::string handFolder;             // "Ultima cartella": where the last copy made by hand went
};

// The settings of the data folder `folder`; missing or unreadable values give the defaults.
AutomaticCopySettings readAutomaticCopySettings(const std::string& folder);
// Keeps the owner's choices (enabled, folder, kept); throws ArchiveError.
void writeAutomaticCopyChoices(const std::string& folder, const AutomaticCopySettings& settings);
// Keeps the folder of a copy made by hand, offered first the next time; throws ArchiveError.
void writeHandCopyFolder(const std::string& folder, const std::string& copies);
// Records a try of `today`: made or not, and why not (`failure`, empty when nothing went
// wrong). A record that cannot be written is let go: the copy stands or fails all the same.
void recordAutomaticCopy(const std::string& folder, const CivilDate& today, bool made,
                         const std::string& failure);

// Where the copies go: the chosen folder, else "Copie di sicurezza Filmeria Pro" in `home`.
std::string copiesFolder(const AutomaticCopySettings& settings, const std::string& home);

// Whether a copy is due on `today`: turned on, and not yet tried today.
bool automaticCopyDue(const AutomaticCopySettings& settings, const CivilDate& today);

// The copy's file name for the moment it is made: "Filmeria Pro 2026-12-13 18.05.zip", so that
// the names sort in the order the copies were made.
std::string automaticCopyName(const CivilDate& day, int hour, int minute);

// The folders a copy made by hand is offered into: the last one used, the automatic copies' folder,
// then every removable disk mounted under `media` (/media/<user>/<disk> or /media/<disk>), each once.
std::vector<std::string> handCopyFolders(const AutomaticCopySettings& settings, const std::string& home,
                                         const std::string& media);

// The copies of the folder of copies (the names automaticCopyName makes), oldest first.
std::vector<std::string> automaticCopiesIn(const std::string& folder);

// The line the main window shows at start when the owner should know: the last copy failed,
// or the newest is more than kCopyWarningDays days old; empty otherwise, before the first try and
// when the copies are turned off (UTF-8).
std::string automaticCopyWarning(const AutomaticCopySettings& settings, const CivilDate& today);

} // namespace filmeria
