#include "app/companion_run.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

namespace filmeria {

QString findCompanion(const QStringList& candidates) {
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    return {};
}

CompanionRun runCompanion(const QString& companion, const QStringList& arguments) {
    CompanionRun run;
    QProcess process;
    process.start(companion, arguments);
    if (!process.waitForStarted(10000)) {
        run.err = process.errorString();
        return run;
    }
    while (!process.waitForFinished(50))
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

} // namespace filmeria
