// A restore interrupted earlier is finished before the program reads the store; one that
// cannot be finished now (another counter keeps an archive busy) stops the program with the
// reason, rather than letting it work on archives part old and part restored.
#include "app/application.h"
#include "core/posix_file.h"
#include "fake_services.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filmeria {
namespace {

TEST(UnfinishedRestore, IsFinishedAtStartOrStopsTheProgramWithTheReason) {
    testing::TempFolder dir;
    dir.write("Clienti.pro", std::string(1000, 'o'));            // the old archive
    dir.write("Clienti.pro.ripristino", std::string(1000, 'n')); // the restored one, staged
    std::filesystem::create_directory(dir.file("Sostituiti 2026-12-12 10.00.00"));
    dir.write("Ripristino in corso.txt", "Filmeria Pro ripristino\naside\t" + dir.folder() +
                                             "Sostituiti 2026-12-12 10.00.00/\nfile\tClienti.pro\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t counter = ::fork();
    if (counter == 0) {
        const FileDescriptor fd(::open(dir.file("Clienti.pro").c_str(), O_RDWR));
        [[maybe_unused]] const ssize_t told = ::write(ready[1], lockWholeFile(fd.get(), true) ? "1" : "0", 1);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, '1');
    const std::string folder = dir.folder();
    const char* argv[] = {"filmeria", "--cartella", folder.c_str()};
    testing::FakeDialogs dialogs;
    EXPECT_TRUE(Application::dataFolder(3, argv, dialogs).isEmpty());
    EXPECT_TRUE(dialogs.lastText().startsWith(QString::fromUtf8(
        "Il ripristino di una copia di sicurezza, interrotto in precedenza, non si può completare ora")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(dir.read("Clienti.pro"), std::string(1000, 'o'));
    ::kill(counter, SIGKILL);
    ::waitpid(counter, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    EXPECT_EQ(Application::dataFolder(3, argv, dialogs).toStdString(), folder);
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8("Il ripristino di una copia di sicurezza, interrotto in "
                                                    "precedenza, è stato completato."));
    EXPECT_EQ(dir.read("Clienti.pro"), std::string(1000, 'n'));
    EXPECT_EQ(dir.read("Sostituiti 2026-12-12 10.00.00/Clienti.pro"), std::string(1000, 'o'));
}

// A pipe planted at the journal's name is no journal: the program starts on the folder as it is.
TEST(UnfinishedRestore, APipeAtTheJournalsNameNeitherHangsNorStopsTheProgram) {
    testing::TempFolder dir;
    dir.write("Clienti.pro", std::string(1000, 'o'));
    ASSERT_EQ(::mkfifo(dir.file("Ripristino in corso.txt").c_str(), 0600), 0);
    const std::string folder = dir.folder();
    const pid_t program = ::fork();
    if (program == 0) {
        ::alarm(20);
        const char* argv[] = {"filmeria", "--cartella", folder.c_str()};
        testing::FakeDialogs dialogs;
        ::_exit(Application::dataFolder(3, argv, dialogs).toStdString() == folder ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(dir.read("Clienti.pro"), std::string(1000, 'o'));
}

} // namespace
} // namespace filmeria
