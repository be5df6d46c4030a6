/*
 * Checks how archive files fail and how they are rewritten: a deletion that fails at any of its
 * steps, an archive that cannot be opened, an append cut short by the file size limit, and a
 * replacement that must keep the file's permissions and symbolic links. Each test builds its files
 * in a fresh temporary folder and compares the bytes left on disk with those it wrote.
 */
#include "core/record_file.h"
#include "customers/customer_file.h"
#include "rentals/rental_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace filmeria {
namespace {

using testing::TempFolder;

// Encodes count slips numbered 1 to count as one year file's bytes, so a test can write an archive
// and later compare it with a fresh copy.
std::string slips(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        RentalRecord r;
        r[SlipField::NumScheda] = std::to_string(i);
        bytes += r.encode();
    }
    return bytes;
}

// deleteAt takes a hook called at each deletion step, and returning true makes that step fail; for
// every step the three slips must stay as they were and Noleggi.tmp must be gone.
TEST(Deletion, AFailureAtAnyStepLeavesTheArchiveWholeAndReachesTheCaller) {
    for (const DeletionStep failing : {DeletionStep::Open, DeletionStep::CreateTemporary, DeletionStep::Copy,
                                       DeletionStep::Flush, DeletionStep::Rename}) {
        TempFolder dir;
        const std::string archive = slips(3);
        dir.write("2009.nol", archive);
        EXPECT_THROW(
            yearArchive(dir.folder(), "2009").deleteAt(2, [&](DeletionStep s) { return s == failing; }),
            ArchiveError)
            << static_cast<int>(failing);
        EXPECT_EQ(dir.read("2009.nol"), archive) << static_cast<int>(failing);
        EXPECT_FALSE(dir.exists("Noleggi.tmp")) << static_cast<int>(failing);
    }
}

TEST(Deletion, TemporaryFileThatCannotBeCreatedIsAnError) {
    TempFolder dir;
    dir.write("2009.nol", slips(2));
    // A directory at the temporary file's name makes its creation fail for real, not through the
    // hook.
    std::filesystem::create_directory(dir.file("Noleggi.tmp"));
    EXPECT_THROW(yearArchive(dir.folder(), "2009").deleteAt(1), ArchiveError);
    EXPECT_EQ(dir.read("2009.nol"), slips(2));
}

// The name exists but cannot be opened as a file: count must throw instead of making a new empty
// archive in its place.
TEST(Opening, AnExistingArchiveThatCannotBeOpenedIsReportedNotRecreated) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("2009.nol")); // exists, cannot be opened as a file
    EXPECT_THROW(yearArchive(dir.folder(), "2009").count(), ArchiveError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("2009.nol")));
}

TEST(Opening, AnArchiveThatCannotBeOpenedForWritingIsReportedAndLeftAsItIs) {
    TempFolder dir;
    // A program folder that is a file: neither opening nor creating can succeed, whoever runs.
    dir.write("cartella", slips(1));
    // The folder is given with a trailing slash, as the folder strings of these tests all are.
    EXPECT_THROW(yearArchive(dir.file("cartella") + "/", "2010").count(), ArchiveError);
    EXPECT_THROW(customerArchive(dir.file("cartella") + "/").count(), ArchiveError);
    EXPECT_EQ(dir.read("cartella"), slips(1));

    // A read-only archive binds every user but the superuser.
    dir.write("2010.nol", slips(1));
    std::filesystem::permissions(dir.file("2010.nol"), std::filesystem::perms::owner_read);
    // The superuser passes the mode bits, so the throw is checked only for other users; the bytes
    // must stay unchanged either way.
    if (::geteuid() != 0) {
        EXPECT_THROW(yearArchive(dir.folder(), "2010").count(), ArchiveError);
    }
    EXPECT_EQ(dir.read("2010.nol"), slips(1));
}

TEST(Appending, AWriteThatFailsHalfWayLeavesTheFileAsItWas) {
    TempFolder dir;
    ignoreFileSizeSignal(); // as the program does at start-up: the write fails, nothing is killed
    const RentalArchive slips = yearArchive(dir.folder(), "2009");
    RentalRecord r;
    r[SlipField::NumScheda] = "1";
    slips.append(r);
    slips.append(r);
    const std::string before = dir.read("2009.nol");
    // The soft file size limit is lowered so that the third append can write only part of its
    // slip; with the signal ignored the write fails with an error instead of ending the process.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = before.size() + 700; // room for half a slip only
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(slips.append(r), ArchiveError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(dir.read("2009.nol"), before); // no fragment
    // With the limit restored the same archive appends again and returns 3, so nothing from the
    // failed append counts as a record.
    EXPECT_EQ(slips.append(r), 3u);
}

TEST(Deleting, TheArchiveKeepsItsPermissionsAndALinkStaysALink) {
    TempFolder dir;
    dir.write("2009.nol", slips(3));
    std::filesystem::permissions(dir.file("2009.nol"), std::filesystem::perms(0666));
    // The archive is rewritten through a temporary file, yet the 0666 mode set beforehand must
    // survive.
    yearArchive(dir.folder(), "2009").deleteAt(1);
    EXPECT_EQ(std::filesystem::status(dir.file("2009.nol")).permissions(), std::filesystem::perms(0666));

    std::filesystem::create_directory(dir.file("altrove"));
    dir.write("altrove/Clienti.pro", std::string(3 * kCustomerRecordSize, '\0'));
    // Through a symbolic link the deletion rewrites the target, and leaves no temporary file
    // beside it.
    std::filesystem::create_symlink(dir.file("altrove/Clienti.pro"), dir.file("Clienti.pro"));
    customerArchive(dir.folder()).deleteAt(2);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("Clienti.pro")));
    EXPECT_EQ(dir.read("altrove/Clienti.pro").size(), 2 * kCustomerRecordSize); // the target was rewritten
    EXPECT_FALSE(dir.exists("altrove/Clienti.tmp"));

    dir.write("Tessera.ini", "[Dati Filmeria]\r\n"); // a settings file only its owner may read
    std::filesystem::permissions(dir.file("Tessera.ini"), std::filesystem::perms(0600));
    // Given the target and a temporary path, the replacement must keep the 0600 mode the existing
    // file had.
    replaceFileAtomically(dir.file("Tessera.ini"), dir.file("Tessera.ini.new"),
                          "[Dati Filmeria]\r\nRigo 1=A\r\n");
    EXPECT_EQ(std::filesystem::status(dir.file("Tessera.ini")).permissions(), std::filesystem::perms(0600));

    // A new file takes the archives' permissions under the user's umask, whatever the
    // temporary file had: the other counters of a shared folder read the letterhead.
    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        // umask returns the previous mask, which is restored after each round so the tests that
        // follow see the usual one.
        const mode_t before = ::umask(mask);
        const std::string name = "Scheda" + std::to_string(mask) + ".bmp";
        replaceFileAtomically(dir.file(name), dir.file(name + ".tmp"), "BM");
        // With mask 022 the new file gets 0644, with 027 it gets 0640.
        EXPECT_EQ(std::filesystem::status(dir.file(name)).permissions(), std::filesystem::perms(0644 & ~mask))
            << name;
        ::umask(before);
    }
}

} // namespace
} // namespace filmeria
