/*
 * Starts the automatic copy at close when the settings say one is due on the given day, handing it
 * to the first executable companion as a detached process. A companion that is missing or will not
 * start is recorded as a failed try. shippedCompanions lists the candidate paths.
 */
#include "app/closing_copy.h"

#include "core/automatic_copy_settings.h"
#include "core/shipped_files.h"

#include <QFileInfo>
#include <QProcess>

namespace filmeria {

void startAutomaticCopy(const QString& folder, const QDate& today, const QStringList& companions) {
    const std::string store = folder.toStdString();
    const CivilDate day{today.year(), today.month(), today.day()};
    // When no copy is due nothing is started and nothing is recorded.
    if (!automaticCopyDue(readAutomaticCopySettings(store), day))
        return;
    for (const QString& companion : companions) {
        if (!QFileInfo(companion).isExecutable())
            continue;
        // The day goes to the companion as two-digit day, two-digit month and four-digit year,
        // separated by slashes.
        if (QProcess::startDetached(companion,
                                    {QStringLiteral("copia-automatica"), folder, QStringLiteral("--il"),
                                     today.toString(QStringLiteral("dd/MM/yyyy"))}))
            return;
        // The first executable candidate that fails to start ends the search; later candidates are
        // not tried.
        recordAutomaticCopy(store, day, false,
                            "il programma di copia " + companion.toStdString() + " non si avvia");
        return;
    }
    // Reached only when no candidate is executable, an empty list included.
    recordAutomaticCopy(store, day, false,
                        "il programma di copia filmeria-archivi non si trova accanto al programma");
}

QStringList shippedCompanions() {
    QStringList found;
    for (const std::string& path : shippedFileCandidates("filmeria-archivi"))
        found << QString::fromStdString(path);
    return found;
}

} // namespace filmeria
