#pragma once
// The companion (`filmeria-archivi`) run by the program for the owner's safety net: found where
// it was shipped, run to its end while the window keeps painting.
#include <QString>
#include <QStringList>

namespace filmeria {

inline constexpr const char* kNoCompanion = "Il programma di copia (filmeria-archivi) non si trova accanto a "
                                            "Filmeria Pro: reinstallare il programma.";

// The first of `candidates` that is there and can be run; empty when none is.
QString findCompanion(const QStringList& candidates);

struct CompanionRun {
    int status = -1; // its exit status; -1 when it could not run or was stopped
    QString out;     // its standard output (UTF-8)
    QString err;     // its error output
};

// Runs the companion with `arguments` to its end, the toolkit's painting served meanwhile (the
// clerk's input is not: the window waits for the work).
CompanionRun runCompanion(const QString& companion, const QStringList& arguments);

} // namespace filmeria
