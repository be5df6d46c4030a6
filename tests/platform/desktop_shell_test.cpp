// The desktop shell through the real xdg-open, on a desktop of the test's own: "opened" only
// when an application took the file or the address.
#include "app/maker_links.h"
#include "controlled_desktop.h"
#include "customers/Imminenti.h"
#include "platform/office.h"
#include "platform/qt_services.h"
#include "screen_fixture.h"
#include "screenkit/HelpForm.h"
#include "screenkit/print_job.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace filmeria::testing {
namespace {

// Writes a two-line PDF, whose name holds a space, into the temporary folder and returns its path.
// A failed open is recorded as a test failure, but the path is returned anyway.
QString pdfIn(const QTemporaryDir& dir) {
    const QString path = dir.path() + QStringLiteral("/Scheda noleggio 12.pdf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%%EOF\n");
    return path;
}

// The subject holds spaces, which the second test expects to reach the application
// percent-encoded.
const QString kMail = QStringLiteral("mailto:info@esempio.it?subject=Software Filmeria Pro");

TEST(DesktopShell, WithNoApplicationForTheTargetNothingIsOpened) {
    // With no handler on the test's desktop, open must report false for an existing file, for a
    // mail address and for a path that names no file.
    ControlledDesktop desktop(ControlledDesktop::Handler::None);
    QTemporaryDir dir;
    DesktopShell shell;
    EXPECT_FALSE(shell.open(pdfIn(dir), ShellVerb::Open));
    EXPECT_FALSE(shell.open(kMail, ShellVerb::Open));
    EXPECT_FALSE(shell.open(dir.path() + QStringLiteral("/Guida.pdf"), ShellVerb::Default)); // no such file
}

TEST(DesktopShell, TheDesktopsApplicationIsGivenTheFileOrTheAddress) {
    ControlledDesktop desktop(ControlledDesktop::Handler::Records);
    QTemporaryDir dir;
    DesktopShell shell;
    const QString pdf = pdfIn(dir);
    // true here means an application took the target, not merely that xdg-open was started.
    EXPECT_TRUE(shell.open(pdf, ShellVerb::Open));
    EXPECT_TRUE(shell.open(kMail, ShellVerb::Open));
    // The file path arrives as given, space and all, while the spaces in the mail subject arrive
    // as %20, in the order the two opens were made.
    EXPECT_EQ(desktop.received(2),
              (QStringList{pdf, QStringLiteral("mailto:info@esempio.it?subject=Software%20Filmeria%20Pro")}));
}

TEST(DesktopShell, AnApplicationStillRunningInTheForegroundOfXdgOpenHasTheFile) {
    ControlledDesktop desktop(ControlledDesktop::Handler::KeepsRunning);
    QTemporaryDir dir;
    // The application keeps xdg-open in the foreground, yet open must still say true, and the
    // elapsed-time check shows it returns without waiting for the application to end.
    DesktopShell shell(300);
    const QString pdf = pdfIn(dir);
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(shell.open(pdf, ShellVerb::Open));
    EXPECT_LT(waited.elapsed(), 10000); // not for the application's whole run
    EXPECT_EQ(desktop.received(1), QStringList{pdf});
}

// The screens on the real desktop shell and office files: the customer export and a printout
// kept as a PDF on a machine with no printer.
class RealDesktopScreens : public ScreenTest {
protected:
    // Triggers the customer spreadsheet export, keeps the status panel's text, then runs an empty
    // print job. Because the export runs first, its dialog always comes before the printout's in
    // fakes.dialogs.shown.
    void exportAndPrint() {
        TfrmHelpForm help(services);
        TfrmImminenti exportScreen(services, help);
        showActive(&exportScreen);
        releaseOn(child<QLabel>(exportScreen, "lblExcel"));
        // Read before the print job, so it holds the export's status line.
        status = child<QLabel>(exportScreen, "panInfo")->text();
        runPrintJob(services, nullptr, QStringLiteral("Elenco clienti"), [](PrintCanvas& canvas) {
            canvas.beginDocument();
            canvas.endDocument();
        });
    }
    // Full paths of the regular files directly inside the named folder; QDir::Files leaves
    // subfolders out.
    QStringList written(const QString& folder) const {
        QStringList paths;
        for (const QString& name : QDir(path(folder)).entryList(QDir::Files))
            paths << path(folder) + QLatin1Char('/') + name;
        return paths;
    }

    // Declared before office and services, which take it, so it is built first.
    DesktopShell shell;
    DesktopOffice office{folderOf(dir), fakes.clock, shell};
    // The tests expect this empty name to mean no printer, which sends each printout to a PDF
    // under Stampe.
    SystemPrinting printing{folderOf(dir), fakes.clock, [] { return QString(); }};
    // Only the dialogs and the clock are fakes, so the real shell and the real office files are
    // exercised.
    Services services{fakes.dialogs, shell, fakes.clock, printing, office, folderOf(dir), [] {}};
    QString status;
};

TEST_F(RealDesktopScreens, NothingOpenedTheFilesAndTheMessagesSaySoAndWhereTheyAre) {
    ControlledDesktop desktop(ControlledDesktop::Handler::None);
    exportAndPrint();
    const QStringList sheets = written(QStringLiteral("Esportazioni"));
    const QStringList pdfs = written(QStringLiteral("Stampe"));
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(pdfs.size(), 1);
    // Exactly two messages: the export's, then the printout's, each saying where the file is and
    // that nothing opened it.
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ(
        fakes.dialogs.shown[0].text,
        QString::fromUtf8("Il file è stato salvato in:\r\n") + sheets[0] +
            QString::fromUtf8("\r\n\r\nNessun programma del sistema ha aperto il file: accertarsi che un "
                              "programma per i fogli di calcolo (ad esempio LibreOffice) sia installato sul "
                              "proprio computer."));
    EXPECT_EQ(
        fakes.dialogs.shown[1].text,
        QString::fromUtf8("Nessuna stampante è installata: la stampa è stata salvata nel file\r\n\r\n") +
            pdfs[0] +
            QString::fromUtf8("\r\n\r\nNessun programma del sistema ha aperto il file: accertarsi che un "
                              "programma per visualizzare i file PDF sia installato sul proprio computer."));
}

TEST_F(RealDesktopScreens, TheDesktopsApplicationGotTheFilesAndTheirPlaceIsStillTold) {
    ControlledDesktop desktop(ControlledDesktop::Handler::Records);
    exportAndPrint();
    const QStringList sheets = written(QStringLiteral("Esportazioni"));
    const QStringList pdfs = written(QStringLiteral("Stampe"));
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(pdfs.size(), 1);
    // The spreadsheet reaches the application before the PDF, in the order exportAndPrint makes
    // them.
    EXPECT_EQ(desktop.received(2), (QStringList{sheets[0], pdfs[0]}));
    EXPECT_EQ(status, QString::fromUtf8(" Il file è stato salvato in: ") + sheets[0]);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u); // the printout's own note of where it went
    EXPECT_EQ(
        fakes.dialogs.shown[0].text,
        QString::fromUtf8("Nessuna stampante è installata: la stampa è stata salvata nel file\r\n\r\n") +
            pdfs[0]);
}

TEST_F(RealDesktopScreens, AnExportFolderThatIsAPlainFileIsNamedInTheMessage) {
    ControlledDesktop desktop(ControlledDesktop::Handler::Records);
    // The temporary QFile creates an empty plain file where the export folder belongs and closes
    // it at the end of the statement.
    QFile(path(QStringLiteral("Esportazioni"))).open(QIODevice::WriteOnly);
    TfrmHelpForm help(services);
    TfrmImminenti exportScreen(services, help);
    showActive(&exportScreen);
    releaseOn(child<QLabel>(exportScreen, "lblWord"));
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        QString::fromUtf8("Attenzione: il sistema non consente di creare il file di Microsoft Word.\n\r\n\r"
                          "Esportazione dati non riuscita.\r\n\r\nNon è stato possibile scrivere il file "
                          "nella cartella:\r\n") +
            path(QStringLiteral("Esportazioni")) +
            QString::fromUtf8("\r\n\r\nCausa: al posto della cartella c'è un file con lo stesso nome."));
    // A failed export hands nothing to the desktop.
    EXPECT_TRUE(desktop.received(0).isEmpty());
}

// The e-mail to the maker through the real xdg-open: the Part's failure message when no mail
// program takes the address, nothing to say when one does.
TEST_F(RealDesktopScreens, AnEMailNoProgramTakesIsToldAndOneTakenIsNot) {
    {
        // The block ends this desktop before the next one is made. The dialog list is not cleared,
        // so the later count of one is the failure message alone.
        ControlledDesktop desktop(ControlledDesktop::Handler::None);
        writeToMaker(services, nullptr);
        EXPECT_EQ(fakes.dialogs.texts(), QStringList{QStringLiteral("Invio e-mail non riuscito.")});
    }
    ControlledDesktop desktop(ControlledDesktop::Handler::Records);
    writeToMaker(services, nullptr);
    // A mail that an application accepted adds no dialog.
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
    ASSERT_EQ(desktop.received(1).size(), 1);
    EXPECT_TRUE(desktop.received(1)[0].startsWith(QStringLiteral("mailto:")))
        << desktop.received(1)[0].toStdString();
}

} // namespace
} // namespace filmeria::testing
