#include "tools/automatic_copy.h"

#include "core/posix_file.h"
#include "core/profile_strings.h"
#include "core/text_rules.h"
#include "reports/letterhead.h"
#include "tools/backup.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <sys/stat.h>

namespace filmeria {
namespace {

constexpr const char* kEnabledKey = "Automatica";
constexpr const char* kFolderKey = "Cartella";
constexpr const char* kKeptKey = "Copie da tenere";
constexpr const char* kTriedKey = "Ultimo tentativo";
constexpr const char* kMadeKey = "Ultima copia";
constexpr const char* kFailureKey = "Errore";
constexpr std::string_view kPrefix = "Filmeria Pro ";

std::string two(int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// "Filmeria Pro YYYY-MM-DD HH.MM.zip"
bool isCopyName(std::string_view name) {
    constexpr std::string_view shape = "Filmeria Pro 0000-00-00 00.00.zip";
    if (name.size() != shape.size() || !name.starts_with(kPrefix) || !name.ends_with(".zip"))
        return false;
    for (std::size_t i = kPrefix.size(); i < shape.size() - 4; ++i) {
        const bool digit = shape[i] == '0';
        if (digit != (name[i] >= '0' && name[i] <= '9') || (!digit && name[i] != shape[i]))
            return false;
    }
    return true;
}

// A line of the backup's messages, a line break at most.
std::string firstLine(const std::string& text) {
    return trimmed(text.substr(0, text.find('\n')));
}

} // namespace

AutomaticCopySettings readAutomaticCopySettings(const std::string& folder) {
    AutomaticCopySettings settings;
    std::string text;
    const auto value = [&](const char* key) {
        try {
            return trimmed(readProfileString(letterheadPath(folder), kCopiesSection, key));
        } catch (const ArchiveError&) {
            return std::string();
        }
    };
    settings.enabled = !equalsIgnoringAsciiCase(value(kEnabledKey), "no");
    settings.folder = value(kFolderKey);
    const std::string kept = value(kKeptKey);
    int n = 0;
    if (const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), n);
        error == std::errc() && end == kept.data() + kept.size() && n >= 1 && n <= 99)
        settings.kept = n;
    settings.lastTried = parseDate(value(kTriedKey));
    settings.lastMade = parseDate(value(kMadeKey));
    settings.lastFailure = value(kFailureKey);
    return settings;
}

void writeAutomaticCopyChoices(const std::string& folder, const AutomaticCopySettings& settings) {
    writeProfileStrings(letterheadPath(folder), kCopiesSection,
                        {{kEnabledKey, settings.enabled ? "si" : "no"},
                         {kFolderKey, trimmed(settings.folder)},
                         {kKeptKey, std::to_string(settings.kept)}});
}

std::string copiesFolder(const AutomaticCopySettings& settings, const std::string& home) {
    if (!trimmed(settings.folder).empty())
        return withTrailingSeparator(trimmed(settings.folder));
    return withTrailingSeparator(home) + kCopiesFolderName + "/";
}

bool automaticCopyDue(const AutomaticCopySettings& settings, const CivilDate& today) {
    return settings.enabled && !(settings.lastTried && *settings.lastTried == today);
}

std::string automaticCopyName(const CivilDate& day, int hour, int minute) {
    return std::string(kPrefix) + std::to_string(day.year) + '-' + two(day.month) + '-' + two(day.day) + ' ' +
           two(hour) + '.' + two(minute) + ".zip";
}

std::vector<std::string> automaticCopiesIn(const std::string& folder) {
    std::vector<std::string> copies;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return copies;
    while (const dirent* entry = ::readdir(dir.get()))
        if (isCopyName(entry->d_name))
            copies.emplace_back(entry->d_name);
    std::sort(copies.begin(), copies.end());
    return copies;
}

AutomaticCopyOutcome makeAutomaticCopy(const std::string& folderGiven, const std::string& home,
                                       const CivilDate& today, int hour, int minute) {
    const std::string folder = withTrailingSeparator(folderGiven);
    const AutomaticCopySettings settings = readAutomaticCopySettings(folder);
    AutomaticCopyOutcome outcome;
    const std::string copies = copiesFolder(settings, home);
    std::ostringstream progress;
    std::ostringstream errors;
    int status = 2;
    if (::mkdir(copies.c_str(), 0700) != 0 && errno != EEXIST) {
        errors << "impossibile creare la cartella '" << copies << "': " << std::strerror(errno);
    } else {
        outcome.path = copies + automaticCopyName(today, hour, minute);
        status = backupDataFolder(folder, outcome.path, progress, errors);
    }
    outcome.made = status != 2;
    if (status != 0)
        outcome.failure = firstLine(errors.str());
    if (outcome.made) {
        // Only once the new copy is whole are the oldest removed.
        std::vector<std::string> all = automaticCopiesIn(copies);
        while (all.size() > static_cast<std::size_t>(settings.kept)) {
            if (std::remove((copies + all.front()).c_str()) == 0)
                outcome.removed.push_back(all.front());
            all.erase(all.begin());
        }
    } else {
        outcome.path.clear();
    }
    std::vector<std::pair<std::string, std::string>> record{{kTriedKey, formatDate(today)},
                                                            {kFailureKey, outcome.failure}};
    if (outcome.made)
        record.emplace_back(kMadeKey, formatDate(today));
    try {
        writeProfileStrings(letterheadPath(folder), kCopiesSection, record);
    } catch (const ArchiveError&) {
        // The copy stands; only its record is missing, and the next start says nothing new.
    }
    return outcome;
}

std::string automaticCopyWarning(const AutomaticCopySettings& settings, const CivilDate& today) {
    if (!settings.enabled || !settings.lastTried)
        return {};
    if (!settings.lastFailure.empty())
        return "Attenzione: l'ultima copia di sicurezza automatica (" + formatDate(*settings.lastTried) +
               ") non è riuscita: " + settings.lastFailure;
    if (!settings.lastMade)
        return "Attenzione: nessuna copia di sicurezza automatica è ancora riuscita.";
    const long age = daysFromCivil(today) - daysFromCivil(*settings.lastMade);
    if (age > kCopyWarningDays)
        return "Attenzione: l'ultima copia di sicurezza automatica è del " + formatDate(*settings.lastMade) +
               ", " + std::to_string(age) + " giorni fa.";
    return {};
}

int runAutomaticCopy(const std::string& folder, std::ostream& out, std::ostream& errors) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        errors << "cartella personale (HOME) non indicata\n";
        return 2;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const AutomaticCopyOutcome outcome = makeAutomaticCopy(
        folder, home, {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min);
    if (!outcome.made) {
        errors << "copia automatica non fatta: " << outcome.failure << "\n";
        return 2;
    }
    out << "copia automatica scritta in " << outcome.path << "\n";
    for (const std::string& name : outcome.removed)
        out << "tolta la copia meno recente: " << name << "\n";
    if (!outcome.failure.empty())
        errors << outcome.failure << "\n";
    return 0;
}

} // namespace filmeria
