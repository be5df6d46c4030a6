/*
 * Makes the automatic copy and runs it as a command. makeAutomaticCopy reads the folder's copy
 * settings, creates the folder of copies, writes the ZIP through backupDataFolder, prunes older
 * copies and records the outcome in the settings. runAutomaticCopy supplies HOME and the local
 * date and time, optionally replacing the date with a given day, then reports the outcome.
 */
#include "tools/automatic_copy.h"

#include "core/text_rules.h"
#include "tools/backup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>
#include <sstream>
#include <sys/stat.h>

namespace filmeria {
namespace {

// A line of the backup's messages, a line break at most.
std::string firstLine(const std::string& text) {
    // With no line break, find gives npos and substr keeps the whole text.
    return trimmed(text.substr(0, text.find('\n')));
}

} // namespace

AutomaticCopyOutcome makeAutomaticCopy(const std::string& folderGiven, const std::string& home,
                                       const CivilDate& today, int hour, int minute, Progress* writing) {
    const std::string folder = withTrailingSeparator(folderGiven);
    const AutomaticCopySettings settings = readAutomaticCopySettings(folder);
    AutomaticCopyOutcome outcome;
    const std::string copies = copiesFolder(settings, home);
    std::ostringstream progress;
    std::ostringstream errors;
    // Stays 2 when the folder of copies cannot be made, so nothing is written.
    int status = 2;
    if (::mkdir(copies.c_str(), 0700) != 0 && errno != EEXIST) {
        errors << "impossibile creare la cartella '" << copies << "': " << std::strerror(errno);
    } else {
        outcome.path = copies + automaticCopyName(today, hour, minute);
        status = backupDataFolder(folder, outcome.path, progress, errors, writing);
    }
    // Status 1 still counts as made: the ZIP was written with some files left out, and failure
    // holds the first line of the errors.
    outcome.made = status != 2;
    if (status != 0)
        outcome.failure = firstLine(errors.str());
    if (outcome.made) {
        // Only once the new copy is whole are the oldest removed.
        std::vector<std::string> all = automaticCopiesIn(copies);
        // With kept 3 and five copies listed, the first two go; a name that cannot be removed
        // still leaves the list but is not reported.
        while (all.size() > static_cast<std::size_t>(settings.kept)) {
            if (std::remove((copies + all.front()).c_str()) == 0)
                outcome.removed.push_back(all.front());
            all.erase(all.begin());
        }
    } else {
        // A copy not made names no file.
        outcome.path.clear();
    }
    recordAutomaticCopy(folder, today, outcome.made, outcome.failure);
    return outcome;
}

int runAutomaticCopy(const std::string& folder, const std::string& day, std::ostream& out,
                     std::ostream& errors) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        errors << "cartella personale (HOME) non indicata\n";
        return 2;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    CivilDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    if (!day.empty()) {
        const std::optional<CivilDate> given = parseDate(day);
        if (!given) {
            errors << "data non valida: \"" << day << "\" (prevista gg/mm/aaaa)\n";
            return 2;
        }
        // Only the recorded day changes; the hour and minute of the name stay the current ones.
        today = *given;
    }
    const AutomaticCopyOutcome outcome = makeAutomaticCopy(folder, home, today, local.tm_hour, local.tm_min);
    if (!outcome.made) {
        errors << "copia automatica non fatta: " << outcome.failure << "\n";
        return 2;
    }
    out << "copia automatica scritta in " << outcome.path << "\n";
    for (const std::string& name : outcome.removed)
        out << "tolta la copia meno recente: " << name << "\n";
    // A copy made with files left out still exits 0, with its reason on errors.
    if (!outcome.failure.empty())
        errors << outcome.failure << "\n";
    return 0;
}

} // namespace filmeria
