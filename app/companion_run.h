#pragma once
// The companion (`filmeria-archivi`) run by the program for the owner's safety net: found where
// it was shipped, run to its end while the window keeps painting.
#include "core/progress.h"

#include <QString>
#include <QStringList>

namespace filmeria {

// Asks the companion for its progress as lines on its error output.
inline constexpr const char* kCompanionProgressOption = "--avanzamento";

inline constexpr const char* kNoCompanion = "Il programma di copia (filmeria-archivi) non si trova accanto a "
                                            "Filmeria Pro: reinstallare il programma.";

// The first of `candidates` that is there and can be run; empty when none is.
QString findCompanion(const QStringList& candidates);

struct CompanionRun {
    int status = -1;      // its exit status; -1 when it could not run or was stopped
    QString out;          // its standard output (UTF-8)
    QString err;          // its error output, its progress lines left out
    bool stopped = false; // stopped through the progress
};

// Runs the companion with `arguments` to its end, the toolkit's painting served meanwhile (the
// clerk's input is not: the window waits for the work). With `progress`, the companion is asked
// for its progress ("fase: N%" lines) and `progress` hears it; stopped through it, the companion
// is killed.
CompanionRun runCompanion(const QString& companion, const QStringList& arguments,
                          Progress* progress = nullptr);

// The percentage of a companion's progress line ("scrittura: 40%"); -1 for another line.
int companionPercent(const QString& line);

} // namespace filmeria
