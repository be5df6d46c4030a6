// The long jobs' progress: the window a clerk sees (after half a second, its bar, the time left,
// Annulla), and every job that offers Annulla stopped at moments picked at random, leaving no file
// and the archive as it was.
#include "fake_services.h"
#include "films/film_store.h"
#include "platform/office.h"
#include "platform/printing.h"
#include "platform/progress_window.h"
#include "reports/grid_export.h"
#include "reports/list_printout.h"
#include "temp_folder.h"
#include "tools/demo_data.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace filmeria {
namespace {

TEST(LongJobs, TheTimeLeftIsToldOnceItCanBeReckoned) {
    const struct {
        std::uint64_t done, total;
        qint64 elapsed;
        const char* told;
    } cases[] = {
        {0, 100, 5000, ""},                  // nothing done yet
        {50, 0, 5000, ""},                   // total unknown
        {10, 100, 900, ""},                  // under a second: too early to say
        {100, 100, 5000, ""},                // done
        {50, 100, 2000, "circa 2 secondi"},  // as long again
        {99, 100, 60000, "circa 1 secondo"}, // never "0 secondi"
        {25, 100, 40000, "circa 2 minuti"},  // three times 40 s
        {1, 100, 1000, "circa 2 minuti"},    // 99 s
        {10, 100, 7000, "circa 1 minuto"},   // 63 s
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeLeftText(c.done, c.total, c.elapsed), QString::fromUtf8(c.told))
            << c.done << "/" << c.total << " after " << c.elapsed << " ms";
}

TEST(LongJobs, TheWindowShowsAfterHalfASecondMovesItsBarAndAnnullaStopsTheJob) {
    QWidget screen;
    screen.show();
    ProgressWindow progress(&screen, QStringLiteral("Stampa dell'elenco in corso..."), true);
    EXPECT_TRUE(progress.advance(1, 1000));
    EXPECT_EQ(progress.window(), nullptr); // a quick job shows nothing
    QTest::qWait(ProgressWindow::kShownAfterMs + 50);
    EXPECT_TRUE(progress.advance(250, 1000));
    QDialog* window = progress.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), QStringLiteral("frmAvanzamento"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblOperazione"))->text(),
              QStringLiteral("Stampa dell'elenco in corso..."));
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgAvanzamento"));
    EXPECT_EQ(bar->value() * 4, bar->maximum());
    QTest::qWait(500); // over a second: a quarter done, about three times as long to go
    EXPECT_TRUE(progress.advance(500, 1000));
    EXPECT_EQ(bar->value() * 2, bar->maximum());
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("lblTempo"))
                    ->text()
                    .startsWith(QStringLiteral("Tempo rimanente: circa ")));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdAnnulla")), Qt::LeftButton);
    EXPECT_FALSE(progress.advance(501, 1000));
    EXPECT_FALSE(progress.advance(600, 1000)); // and stays stopped
}

// Until its window stands in front of the screen, nothing but the job runs: a timer of the screen
// (the clerk's key replayed, a list refreshed) waits for the job to end.
TEST(LongJobs, NothingElseRunsInTheMiddleOfAJobBeforeItsWindowIsUp) {
    QWidget screen;
    screen.show();
    ProgressWindow progress(&screen, QStringLiteral("Stampa dell'elenco in corso..."), true);
    bool ran = false;
    QTimer::singleShot(0, &screen, [&ran] { ran = true; });
    for (int step = 1; step <= 8; ++step) {
        QTest::qSleep(ProgressWindow::kShownAfterMs / 10);
        EXPECT_TRUE(progress.advance(static_cast<std::uint64_t>(step), 1000));
    }
    EXPECT_EQ(progress.window(), nullptr);
    EXPECT_FALSE(ran);
    QTest::qSleep(ProgressWindow::kShownAfterMs / 2);
    EXPECT_TRUE(progress.advance(9, 1000));
    ASSERT_NE(progress.window(), nullptr); // modal: the toolkit is served again
    EXPECT_TRUE(ran);
}

TEST(LongJobs, AJobThatCannotStopHasNoAnnullaAndEscDoesNotHideIt) {
    QWidget screen;
    screen.show();
    ProgressWindow progress(&screen, QStringLiteral("Calcolo delle statistiche del 2026 in corso..."), false);
    QTest::qWait(ProgressWindow::kShownAfterMs + 50);
    EXPECT_TRUE(progress.advance(0, 0));
    QDialog* window = progress.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("cmdAnnulla")), nullptr);
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgAvanzamento"));
    EXPECT_EQ(bar->maximum(), 0); // how much is left is not known: the bar goes to and fro
    QTest::keyClick(window, Qt::Key_Escape);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(progress.advance(1, 2));
}

// Stops its job at the `stopAt`-th report; counts the reports when told never to stop.
class StoppingAt final : public Progress {
public:
    explicit StoppingAt(std::uint64_t stopAt)
        : stopAt_(stopAt) {}
    bool advance(std::uint64_t, std::uint64_t) override { return ++reports != stopAt_; }
    std::uint64_t reports = 0;

private:
    std::uint64_t stopAt_;
};

// Runs `job` whole to count its reports, then stopped at `times` moments picked at random
// (`check` looks at what a stopped job left); the seed is printed for a replay.
void stopAtRandomMoments(const std::function<void(Progress&)>& job, const std::function<void()>& check,
                         int times = 6) {
    StoppingAt whole(0);
    job(whole);
    ASSERT_GT(whole.reports, 2U);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint64_t> moment(1, whole.reports);
    for (int i = 0; i < times; ++i) {
        const std::uint64_t at = i == 0 ? 1 : (i == 1 ? whole.reports : moment(random));
        StoppingAt stopping(at);
        EXPECT_THROW(job(stopping), WorkStopped)
            << "stopped at report " << at << " of " << whole.reports << " (seed " << seed << ")";
        check();
    }
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TextTable sheetOf(int rows) {
    TextTable table(0, 4);
    for (const char* heading : {"", "Codice", "Titolo", "Prezzo"})
        table.append(heading);
    table.endRow();
    for (int r = 1; r <= rows; ++r) {
        table.append(std::to_string(r));
        table.append("F" + std::to_string(r));
        table.append("Film numero " + std::to_string(r));
        table.append("2,50");
        table.endRow();
    }
    return table;
}

TEST(LongJobs, ExportsStoppedAtAnyMomentLeaveNoFileInTheFolder) {
    testing::TempFolder dir;
    testing::FakeClock clock;
    testing::FakeShell shell;
    DesktopOffice office(QString::fromStdString(dir.folder()), clock, shell);
    const std::string exports = dir.folder() + "Esportazioni";
    const TextTable table = sheetOf(3000);
    stopAtRandomMoments(
        [&](Progress& progress) {
            Spreadsheet sheet = spreadsheetOf(table, kFilmSheet);
            sheet.progress = &progress;
            office.spreadsheet(QStringLiteral("Film"), sheet);
        },
        [&] { EXPECT_EQ(namesIn(exports).size(), 1U) << "only the whole export's file"; });
    stopAtRandomMoments(
        [&](Progress& progress) {
            TableDocument document = documentTableOf(table, "Film");
            document.progress = &progress;
            office.tableDocument(QStringLiteral("Film"), document);
        },
        [&] { EXPECT_EQ(namesIn(exports).size(), 2U) << "only the two whole exports' files"; });
}

TEST(LongJobs, AListPrintoutStoppedAtAnyMomentLeavesNoPdf) {
    testing::TempFolder dir;
    testing::FakeClock clock;
    SystemPrinting printing(QString::fromStdString(dir.folder()), clock, [] { return QString(); });
    EXPECT_TRUE(printing.jobsCanBeStopped()); // no printer: the job goes to a PDF file
    LineList lines;
    for (int i = 0; i < 2000; ++i)
        lines.push_back("Riga " + std::to_string(i));
    const PrintMoment now = [] { return std::pair<std::string, std::string>{"28/02/2009", "17:42:10"}; };
    stopAtRandomMoments(
        [&](Progress& progress) {
            printing.print(QStringLiteral("Elenco"), [&](PrintCanvas& canvas) {
                printList(canvas, lines, "Elenco", PageOrientation::Portrait, now, &progress);
            });
        },
        [&] { EXPECT_EQ(namesIn(dir.folder() + "Stampe").size(), 1U) << "only the whole printout"; }, 4);
}

TEST(LongJobs, OttimizzaTellsHowFarItIsUntilTheArchiveIsCompacted) {
    testing::TempFolder dir;
    demo::writeDemoStore(dir.folder(), {2026, 12, 1}, 1, {40, 400, 10});
    {
        FilmStore store(dir.folder());
        store.database().Execute("DELETE FROM film WHERE ID % 3 = 0"); // room to give back
    }
    const auto before = std::filesystem::file_size(dir.file("Film.db"));
    struct Heard final : Progress {
        bool advance(std::uint64_t done, std::uint64_t total) override {
            EXPECT_TRUE(total == 0 || done <= total);
            EXPECT_TRUE(total == 0 || done >= last) << "the bar never goes back";
            last = total == 0 ? last : done;
            finished = total > 0 && done == total;
            ++reports;
            return true;
        }
        std::uint64_t last = 0;
        int reports = 0;
        bool finished = false;
    } heard;
    FilmStore store(dir.folder());
    store.compact(&heard);
    EXPECT_GE(heard.reports, 2);
    EXPECT_TRUE(heard.finished);
    EXPECT_LT(std::filesystem::file_size(dir.file("Film.db")), before);
    EXPECT_EQ(FilmStore(dir.folder()).database().Query("SELECT count(*) FROM film")->IntegerAt(0), 267);
}

} // namespace
} // namespace filmeria
