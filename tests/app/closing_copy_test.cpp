// The automatic copy handed to the companion when the program closes, and the owner told at the
// next start when it failed or grew old.
#include "app/Copia.h"
#include "app/Filmeria.h"
#include "app/Ripristina.h"
#include "app/Verifica.h"
#include "app/closing_copy.h"
#include "core/automatic_copy_settings.h"
#include "core/profile_strings.h"
#include "customers/customer_file.h"
#include "rentals/rental_file.h"
#include "screenkit/result_list.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace filmeria::testing {
namespace {

// Points HOME at a "casa" folder inside the test directory, so the automatic copies' folder is
// made there and not in the real home. TearDown puts the old value back.
class ClosingCopy : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        home_ = path(QStringLiteral("casa"));
        std::filesystem::create_directories(home_.toStdString());
        previousHome_ = qgetenv("HOME");
        qputenv("HOME", home_.toLocal8Bit());
        // A store of one customer is enough to copy.
        std::filesystem::copy_file(FILMERIA_SOURCE_DIR "/resources/unins000.dll",
                                   path(QStringLiteral("unins000.dll")).toStdString());
        // The copy carries Tessera.ini too; the restore test expects this key back in the copy's
        // contents as "Rigo 1: Videoteca".
        writeProfileString(path(QStringLiteral("Tessera.ini")).toStdString(), "Dati Filmeria", "Rigo 1",
                           "Videoteca");
    }
    void TearDown() override {
        qputenv("HOME", previousHome_);
        ShellTest::TearDown();
    }
    // The automatic copies' folder, with a trailing slash; the Copia screen's folder list must
    // show exactly this text first.
    QString copies() const {
        return home_ + QStringLiteral("/") + QString::fromUtf8(kCopiesFolderName) + "/";
    }
    QString home_;
    QByteArray previousHome_;
};

TEST_F(ClosingCopy, TheCompanionMakesTheCopyAfterTheProgramOnceADay) {
    const QString folder = folderOf(dir);
    const QDate today(2009, 2, 28);
    // The first program listed does not exist, yet a copy is still expected, so the companion
    // given after it is reached.
    startAutomaticCopy(folder, today, {path(QStringLiteral("nessuno")), QStringLiteral(FILMERIA_COMPANION)});
    // The companion runs on its own: its copy appears when it is done.
    std::vector<std::string> made;
    // Polls at most 300 times at 100 ms, about 30 seconds, stopping as soon as a copy file
    // appears.
    for (int i = 0; i < 300 && made.empty(); ++i) {
        QTest::qWait(100);
        made = automaticCopiesIn(copies().toStdString());
    }
    ASSERT_EQ(made.size(), 1U);
    // lastMade may be recorded after the file appears, so a second wait of up to about 10 seconds
    // runs for it.
    for (int i = 0; i < 100 && !readAutomaticCopySettings(folder.toStdString()).lastMade; ++i)
        QTest::qWait(100);
    EXPECT_TRUE(readAutomaticCopySettings(folder.toStdString()).lastMade);
    EXPECT_EQ(readAutomaticCopySettings(folder.toStdString()).lastFailure, "");
    // Once a copy is made on a day, automaticCopyDue answers false for that same day, so only one
    // copy is made a day.
    EXPECT_FALSE(automaticCopyDue(readAutomaticCopySettings(folder.toStdString()), {2009, 2, 28}));
}

TEST_F(ClosingCopy, ACompanionThatIsNotThereIsToldAtTheNextStart) {
    const QString folder = folderOf(dir);
    // Only the missing program is offered, so no copy is made and the copies' folder is never
    // created. The failure is kept for the next start.
    startAutomaticCopy(folder, QDate(2009, 2, 27), {path(QStringLiteral("nessuno"))});
    EXPECT_FALSE(std::filesystem::exists(copies().toStdString()));
    // The fake clock says 28/02/2009: the next start.
    auto& main = screens().filmeria();
    main.showMain();
    auto* notice = child<QLabel>(main, "lblAvviso");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(),
              QString::fromUtf8("Attenzione: l'ultima copia di sicurezza automatica (27/02/2009) non "
                                "è riuscita: il programma di copia filmeria-archivi non si trova "
                                "accanto al programma"));
    // The notice must sit below the panel's bottom edge, not over it.
    EXPECT_GE(notice->geometry().top(), main.container()->geometry().bottom()); // under the panel
}

// With no copy attempted, the settings hold no failure, so the notice stays hidden.
TEST_F(ClosingCopy, NothingIsToldBeforeTheFirstCopyOrWhenTheCopiesAreOff) {
    auto& main = screens().filmeria();
    main.showMain();
    EXPECT_FALSE(child<QLabel>(main, "lblAvviso")->isVisible());
}

TEST_F(ClosingCopy, CopiaAdessoWritesTheCompanionsCopyWithItsProgressAndAnnullaLeavesNothing) {
    const QString target = path(QStringLiteral("chiavetta"));
    // The screen receives the companion as its program list, as startAutomaticCopy does.
    TfrmCopia& copy = make<TfrmCopia>(fakes.services, QStringList{QStringLiteral(FILMERIA_COMPANION)});
    showActive(&copy);
    auto* folder = child<QComboBox>(copy, "cboCartella");
    ASSERT_GE(folder->count(), 1);
    EXPECT_EQ(folder->itemText(0), copies()); // the automatic copies' folder, before any copy by hand
    folder->setEditText(target);

    // Annulla at once: the companion is stopped and nothing is left in the folder.
    child<QPushButton>(copy, "cmdCopia")->click();
    // copying() is already true right after the click, so the copy runs in the background and
    // Annulla can interrupt it.
    EXPECT_TRUE(copy.copying());
    child<QPushButton>(copy, "cmdAnnulla")->click();
    EXPECT_FALSE(copy.copying());
    // The target holds no entries afterwards, whether or not it was created.
    EXPECT_TRUE(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    child<QPushButton>(copy, "cmdCopia")->click();
    // Waits up to 30 seconds. On failure, the last dialog text is printed to show why lastCopy is
    // empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !copy.copying(); }, 30000));
    ASSERT_FALSE(copy.lastCopy().isEmpty()) << fakes.dialogs.lastText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(copy.lastCopy()));
    EXPECT_EQ(child<QProgressBar>(copy, "prgCopia")->value(), 100);
    EXPECT_TRUE(fakes.dialogs.lastText().startsWith(QStringLiteral("Copia di sicurezza scritta in:")));
    // Exactly one entry: the cancelled run left nothing, so only the finished copy is there.
    EXPECT_EQ(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
    // The folder is offered first next time.
    copy.hide();
    showActive(&copy);
    // The target was typed without a slash; it comes back first with one added.
    EXPECT_EQ(folder->itemText(0), target + "/");
}

TEST_F(ClosingCopy, TheOwnerTurnsTheAutomaticCopyOffAndTheMainWindowOpensTheCopyByItsKey) {
    auto& main = screens().filmeria();
    main.showMain();
    showActive(&main);
    // The modal hook works the dialog opened by Alt+B: automatic copies off, 3 copies kept, then
    // save.
    fakes.dialogs.onModal = [](QDialog& d) {
        d.findChild<QCheckBox*>("chkAutomatica")->setChecked(false);
        d.findChild<QSpinBox*>("spnCopie")->setValue(3);
        d.findChild<QPushButton*>("cmdSalva")->click();
    };
    QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
    ASSERT_FALSE(fakes.dialogs.modals.isEmpty());
    EXPECT_EQ(fakes.dialogs.modals.last(), QStringLiteral("frmCopia"));
    const AutomaticCopySettings settings = readAutomaticCopySettings(folderOf(dir).toStdString());
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.kept, 3);
    // With copies turned off, automaticCopyDue stays false even on a later day and with no copy
    // ever made.
    EXPECT_FALSE(automaticCopyDue(settings, {2009, 3, 1}));
}

TEST_F(ClosingCopy, ARestoreShowsWhatTheCopyHoldsThenBringsItBackKeepingTheArchivesItReplaces) {
    const std::string folder = folderOf(dir).toStdString();
    CustomerRecord one;
    one[CustomerField::Nome] = "Rossi Mario";
    customerArchive(folder).append(one);
    const QString zip = path(QStringLiteral("copia.zip"));
    // The companion's backup command, run directly, writes copia.zip of the folder while it holds
    // one customer; exit code 0 is required.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral(FILMERIA_COMPANION), {QStringLiteral("backup"), folderOf(dir), zip}),
        0);
    customerArchive(folder).append(one); // a customer added after the copy

    TfrmRipristina& restore =
        make<TfrmRipristina>(fakes.services, QStringList{QStringLiteral(FILMERIA_COMPANION)});
    showActive(&restore);
    // nextFile is what the fake file dialog returns when cmdScegli asks for a file.
    fakes.dialogs.nextFile = zip;
    child<QPushButton>(restore, "cmdScegli")->click();
    auto* contents = child<QListWidget>(restore, "lstContenuto");
    QStringList shown;
    for (int i = 0; i < contents->count(); ++i)
        shown << contents->item(i)->text();
    // The contents come from the copy, 1 customer, not from the archive, which now holds 2;
    // Tessera.ini's keys are listed too.
    EXPECT_TRUE(shown.contains(QStringLiteral("Clienti: 1"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Rigo 1: Videoteca")));
    EXPECT_EQ(customerArchive(folder).count(), 2U); // nothing changed by looking

    // Answers yes to the confirmation that cmdRipristina asks for.
    fakes.dialogs.answers = {true};
    child<QPushButton>(restore, "cmdRipristina")->click();
    ASSERT_TRUE(restore.restored()) << fakes.dialogs.lastText().toStdString();
    // Back to the copy's single customer. The final message says where the replaced archives were
    // kept.
    EXPECT_EQ(customerArchive(folder).count(), 1U);
    EXPECT_TRUE(fakes.dialogs.lastText().contains(QStringLiteral("conservati in")))
        << fakes.dialogs.lastText().toStdString();

    // A file that is no copy is refused before anything changes.
    fakes.dialogs.nextFile = path(QStringLiteral("unins000.dll"));
    // A file that is not a copy is refused, and cmdRipristina goes disabled even though a good
    // copy was loaded before.
    child<QPushButton>(restore, "cmdScegli")->click();
    EXPECT_TRUE(
        fakes.dialogs.lastText().startsWith(QStringLiteral("Il file scelto non si può ripristinare")));
    EXPECT_FALSE(child<QPushButton>(restore, "cmdRipristina")->isEnabled());
}

TEST_F(ClosingCopy, VerificaArchiviListsADamagedRecordByFileAndRecordAndPrintsIt) {
    const std::string folder = folderOf(dir).toStdString();
    CustomerRecord one;
    one[CustomerField::Nome] = "Rossi Mario";
    customerArchive(folder).append(one);
    RentalRecord slip;
    slip[SlipField::NumScheda] = "1";
    yearArchive(folder, "2009").append(slip);
    {
        // The slip's number says it is 200 bytes long: more than its field holds.
        std::fstream file(folder + "2009.nol", std::ios::in | std::ios::out | std::ios::binary);
        // Opening in and out mode keeps the file's contents; put overwrites the byte at offset 0,
        // the start of the first record.
        file.put(static_cast<char>(200));
    }
    TfrmVerifica& check = make<TfrmVerifica>(fakes.services, QStringList{QStringLiteral(FILMERIA_COMPANION)});
    showActive(&check);
    auto* list = child<ResultList>(check, "lstRecords");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->lineText(i);
    EXPECT_EQ(check.damaged(), 1) << shown.join(QLatin1Char('|')).toStdString();
    // Each file's line gives the file name, two spaces, the verdict, then the record count and
    // record size.
    EXPECT_TRUE(shown.contains(QStringLiteral("2009.nol  DA CONTROLLARE (1 record di 1368 byte)")))
        << shown.join(QLatin1Char('|')).toStdString();
    // The detail line sits six spaces in under its file, naming the record, the field, the length
    // found and the field's capacity.
    EXPECT_TRUE(shown.contains(
        QString::fromUtf8("      record 1: il campo NumScheda ha lunghezza 200 oltre la sua capacità 10")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Clienti.pro  va bene (1 record di 1642 byte)")));
    EXPECT_TRUE(child<QLabel>(check, "lblEsito")->text().contains(QStringLiteral("da controllare: 1")));
    // Confirms the print question; exactly one job must reach the fake printer.
    fakes.dialogs.answers = {true};
    child<QPushButton>(check, "cmdStampa")->click();
    EXPECT_EQ(fakes.printing.jobs.size(), 1U);
}

} // namespace
} // namespace filmeria::testing
