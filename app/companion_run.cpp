/*
 * Finds the companion and runs it synchronously while the event loop goes on serving. runCompanion
 * starts the process, waits up to ten seconds for it to start, then polls for its end every 50 ms.
 * Without a progress it only serves events other than input. With one, it splits the error output
 * into lines, takes percent lines as progress, keeps the rest, and kills the process when the
 * progress asks to stop.
 */
#include "app/companion_run.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace filmeria {

QString findCompanion(const QStringList& candidates) {
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    return {};
}

int companionPercent(const QString& line) {
    // The pattern is a lowercase word, ": ", then one to three digits and "%": "scrittura: 40%"
    // gives 40, but "Scrittura: 40%" gives -1.
    static const QRegularExpression told(QStringLiteral("^[a-z]+: (\\d{1,3})%$"));
    const QRegularExpressionMatch m = told.match(line.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

CompanionRun runCompanion(const QString& companion, const QStringList& arguments, Progress* progress) {
    CompanionRun run;
    QProcess process;
    QStringList asked = arguments;
    if (progress != nullptr)
        asked << QString::fromLatin1(kCompanionProgressOption);
    process.start(companion, asked);
    // When it fails to start, status stays -1, out stays empty and err holds the process's error
    // text.
    if (!process.waitForStarted(10000)) {
        run.err = process.errorString();
        return run;
    }
    int percent = 0;
    QByteArray pending; // the error output's last line, until it ends
    const auto readErrors = [&] {
        pending += process.readAllStandardError();
        // Only complete lines are taken; a partial one waits in pending, so a percent line split
        // across two reads is still recognised.
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            // Without a progress no line is parsed as a percentage, so all of them go to err.
            if (const int told = progress != nullptr ? companionPercent(line) : -1; told >= 0)
                percent = told;
            else
                run.err += line + QLatin1Char('\n');
        }
    };
    while (!process.waitForFinished(50)) {
        if (progress == nullptr) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            continue;
        }
        readErrors();
        // The progress hears the latest percentage, 0 until the first progress line arrives.
        if (!progress->advance(static_cast<std::uint64_t>(percent), 100)) {
            process.kill();
            process.waitForFinished(10000);
            run.stopped = true;
            return run;
        }
    }
    readErrors();
    // A last line with no newline is appended as it is, never read as a percentage.
    run.err += QString::fromUtf8(pending);
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    // A crash keeps status at -1.
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

} // namespace filmeria
