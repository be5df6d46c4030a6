/*
 * Runs the companion's check on each archive of the data folder and fills a list with one verdict
 * line per archive and an indented line for each problem it reports. check clears the list and
 * damaged_, gathers the archives by name, runs the companion once per archive under one progress
 * bar shared out by file size, and ends with a summary in lblEsito. showEvent runs it on every
 * opening, and "Verifica di nuovo" runs it again. print hands the list's current lines to the
 * result printer.
 */
#include "app/Verifica.h"

#include "app/companion_run.h"
#include "core/data_folder.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/action_guard.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/controls.h"
#include "screenkit/print_job.h"
#include "screenkit/result_list.h"
#include "screenkit/screen_style.h"
#include "screenkit/window_placement.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace filmeria {

TfrmVerifica::TfrmVerifica(Services& services, QStringList companions)
    : services_(services)
    , companions_(std::move(companions)) {
    setObjectName("frmVerifica");
    setUpDialog(this, QStringLiteral(" Verifica archivi"), {760, 480}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));
    makeLabel(this, QStringLiteral("Ogni archivio della cartella dei dati, controllato record per record"),
              {12, 12, 736, 20}, style::verdana(9, true));
    lstRecords = makeColumnList(this, {12, 40, 736, 356});
    lblEsito = makeLabel(this, {}, {12, 402, 736, 28}, style::verdana(8, true), std::nullopt,
                         QStringLiteral("lblEsito"));
    lblEsito->setWordWrap(true);
    cmdVerifica = makeButton(this, "cmdVerifica", QStringLiteral("Verifica di nuovo"), {12, 438, 140, 30});
    cmdStampa = makeButton(this, "cmdStampa", QStringLiteral("Stampa"), {160, 438, 100, 30});
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {648, 438, 100, 30});
    onClick(cmdVerifica, services_.dialogs, [this] { check(); });
    onClick(cmdStampa, services_.dialogs, [this] { print(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmVerifica::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The check runs on every show, not once, and runGuarded takes whatever it throws to the
    // dialogs service.
    runGuarded(services_.dialogs, this, [this] { check(); });
}

void TfrmVerifica::check() {
    lstRecords->clear();
    damaged_ = 0;
    const QString companion = findCompanion(companions_);
    // With no runnable companion the list stays empty and damaged_ stays 0, since both were reset
    // above.
    if (companion.isEmpty()) {
        lblEsito->setText(QString::fromUtf8(kNoCompanion));
        return;
    }
    const QDir folder(services_.folder);
    // Only the customer archive, the film archive and names isYearFileName accepts are checked;
    // entryList sorted by name fixes their order in the list.
    QStringList archives;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        if (name == QLatin1String("Clienti.pro") || name == QLatin1String("Film.db") ||
            isYearFileName(name.toStdString()))
            archives << name;
    BusyCursor busy;
    LineList lines;
    int problems = 0;
    // The bar moves with the bytes checked: the film archive with its posters is most of a store.
    std::uint64_t bytes = 0;
    // Each archive weighs its size plus one, so an empty file still has a share: archives of 0 and
    // 999 bytes give a total of 1001, of which the first takes 1.
    for (const QString& name : archives)
        bytes += static_cast<std::uint64_t>(QFileInfo(folder.filePath(name)).size()) + 1;
    const auto progress =
        services_.dialogs.progress(this, QStringLiteral("Verifica degli archivi in corso..."), true);
    std::uint64_t checked = 0;
    qsizetype done = 0;
    for (const QString& name : archives) {
        const auto size = static_cast<std::uint64_t>(QFileInfo(folder.filePath(name)).size()) + 1;
        // The share gets the weight already done, this archive's weight and the total, so the
        // companion's own percentages move only this archive's slice of the bar.
        ProgressShare share(progress.get(), checked, size, bytes);
        checked += size;
        const CompanionRun run =
            runCompanion(companion, {QStringLiteral("check"), folder.filePath(name)}, &share);
        // A stop ends the loop before done grows, so the summary below reports how many archives
        // were finished.
        if (run.stopped)
            break;
        ++done;
        // Its first line names the file and counts its records; the others are its problems, then
        // the count of problems.
        const QStringList said = (run.out + run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // counted is whatever follows the first ": " on the first line; with no output at all it
        // is empty and the verdict shows empty brackets.
        QString counted = said.isEmpty() ? QString() : said.first().section(QStringLiteral(": "), 1);
        // Exit status 0 means only the verdict line, with no problem lines.
        if (run.status == 0) {
            lines.push_back(toCp1252(QStringLiteral("%1  va bene (%2)").arg(name, counted)));
            continue;
        }
        ++damaged_;
        lines.push_back(toCp1252(QStringLiteral("%1  DA CONTROLLARE (%2)").arg(name, counted)));
        // With status 1 the first line is the heading and is skipped; with any other nonzero
        // status, -1 included, every line is kept, so the error text of a companion that could not
        // run shows as a problem line.
        for (const QString& line : said.mid(run.status == 1 ? 1 : 0)) {
            // The closing count line, singular or plural, is not itself a problem and is not
            // counted.
            if (line.endsWith(QStringLiteral("problemi trovati")) ||
                line.endsWith(QStringLiteral("problema trovato")))
                continue;
            ++problems;
            lines.push_back(toCp1252(QStringLiteral("      ") + line.trimmed()));
        }
    }
    lstRecords->showLines(std::move(lines));
    // done falls short of the archive count only after a stop.
    if (done < archives.size()) {
        lblEsito->setText(QStringLiteral("Verifica interrotta: controllati %1 archivi su %2.")
                              .arg(done)
                              .arg(archives.size()));
        return;
    }
    lblEsito->setText(
        damaged_ == 0
            ? QStringLiteral("Archivi controllati: %1, nessun problema.").arg(archives.size())
            : QStringLiteral(
                  "Archivi controllati: %1; da controllare: %2 (%3 problemi). Conservare una copia di "
                  "sicurezza prima di correggere.")
                  .arg(archives.size())
                  .arg(damaged_)
                  .arg(problems));
}

void TfrmVerifica::print() {
    printResultList(services_, this, lstRecords->lines(), QStringLiteral("Stampare l'esito della verifica?"),
                    QStringLiteral("Verifica archivi"), PageOrientation::Portrait);
}

} // namespace filmeria
