// The automatic copy at closing: once a day, the last copies kept, a copy that cannot be made
// leaving nothing behind, and the line the owner reads at the next start.
#include "small_disk.h"
#include "temp_folder.h"
#include "tools/automatic_copy.h"
#include "tools/backup.h"
#include "tools/demo_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <random>
#include <sstream>
#include <unistd.h>

namespace filmeria {
namespace {

// Each test gets a temporary folder holding a data store written by the demo code with the date
// 2026-12-01, and an empty folder that plays the owner's home.
class AutomaticCopy : public ::testing::Test {
protected:
    void SetUp() override {
        store = dir.folder() + "dati/";
        home = dir.folder() + "casa/";
        std::filesystem::create_directories(store);
        std::filesystem::create_directories(home);
        demo::writeDemoStore(store, {2026, 12, 1});
    }
    // Lists only the folder's own entries, not those in subfolders, sorted so that comparing with
    // an expected vector does not depend on the order the directory gives.
    std::vector<std::string> filesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    testing::TempFolder dir;
    std::string store;
    std::string home;
};

// Over eight days, a copy is due before each closing and not due after it. Seven copies are kept,
// so the eighth day is the first whose copy removes one.
TEST_F(AutomaticCopy, OnceADayIntoTheHomeFolderKeepingTheLastSeven) {
    const std::string copies = home + kCopiesFolderName + "/";
    for (int day = 1; day <= 8; ++day) {
        const CivilDate today{2026, 12, day};
        ASSERT_TRUE(automaticCopyDue(readAutomaticCopySettings(store), today));
        const AutomaticCopyOutcome outcome = makeAutomaticCopy(store, home, today, 19, 30);
        ASSERT_TRUE(outcome.made) << outcome.failure;
        EXPECT_FALSE(automaticCopyDue(readAutomaticCopySettings(store), today)); // not twice a day
        EXPECT_EQ(outcome.removed.size(), day == 8 ? 1U : 0U);
    }
    const std::vector<std::string> kept = automaticCopiesIn(copies);
    ASSERT_EQ(kept.size(), 7U);
    // The names hold the date as year-month-day, so they sort by day. After day 1's copy is
    // removed, the oldest left is day 2's.
    EXPECT_EQ(kept.front(), "Filmeria Pro 2026-12-02 19.30.zip"); // the 8th removed the oldest
    EXPECT_EQ(kept.back(), "Filmeria Pro 2026-12-08 19.30.zip");
    // Masking with perms::all leaves only the permission bits. The copy must be readable and
    // writable by its owner alone.
    EXPECT_EQ(std::filesystem::status(copies + kept.back()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The last copy is from the 8th. No line is shown on the 11th, three days later, and one is
    // shown on the 12th, four days later.
    EXPECT_EQ(automaticCopyWarning(readAutomaticCopySettings(store), {2026, 12, 11}), "");
    EXPECT_EQ(automaticCopyWarning(readAutomaticCopySettings(store), {2026, 12, 12}),
              "Attenzione: l'ultima copia di sicurezza automatica è del 08/12/2026, 4 giorni fa.");

    // With copies turned off, no copy is due and no warning is given even weeks later. The kept
    // count is still saved and read back on its own.
    AutomaticCopySettings off = readAutomaticCopySettings(store);
    off.enabled = false;
    off.kept = 3;
    writeAutomaticCopyChoices(store, off);
    EXPECT_FALSE(automaticCopyDue(readAutomaticCopySettings(store), {2026, 12, 9}));
    EXPECT_EQ(automaticCopyWarning(readAutomaticCopySettings(store), {2026, 12, 30}), "");
    EXPECT_EQ(readAutomaticCopySettings(store).kept, 3);
}

TEST_F(AutomaticCopy, ACopyThatCannotBeMadeLeavesNothingAndIsToldAtTheNextStart) {
    // A stick that was removed: the chosen folder is no longer there.
    AutomaticCopySettings stick = readAutomaticCopySettings(store);
    stick.folder = dir.folder() + "chiavetta/Copie";
    writeAutomaticCopyChoices(store, stick);
    // The chosen folder was never created. The failure must name it, and the attempt still counts
    // for the day, so the failure is reported once rather than at every closing.
    AutomaticCopyOutcome outcome = makeAutomaticCopy(store, home, {2026, 12, 5}, 18, 0);
    EXPECT_FALSE(outcome.made);
    EXPECT_NE(outcome.failure.find("chiavetta"), std::string::npos);
    EXPECT_FALSE(automaticCopyDue(readAutomaticCopySettings(store), {2026, 12, 5})); // told once a day
    const std::string warning = automaticCopyWarning(readAutomaticCopySettings(store), {2026, 12, 6});
    // rfind with position 0 matches only at the start, so this checks that the warning begins with
    // the failed date.
    EXPECT_EQ(
        warning.rfind("Attenzione: l'ultima copia di sicurezza automatica (05/12/2026) non è riuscita: ", 0),
        0U)
        << warning;

    // A full disk: no partial copy, and the copies already there stay.
    const testing::SmallDisk small(dir.folder() + "piccolo", 1);
    if (!small.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    stick.folder = small.folder();
    writeAutomaticCopyChoices(store, stick);
    // A copy already on the disk, which must survive a failed new copy.
    const std::string earlier = small.folder() + automaticCopyName({2026, 11, 30}, 18, 0);
    std::ofstream(earlier) << "una copia di prima";
    {
        // The rest of the disk taken, but for a few kilobytes.
        std::ofstream filler(small.folder() + "altro", std::ios::binary);
        const std::string block(4096, 'x');
        // 250 × 4096 = 1,024,000 bytes. The loop also stops early if the stream fails because the
        // disk filled up.
        for (int i = 0; i < 250 && filler; ++i)
            filler << block;
    }
    outcome = makeAutomaticCopy(store, home, {2026, 12, 6}, 18, 0);
    ASSERT_FALSE(outcome.made) << "the disk should be full";
    // Only the earlier copy and the filler remain: no partial ZIP file, and nothing was removed to
    // make room.
    EXPECT_EQ(filesIn(small.folder()),
              (std::vector<std::string>{"Filmeria Pro 2026-11-30 18.00.zip", "altro"}));
    EXPECT_NE(automaticCopyWarning(readAutomaticCopySettings(store), {2026, 12, 7}), "");
}

// Calls `act` at its `at`-th report, and stops the job there when told to.
class ActingAt final : public Progress {
public:
    ActingAt(std::uint64_t at, std::function<void()> act, bool stop)
        : at_(at)
        , act_(std::move(act))
        , stop_(stop) {}
    // Counts every report. Only the at-th calls act and returns !stop, so the job goes on or stops
    // there. With at = 0 no count ever matches, because the first report makes it 1, and the
    // object only counts.
    bool advance(std::uint64_t, std::uint64_t) override {
        if (++reports != at_)
            return true;
        act_();
        return !stop_;
    }
    // Public so that a test can read how many reports the job made.
    std::uint64_t reports = 0;

private:
    std::uint64_t at_;
    std::function<void()> act_;
    bool stop_;
};

TEST_F(AutomaticCopy, AFolderRemovedWhileTheCopyIsWrittenLeavesNothingAndIsTold) {
    AutomaticCopySettings stick = readAutomaticCopySettings(store);
    stick.folder = dir.folder() + "chiavetta/Copie";
    writeAutomaticCopyChoices(store, stick);
    std::filesystem::create_directories(stick.folder);
    ActingAt removal(
        3, [&] { std::filesystem::remove_all(dir.folder() + "chiavetta"); }, false);
    const AutomaticCopyOutcome outcome = makeAutomaticCopy(store, home, {2026, 12, 5}, 18, 0, &removal);
    // Fewer than three reports would mean the folder was never removed, and the checks below would
    // prove nothing.
    ASSERT_GE(removal.reports, 3U) << "the folder was to go while the copy was written";
    EXPECT_FALSE(outcome.made);
    EXPECT_NE(outcome.failure.find("chiavetta"), std::string::npos) << outcome.failure;
    EXPECT_FALSE(std::filesystem::exists(dir.folder() + "chiavetta"));
    EXPECT_EQ(filesIn(dir.folder()), (std::vector<std::string>{"casa", "dati"}));
    EXPECT_NE(automaticCopyWarning(readAutomaticCopySettings(store), {2026, 12, 6}), "");
}

// A first run with at = 0 only counts the reports. Then the backup is stopped at the first report,
// at the last one, and at a random one between them, with the seed printed so a failing run can be
// repeated.
TEST_F(AutomaticCopy, ABackupStoppedAtAnyMomentLeavesNoFile) {
    const std::string zip = home + "copia.zip";
    std::ostringstream said;
    ActingAt counted(
        0, [] {}, false);
    ASSERT_EQ(backupDataFolder(store, zip, said, said, &counted), 0) << said.str();
    ASSERT_GT(counted.reports, 3U);
    // The counting run's ZIP file is removed so that the home folder starts empty for the stopped
    // runs.
    std::filesystem::remove(zip);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    for (const std::uint64_t at :
         {std::uint64_t{1}, counted.reports,
          std::uniform_int_distribution<std::uint64_t>(2, counted.reports)(random)}) {
        ActingAt stopping(
            at, [] {}, true);
        EXPECT_THROW(backupDataFolder(store, zip, said, said, &stopping), WorkStopped)
            << "stopped at " << at << " of " << counted.reports << " (seed " << seed << ")";
        EXPECT_EQ(filesIn(home), std::vector<std::string>{}) << at;
    }
}

// Only folders are listed: the plain file under the user's own media folder and the other user's
// "nobody/X" are left out. Each folder ends with a slash.
TEST(HandCopyFolders, TheLastFolderTheCopiesThenEveryDiskUnderMedia) {
    testing::TempFolder dir;
    const std::string media = dir.folder() + "media/";
    const passwd* me = ::getpwuid(::getuid());
    ASSERT_NE(me, nullptr);
    const std::string own = media + me->pw_name + "/";
    for (const std::string& folder :
         {own + "CHIAVETTA", own + "DISCO 2", media + "cdrom", media + "nobody/X"})
        std::filesystem::create_directories(folder);
    std::ofstream(own + "non una cartella") << "";
    AutomaticCopySettings settings;
    settings.handFolder = "/mnt/rete/copie";
    EXPECT_EQ(handCopyFolders(settings, "/home/negozio/", media),
              (std::vector<std::string>{"/mnt/rete/copie/", "/home/negozio/Copie di sicurezza Filmeria Pro/",
                                        media + "cdrom/", own + "CHIAVETTA/", own + "DISCO 2/"}));
    // When the last hand folder is also one of the disks, it appears only once, first. This holds
    // even when the media folder does not exist, and it takes the list from five entries to four.
    settings.handFolder = own + "CHIAVETTA"; // offered once, first
    EXPECT_EQ(handCopyFolders(settings, "/home/negozio/", dir.folder() + "nessuna").front(),
              own + "CHIAVETTA/");
    EXPECT_EQ(handCopyFolders(settings, "/home/negozio/", media).size(), 4U);
}

} // namespace
} // namespace filmeria
