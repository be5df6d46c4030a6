/*
 * Reads and writes the automatic copy's entries in the data folder's Tessera.ini through the
 * profile-string helpers, and derives from them whether a copy is due, its file name, where it
 * goes and the warning for the main window. Reading turns any missing or failing entry into its
 * default. Writing the owner's choices or the hand folder lets ArchiveError through, while the
 * record of each try swallows it. Copy names are zero-padded to one width, so sorting them by name
 * sorts them by time. handCopyFolders merges the settings' folders with the folders mounted under
 * the media folder.
 */
#include "core/automatic_copy_settings.h"

#include "core/posix_file.h"
#include "core/profile_strings.h"
#include "core/text_rules.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filmeria {
namespace {

constexpr const char* kEnabledKey = "Automatica";
constexpr const char* kFolderKey = "Cartella";
constexpr const char* kKeptKey = "Copie da tenere";
constexpr const char* kTriedKey = "Ultimo tentativo";
constexpr const char* kMadeKey = "Ultima copia";
constexpr const char* kFailureKey = "Errore";
constexpr const char* kHandFolderKey = "Ultima cartella";
constexpr std::string_view kPrefix = "Filmeria Pro ";

// Pads to two digits, 5 giving "05", so every copy name has one length and names compare as dates.
std::string two(int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// "Filmeria Pro YYYY-MM-DD HH.MM.zip"
bool isCopyName(std::string_view name) {
    // Each '0' of the template marks a place for a digit; every other place must hold the
    // template's own character.
    constexpr std::string_view shape = "Filmeria Pro 0000-00-00 00.00.zip";
    if (name.size() != shape.size() || !name.starts_with(kPrefix) || !name.ends_with(".zip"))
        return false;
    // Only the part between the prefix and ".zip" is checked here, both ends being checked above:
    // "Filmeria Pro 2009-03-07 18.05.zip" passes, while "Filmeria Pro 2009-3-07 18.05.zip" fails
    // on its length.
    for (std::size_t i = kPrefix.size(); i < shape.size() - 4; ++i) {
        const bool digit = shape[i] == '0';
        if (digit != (name[i] >= '0' && name[i] <= '9') || (!digit && name[i] != shape[i]))
            return false;
    }
    return true;
}

std::string settingsPath(const std::string& folder) {
    return trimmed(folder + "Tessera.ini");
}

} // namespace

AutomaticCopySettings readAutomaticCopySettings(const std::string& folder) {
    AutomaticCopySettings settings;
    std::string text;
    // Each key is read on its own, and a read that throws gives an empty text, so a missing or
    // unreadable Tessera.ini yields every default.
    const auto value = [&](const char* key) {
        try {
            return trimmed(readProfileString(settingsPath(folder), kCopiesSection, key));
        } catch (const ArchiveError&) {
            return std::string();
        }
    };
    // Only "no", in any case, turns the copies off; a missing or other value, "false" included,
    // leaves them on.
    settings.enabled = !equalsIgnoringAsciiCase(value(kEnabledKey), "no");
    settings.folder = value(kFolderKey);
    const std::string kept = value(kKeptKey);
    int n = 0;
    // The whole text must be a number from 1 to 99: "12" is taken, while "7x", "0", "100" or a
    // blank leave the default of 7.
    if (const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), n);
        error == std::errc() && end == kept.data() + kept.size() && n >= 1 && n <= 99)
        settings.kept = n;
    // A missing or malformed date reads as never.
    settings.lastTried = parseDate(value(kTriedKey));
    settings.lastMade = parseDate(value(kMadeKey));
    settings.lastFailure = value(kFailureKey);
    settings.handFolder = value(kHandFolderKey);
    return settings;
}

void writeAutomaticCopyChoices(const std::string& folder, const AutomaticCopySettings& settings) {
    // Only the three choices are passed: "si" or "no", the folder trimmed, and the count as
    // digits.
    writeProfileStrings(settingsPath(folder), kCopiesSection,
                        {{kEnabledKey, settings.enabled ? "si" : "no"},
                         {kFolderKey, trimmed(settings.folder)},
                         {kKeptKey, std::to_string(settings.kept)}});
}

std::string copiesFolder(const AutomaticCopySettings& settings, const std::string& home) {
    // A folder of blanks counts as none chosen.
    if (!trimmed(settings.folder).empty())
        return withTrailingSeparator(trimmed(settings.folder));
    return withTrailingSeparator(home) + kCopiesFolderName + "/";
}

void recordAutomaticCopy(const std::string& folder, const CivilDate& today, bool made,
                         const std::string& failure) {
    // The failure is written even when empty, which clears an earlier one, so the warning stops
    // after a good copy.
    std::vector<std::pair<std::string, std::string>> record{{kTriedKey, formatDate(today)},
                                                            {kFailureKey, failure}};
    // The date of the last copy moves only on success, so the warning's age counts from the last
    // copy that worked.
    if (made)
        record.emplace_back(kMadeKey, formatDate(today));
    try {
        writeProfileStrings(settingsPath(folder), kCopiesSection, record);
    } catch (const ArchiveError&) {
        // The copy stands or fails all the same; only its record is missing.
    }
}

void writeHandCopyFolder(const std::string& folder, const std::string& copies) {
    writeProfileStrings(settingsPath(folder), kCopiesSection, {{kHandFolderKey, trimmed(copies)}});
}

std::vector<std::string> handCopyFolders(const AutomaticCopySettings& settings, const std::string& home,
                                         const std::string& media) {
    std::vector<std::string> folders;
    const auto add = [&folders](const std::string& folder) {
        // Folders are compared with their trailing separator, so "/a" and "/a/" count once and
        // keep their first place: the hand folder, then the copies folder, then the disks.
        const std::string f = withTrailingSeparator(folder);
        if (std::find(folders.begin(), folders.end(), f) == folders.end())
            folders.push_back(f);
    };
    if (!trimmed(settings.handFolder).empty())
        add(trimmed(settings.handFolder));
    add(copiesFolder(settings, home));
    // A disk is a folder of /media/<user>/, or of /media/ itself.
    const auto subfolders = [](const std::string& parent) {
        std::vector<std::string> found;
        // The directory handle is closed on every return; an unreadable or missing parent gives no
        // folders.
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(parent.c_str()), ::closedir);
        if (!dir)
            return found;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string name = entry->d_name;
            struct stat st {};
            // stat follows links, so a link to a folder is listed too.
            if (name != "." && name != ".." && ::stat((parent + name).c_str(), &st) == 0 &&
                S_ISDIR(st.st_mode))
                found.push_back(parent + name + "/");
        }
        // Sorted because readdir returns entries in no set order.
        std::sort(found.begin(), found.end());
        return found;
    };
    // The desktop mounts a stick in /media/<user>/<disk>; older systems in /media/<disk>.
    const passwd* user = ::getpwuid(::getuid());
    // With no account for this user the name is empty and own ends in a double slash, which
    // matches no entry, so every entry goes through the account check below.
    const std::string own = withTrailingSeparator(media) + (user ? user->pw_name : "") + "/";
    for (const std::string& entry : subfolders(withTrailingSeparator(media))) {
        if (entry == own) {
            for (const std::string& disk : subfolders(entry))
                add(disk);
            continue;
        }
        // Another user's folder of disks is no disk of this one.
        const std::string name =
            entry.substr(0, entry.size() - 1).substr(entry.rfind('/', entry.size() - 2) + 1);
        // A folder named after a known account is taken as that user's folder of disks and
        // skipped.
        if (::getpwnam(name.c_str()) == nullptr)
            add(entry);
    }
    return folders;
}

bool automaticCopyDue(const AutomaticCopySettings& settings, const CivilDate& today) {
    // A try that failed today also counts, since recordAutomaticCopy sets the tried date either
    // way; the next try waits for another day.
    return settings.enabled && !(settings.lastTried && *settings.lastTried == today);
}

std::string automaticCopyName(const CivilDate& day, int hour, int minute) {
    // For 7 March 2009 at 18:05 this gives "Filmeria Pro 2009-03-07 18.05.zip".
    return std::string(kPrefix) + std::to_string(day.year) + '-' + two(day.month) + '-' + two(day.day) + ' ' +
           two(hour) + '.' + two(minute) + ".zip";
}

std::vector<std::string> automaticCopiesIn(const std::string& folder) {
    std::vector<std::string> copies;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return copies;
    // Only names of copies count, and a missing folder gives none; since the names share one
    // width, sorting puts them oldest first.
    while (const dirent* entry = ::readdir(dir.get()))
        if (isCopyName(entry->d_name))
            copies.emplace_back(entry->d_name);
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::string automaticCopyWarning(const AutomaticCopySettings& settings, const CivilDate& today) {
    if (!settings.enabled || !settings.lastTried)
        return {};
    // A failure is reported ahead of the age of the last good copy.
    if (!settings.lastFailure.empty())
        return "Attenzione: l'ultima copia di sicurezza automatica (" + formatDate(*settings.lastTried) +
               ") non è riuscita: " + settings.lastFailure;
    if (!settings.lastMade)
        return "Attenzione: nessuna copia di sicurezza automatica è ancora riuscita.";
    // With the last copy on 01/03/2009 and today 05/03/2009, the age is 4, above 3, and the line
    // says "4 giorni fa"; at 3 days nothing is shown.
    const long age = daysFromCivil(today) - daysFromCivil(*settings.lastMade);
    if (age > kCopyWarningDays)
        return "Attenzione: l'ultima copia di sicurezza automatica è del " + formatDate(*settings.lastMade) +
               ", " + std::to_string(age) + " giorni fa.";
    return {};
}

} // namespace filmeria
