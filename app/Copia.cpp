/*
 * Backs up the data folder now or sets the daily automatic copy taken at closing, by running the
 * companion program with "backup", the data folder, a target path and its progress option. While
 * it runs, each standard-error line that carries a percentage moves the bar and the time-left
 * text, and every other non-blank line is kept in errors_ for the final message. When the process
 * ends, copyEnded reads the exit: a crash or code 2 removes the partial files, and codes 0 and 1
 * count as written, with 1 adding a warning. Annulla, Chiudi and the destructor all go through
 * cancel, which stops the process and clears what it left. The automatic-copy choices are reread
 * each time the dialog is shown and written back by Salva impostazioni.
 */
#include "app/Copia.h"

#include "app/Ripristina.h"
#include "app/Verifica.h"
#include "app/companion_run.h"
#include "core/automatic_copy_settings.h"
#include "core/posix_file.h"
#include "platform/progress_window.h"
#include "platform/services.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/controls.h"
#include "screenkit/screen_style.h"
#include "screenkit/window_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace filmeria {
namespace {

// Turns a Qt date into a CivilDate by brace initialisation, in year, month, day order.
CivilDate civilDate(const QDate& day) {
    return {day.year(), day.month(), day.day()};
}

} // namespace

// Builds fixed-geometry controls in two group boxes, then wires the buttons; Annulla starts
// disabled because no copy is running yet.
TfrmCopia::TfrmCopia(Services& services, QStringList companions)
    : services_(services)
    , companions_(std::move(companions)) {
    setObjectName("frmCopia");
    setUpDialog(this, QStringLiteral(" Copia di sicurezza"), {640, 420}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));

    auto* now = new QGroupBox(QStringLiteral("Copia adesso"), this);
    now->setGeometry(12, 10, 616, 180);
    makeLabel(now, QStringLiteral("Cartella dove scrivere la copia (anche una chiavetta USB):"),
              {12, 24, 590, 18}, style::verdana(8));
    cboCartella = new QComboBox(now);
    cboCartella->setObjectName("cboCartella");
    cboCartella->setEditable(true);
    cboCartella->setGeometry(12, 44, 592, 26);
    cmdCopia = makeButton(now, "cmdCopia", QStringLiteral("Copia adesso"), {12, 80, 130, 30});
    cmdAnnulla = makeButton(now, "cmdAnnulla", QStringLiteral("Annulla"), {150, 80, 100, 30});
    cmdAnnulla->setEnabled(false);
    prgCopia = new QProgressBar(now);
    prgCopia->setObjectName("prgCopia");
    prgCopia->setRange(0, 100);
    prgCopia->setValue(0);
    prgCopia->setGeometry(262, 84, 342, 22);
    lblStato = makeLabel(now, {}, {12, 118, 592, 54}, style::verdana(8, true), std::nullopt,
                         QStringLiteral("lblStato"));
    lblStato->setWordWrap(true);

    auto* automatic = new QGroupBox(QStringLiteral("Copia automatica alla chiusura del programma"), this);
    automatic->setGeometry(12, 200, 616, 166);
    chkAutomatica =
        new QCheckBox(QStringLiteral("Una copia al giorno quando si chiude il programma"), automatic);
    chkAutomatica->setObjectName("chkAutomatica");
    chkAutomatica->setGeometry(12, 24, 590, 22);
    makeLabel(
        automatic,
        QStringLiteral("Cartella (vuota: \"Copie di sicurezza Filmeria Pro\" nella cartella personale):"),
        {12, 52, 590, 18}, style::verdana(8));
    txtCartellaAutomatica = new QLineEdit(automatic);
    txtCartellaAutomatica->setObjectName("txtCartellaAutomatica");
    txtCartellaAutomatica->setGeometry(12, 72, 592, 24);
    makeLabel(automatic, QStringLiteral("Copie da tenere:"), {12, 106, 120, 18}, style::verdana(8));
    spnCopie = new QSpinBox(automatic);
    spnCopie->setObjectName("spnCopie");
    spnCopie->setRange(1, 99);
    spnCopie->setGeometry(132, 102, 60, 24);
    cmdSalva = makeButton(automatic, "cmdSalva", QStringLiteral("Salva impostazioni"), {454, 100, 150, 28});
    lblUltima = makeLabel(automatic, {}, {12, 136, 592, 20}, style::verdana(8), std::nullopt,
                          QStringLiteral("lblUltima"));

    cmdRipristina =
        makeButton(this, "cmdRipristina", QStringLiteral("Ripristina una copia..."), {12, 378, 180, 30});
    cmdVerifica = makeButton(this, "cmdVerifica", QStringLiteral("Verifica archivi"), {200, 378, 140, 30});
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {528, 378, 100, 30});

    onClick(cmdCopia, services_.dialogs, [this] { copyNow(); });
    onClick(cmdAnnulla, services_.dialogs, [this] { cancel(); });
    onClick(cmdSalva, services_.dialogs, [this] { keepChoices(); });
    // A new check dialog is built on the stack on each click and shares this dialog's companion
    // list.
    onClick(cmdVerifica, services_.dialogs, [this] {
        TfrmVerifica check(services_, companions_);
        services_.dialogs.exec(check);
    });
    // Restoring is refused while a backup is running, so the archives are never replaced under a
    // copy that is still reading them.
    onClick(cmdRipristina, services_.dialogs, [this] {
        if (copying())
            return;
        TfrmRipristina restore(services_, companions_);
        services_.dialogs.exec(restore);
    });
    // Chiudi goes through the overridden reject, so a running copy is confirmed and cancelled
    // before the dialog closes.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// Stops any running companion and removes its partial output before the dialog and the process it
// owns are destroyed.
TfrmCopia::~TfrmCopia() {
    cancel();
}

// process_ is null between copies and is reset by both copyEnded and cancel, so a copy counts as
// running only while a process exists and has not stopped.
bool TfrmCopia::copying() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

// The settings are read again on every show rather than once, so the controls reflect whatever was
// last saved, including by an earlier visit.
void TfrmCopia::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const AutomaticCopySettings settings = readAutomaticCopySettings(services_.folder.toStdString());
    // The combo is refilled from the offered folders, which are built from the settings, the home
    // folder and /media; the first entry becomes the current text.
    cboCartella->clear();
    for (const std::string& folder :
         handCopyFolders(settings, QDir::homePath().toStdString(), QStringLiteral("/media").toStdString()))
        cboCartella->addItem(QString::fromStdString(folder));
    chkAutomatica->setChecked(settings.enabled);
    txtCartellaAutomatica->setText(QString::fromStdString(settings.folder));
    spnCopie->setValue(settings.kept);
    // The label shows a non-empty warning first, otherwise the date of the last automatic copy,
    // otherwise a line saying none was ever made.
    const std::string warning = automaticCopyWarning(settings, civilDate(services_.clock.today()));
    lblUltima->setText(!warning.empty()    ? QString::fromStdString(warning)
                       : settings.lastMade ? QStringLiteral("Ultima copia automatica: %1")
                                                 .arg(QString::fromStdString(formatDate(*settings.lastMade)))
                                           : QStringLiteral("Nessuna copia automatica ancora fatta."));
    prgCopia->setValue(0);
    lblStato->clear();
    cboCartella->setFocus();
}

// A click during a copy does nothing. Otherwise it checks, in order, that a companion is found,
// that a folder was given and that the folder exists or can be created, and it stops at the first
// check that fails.
void TfrmCopia::copyNow() {
    if (copying())
        return;
    const QString companion = findCompanion(companions_);
    if (companion.isEmpty()) {
        services_.dialogs.information(this, QString::fromUtf8(kNoCompanion));
        return;
    }
    QString folder = cboCartella->currentText().trimmed();
    if (folder.isEmpty()) {
        services_.dialogs.information(this, QStringLiteral("Indicare la cartella dove scrivere la copia."));
        cboCartella->setFocus();
        return;
    }
    // mkpath also succeeds when the folder already exists, so it both checks and creates; a
    // missing USB stick usually fails here.
    if (!QDir().mkpath(folder)) {
        services_.dialogs.information(
            this, QStringLiteral("La cartella %1 non esiste e non si può creare: se è una chiavetta USB, "
                                 "controllare che sia inserita.")
                      .arg(folder));
        cboCartella->setFocus();
        return;
    }
    // Ensures a separator before the file name: "/media/usb" becomes "/media/usb/" followed by the
    // generated name.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QDateTime now = services_.clock.now();
    target_ = folder + QString::fromStdString(
                           automaticCopyName(civilDate(now.date()), now.time().hour(), now.time().minute()));
    // Messages from an earlier copy must not reach this copy's report.
    errors_.clear();
    // The process is parented to the dialog and is replaced on each copy; the old one has already
    // been scheduled for deletion by copyEnded or cancel.
    process_ = new QProcess(this);
    connect(process_, &QProcess::readyReadStandardError, this, [this] { readProgress(); });
    // The end of the copy runs through runGuarded, so an exception thrown while reporting is
    // handled by the dialogs service instead of escaping the signal.
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        runGuarded(services_.dialogs, this, [&] { copyEnded(code, status); });
    });
    cmdCopia->setEnabled(false);
    cmdAnnulla->setEnabled(true);
    prgCopia->setValue(0);
    lblStato->setText(QStringLiteral("Copia in corso in %1 ...").arg(target_));
    // The clock starts just before the process, so the elapsed time passed to timeLeftText covers
    // only the copy.
    copyClock_.start();
    process_->start(companion, {QStringLiteral("backup"), services_.folder, target_,
                                QString::fromLatin1(kCompanionProgressOption)});
}

void TfrmCopia::readProgress() {
    // The companion tells "scrittura: 40%" as the ZIP is written; everything else is kept to tell.
    const QStringList lines = QString::fromUtf8(process_->readAllStandardError()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // companionPercent returns a negative value for lines that are not progress; the
        // percentage is passed as work done out of 100, together with the elapsed milliseconds.
        if (const int percent = companionPercent(line); percent >= 0) {
            prgCopia->setValue(percent);
            const QString left = timeLeftText(static_cast<std::uint64_t>(percent), 100, copyClock_.elapsed());
            lblStato->setText(QStringLiteral("Copia in corso in %1 ...").arg(target_) +
                              (left.isEmpty() ? QString() : QStringLiteral("\nTempo rimanente: ") + left));
        } else if (!line.trimmed().isEmpty()) {
            // Lines are trimmed and blank ones dropped, so errors_ holds one message per line for
            // the failure and warning dialogs.
            errors_ += line.trimmed() + QLatin1Char('\n');
        }
    }
}

void TfrmCopia::copyEnded(int exitCode, QProcess::ExitStatus status) {
    // Drains the standard error still buffered before the process is released; this must come
    // before process_ is cleared, because readProgress dereferences it.
    readProgress();
    // deleteLater, because this runs from inside the process's own finished signal.
    process_->deleteLater();
    process_ = nullptr;
    cmdCopia->setEnabled(true);
    cmdAnnulla->setEnabled(false);
    // Exit code 2 or a crash means no copy was written. Any other code from a normal exit counts
    // as written, so code 1 reaches the success path with a warning added.
    if (status != QProcess::NormalExit || exitCode == 2) {
        removePartial();
        lblStato->setText(QStringLiteral("Copia non riuscita."));
        services_.dialogs.information(
            this,
            QStringLiteral("La copia di sicurezza non è stata scritta.\r\n\r\n%1").arg(errors_.trimmed()));
        return;
    }
    prgCopia->setValue(100);
    // lastCopy_ changes only on success, so it keeps pointing at the last good copy after a
    // failure.
    lastCopy_ = target_;
    try {
        writeHandCopyFolder(services_.folder.toStdString(), QFileInfo(target_).absolutePath().toStdString());
    } catch (const ArchiveError&) {
        // The copy is written; only the folder offered next time is not remembered.
    }
    lblStato->setText(QStringLiteral("Copia scritta in %1").arg(target_));
    QString message = QStringLiteral("Copia di sicurezza scritta in:\r\n%1").arg(target_);
    if (exitCode == 1)
        message +=
            QStringLiteral("\r\n\r\nAttenzione, alcuni archivi non si leggono e non sono nella copia:\r\n%1")
                .arg(errors_.trimmed());
    services_.dialogs.information(this, message);
}

// Does nothing when no copy runs. It disconnects first so the finished signal raised by kill does
// not reach copyEnded, which would report a failure over the cancellation.
void TfrmCopia::cancel() {
    if (!copying())
        return;
    process_->disconnect(this);
    process_->kill();
    // Waits at most ten seconds for the killed process, so the partial files it holds are closed
    // before they are removed.
    process_->waitForFinished(10000);
    process_->deleteLater();
    process_ = nullptr;
    removePartial();
    cmdCopia->setEnabled(true);
    cmdAnnulla->setEnabled(false);
    prgCopia->setValue(0);
    lblStato->setText(QStringLiteral("Copia annullata: nessun file scritto."));
}

// Depends on target_ from the last copyNow, so it only clears what belongs to that copy.
void TfrmCopia::removePartial() {
    // The companion writes beside the copy and renames at the end: what a stopped copy left goes.
    const QFileInfo target(target_);
    QDir folder = target.absoluteDir();
    // With a target of "/x/copia.zip", this removes files such as "/x/copia.zip.tmp1" from the
    // same folder.
    for (const QString& name : folder.entryList({target.fileName() + QStringLiteral(".tmp*")}, QDir::Files))
        folder.remove(name);
    // Also removes the "<target>.parti" folder with everything in it.
    QDir(target_ + QStringLiteral(".parti")).removeRecursively();
}

// Closing, Chiudi and Escape all come here. Declining the question keeps the dialog open with the
// copy still running.
void TfrmCopia::reject() {
    if (copying() &&
        !services_.dialogs.confirm(this, QStringLiteral("Copia di sicurezza"),
                                   QStringLiteral("La copia è in corso. Annullarla e chiudere?")))
        return;
    cancel();
    QDialog::reject();
}

// Starts from the stored settings so fields this screen does not show survive the write; only
// enabled, folder and kept are replaced.
void TfrmCopia::keepChoices() {
    AutomaticCopySettings settings = readAutomaticCopySettings(services_.folder.toStdString());
    settings.enabled = chkAutomatica->isChecked();
    settings.folder = txtCartellaAutomatica->text().trimmed().toStdString();
    settings.kept = spnCopie->value();
    try {
        writeAutomaticCopyChoices(services_.folder.toStdString(), settings);
    } catch (const ArchiveError&) {
        services_.dialogs.information(this, kArchiveAccessMessage);
        return;
    }
    // The status line changes only after a successful write; an ArchiveError shows the access
    // message and leaves it as it was.
    lblStato->setText(settings.enabled
                          ? QStringLiteral("Copia automatica attiva: %1 copie tenute.").arg(settings.kept)
                          : QStringLiteral("Copia automatica disattivata."));
}

} // namespace filmeria
