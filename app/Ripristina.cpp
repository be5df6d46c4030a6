/*
 * Restores the archives from a backup ZIP in two steps that both run the companion program.
 * Choosing a file runs "contenuto" and lists its answer; only a listing that succeeds stores the
 * file in backup_ and enables Ripristina. Ripristina asks for confirmation and then runs "restore"
 * into the data folder with overwriting, under a progress window that cannot be stopped, and shows
 * everything the companion printed. restored_ records that a restore succeeded.
 */
#include "app/Ripristina.h"

#include "app/companion_run.h"

#include "platform/services.h"
#include "screenkit/action_guard.h"
#include "screenkit/controls.h"
#include "screenkit/screen_style.h"
#include "screenkit/window_placement.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace filmeria {
TfrmRipristina::TfrmRipristina(Services& services, QStringList companions)
    : services_(services)
    , companions_(std::move(companions)) {
    setObjectName("frmRipristina");
    setUpDialog(this, QStringLiteral(" Ripristina una copia di sicurezza"), {560, 400}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));
    lblCopia =
        makeLabel(this, QStringLiteral("Scegliere la copia di sicurezza da ripristinare."), {12, 12, 536, 36},
                  style::verdana(8, true), std::nullopt, QStringLiteral("lblCopia"));
    lblCopia->setWordWrap(true);
    lstContenuto = new QListWidget(this);
    lstContenuto->setObjectName("lstContenuto");
    lstContenuto->setGeometry(12, 54, 536, 264);
    makeLabel(
        this,
        QStringLiteral("Gli archivi attuali non si perdono: il ripristino li conserva in una sottocartella "
                       "datata della cartella dei dati."),
        {12, 322, 536, 30}, style::verdana(7), QColor(128, 0, 0))
        ->setWordWrap(true);
    cmdScegli = makeButton(this, "cmdScegli", QStringLiteral("Scegli la copia..."), {12, 358, 140, 30});
    cmdRipristina = makeButton(this, "cmdRipristina", QStringLiteral("Ripristina"), {160, 358, 120, 30});
    cmdRipristina->setEnabled(false);
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {448, 358, 100, 30});
    onClick(cmdScegli, services_.dialogs, [this] { choose(); });
    onClick(cmdRipristina, services_.dialogs, [this] { restore(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// When no companion is found, err gets the no-companion message and -1 is returned, so callers
// treat it like any other failure status.
int TfrmRipristina::runCompanion(const QStringList& arguments, QString& out, QString& err,
                                 Progress* progress) {
    const QString companion = findCompanion(companions_);
    if (companion.isEmpty()) {
        err = QString::fromUtf8(kNoCompanion);
        return -1;
    }
    // Qualified, because the member of the same name hides the free function inside the class.
    const CompanionRun run = filmeria::runCompanion(companion, arguments, progress);
    out = run.out;
    err = run.err;
    return run.status;
}

// A cancelled file choice leaves everything as it was. Once a file is chosen, the list is cleared
// and Ripristina disabled before the result is known.
void TfrmRipristina::choose() {
    const QString file = services_.dialogs.openFile(this, QStringLiteral("Scegli la copia di sicurezza"),
                                                    QStringLiteral("Copie di sicurezza (*.zip)"));
    if (file.isEmpty())
        return;
    QString out;
    QString err;
    const int status = runCompanion({QStringLiteral("contenuto"), file}, out, err);
    lstContenuto->clear();
    cmdRipristina->setEnabled(false);
    // On failure backup_ keeps the previous file, but Ripristina stays disabled, so it cannot be
    // restored from here.
    if (status != 0) {
        lblCopia->setText(QStringLiteral("Scegliere la copia di sicurezza da ripristinare."));
        services_.dialogs.information(
            this, QStringLiteral("Il file scelto non si può ripristinare:\r\n\r\n%1").arg(err.trimmed()));
        return;
    }
    backup_ = file;
    madeOn_.clear();
    // The first line is skipped as a heading. Each later line is split at its first ';', so
    // "a;b;c" gives the item "a" and the value "b;c".
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {
        const QString item = line.section(QLatin1Char(';'), 0, 0);
        const QString value = line.section(QLatin1Char(';'), 1);
        // The value on the "Copia del" line is kept, to name the copy in the label and in the
        // confirmation.
        if (item == QLatin1String("Copia del"))
            madeOn_ = value;
        lstContenuto->addItem(item + QStringLiteral(": ") + value);
    }
    lblCopia->setText(QStringLiteral("Copia %1%2")
                          .arg(QFileInfo(file).fileName(),
                               madeOn_.isEmpty() ? QString() : QStringLiteral(" del ") + madeOn_));
    cmdRipristina->setEnabled(true);
    cmdRipristina->setFocus();
}

// Needs a listed backup; declining the confirmation leaves the archives untouched.
void TfrmRipristina::restore() {
    if (backup_.isEmpty())
        return;
    if (!services_.dialogs.confirm(
            this, QStringLiteral("Ripristina"),
            QStringLiteral(
                "Ripristinare gli archivi della copia%1?\r\n\r\nGli archivi attuali saranno sostituiti e "
                "conservati in una sottocartella della cartella dei dati. Le altre postazioni non "
                "devono lavorare durante il ripristino.")
                .arg(madeOn_.isEmpty() ? QString() : QStringLiteral(" del ") + madeOn_)))
        return;
    QString out;
    QString err;
    lblCopia->setText(QStringLiteral("Ripristino in corso..."));
    // The block ends the progress window before any message is shown; status stays -1 unless the
    // companion runs.
    int status = -1;
    {
        // Not to be stopped: once the copy is checked and written beside the archives, they are
        // swapped in at once.
        const auto progress = services_.dialogs.progress(
            this, QStringLiteral("Ripristino della copia di sicurezza in corso..."), false);
        status = runCompanion(
            {QStringLiteral("restore"), backup_, services_.folder, QStringLiteral("--sovrascrivi")}, out, err,
            progress.get());
    }
    // Standard output and standard error are shown together, one trimmed line each, with empty
    // lines dropped.
    QStringList said;
    for (const QString& line : (out + QLatin1Char('\n') + err).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        said << line.trimmed();
    if (status != 0) {
        lblCopia->setText(QStringLiteral("Ripristino non eseguito."));
        services_.dialogs.information(this, QStringLiteral("Il ripristino non è stato eseguito.\r\n\r\n%1")
                                                .arg(said.join(QStringLiteral("\r\n"))));
        return;
    }
    // Ripristina is disabled after a successful restore, so the same file cannot be restored twice
    // without choosing it again.
    restored_ = true;
    cmdRipristina->setEnabled(false);
    lblCopia->setText(QStringLiteral("Copia ripristinata."));
    services_.dialogs.information(
        this,
        QStringLiteral("Copia di sicurezza ripristinata.\r\n\r\n%1").arg(said.join(QStringLiteral("\r\n"))));
}

} // namespace filmeria
