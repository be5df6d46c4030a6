#include "core/store_swap.h"

#include "core/data_folder.h"
#include "core/posix_file.h"
#include "core/sqlite_plain_files.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace filmeria {
namespace {

constexpr const char* kJournal = "Ripristino in corso.txt";
constexpr const char* kJournalHeading = "Filmeria Pro ripristino";

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Holds what a file's writers wait for while it is swapped: the archives' exclusive lock, an
// exclusive transaction of Film.db, the settings files' temporary-copy lock.
class WritersHeldOff {
public:
    WritersHeldOff(const std::string& folder, const std::string& name) {
        const std::string target = folder + name;
        if (name == "Film.db") {
            if (!exists(target))
                return;
            guardSqliteFiles();
            sqlite3* raw = nullptr;
            const int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
            store_.reset(raw);
            sqlite3_busy_timeout(raw, 5000);
            if (rc != SQLITE_OK ||
                sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                if (std::string refused = takeSqliteFileRefusal(); !refused.empty())
                    throw ArchiveError(refused, EINVAL);
                failOnFile("impossibile bloccare", target, EAGAIN);
            }
        } else if (name == "Clienti.pro" || isYearFileName(name)) {
            file_ = FileDescriptor(openPlainFile(target, O_RDWR));
            if (!file_.isOpen() && errno == ENOENT)
                return;
            if (!file_.isOpen() || !lockWholeFile(file_.get(), true))
                failOnFile("impossibile bloccare", target, errno == 0 ? EAGAIN : errno);
        } else {
            temporary_ = target + ".new";
            file_ = claimTemporaryFile(temporary_);
        }
    }
    ~WritersHeldOff() {
        if (store_)
            sqlite3_exec(store_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (!temporary_.empty() && file_.isOpen() && isFileAt(file_.get(), temporary_))
            ::unlink(temporary_.c_str());
    }
    WritersHeldOff(const WritersHeldOff&) = delete;
    WritersHeldOff& operator=(const WritersHeldOff&) = delete;

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Close> store_;
    FileDescriptor file_;
    std::string temporary_;
};

// One file: the one in use kept aside (a second name, so the name is never missing), then the
// staged one renamed over it. Done again after a crash, it finishes what is left. Its writers
// are held off by the caller.
void swapOne(const std::string& folder, const std::string& aside, const std::string& name) {
    const std::string target = folder + name;
    const std::string staged = folder + stagedName(name);
    if (!exists(staged))
        return; // swapped in already
    const std::string kept = aside + name;
    if (exists(target) && !exists(kept) && ::link(target.c_str(), kept.c_str()) != 0) {
        // A file system without second names: the file moves aside, and the name is missing for
        // the moment until the rename below.
        if (::rename(target.c_str(), kept.c_str()) != 0)
            failOnFile("impossibile mettere da parte", target, errno);
    }
    if (::rename(staged.c_str(), target.c_str()) != 0)
        failOnFile("impossibile sostituire", target, errno);
    flushFolderOf(target);
}

// Every file's writers held off before the first file is swapped: a swap that cannot have them
// all does not begin, and the store stays whole as it was.
std::vector<std::unique_ptr<WritersHeldOff>> holdOffWriters(const std::string& folder,
                                                            const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<WritersHeldOff>> held;
    try {
        for (const std::string& name : names)
            if (exists(folder + stagedName(name)))
                held.push_back(std::make_unique<WritersHeldOff>(folder, name));
    } catch (const ArchiveError& e) {
        throw SwapNotBegun(e.what(), e.error());
    }
    return held;
}

// A folder path with its separator, absolute: the journal is finished from any working folder.
std::string absoluteFolder(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
    if (!resolved)
        failOnFile("impossibile aprire", folder, errno);
    std::string path = resolved.get();
    return path.back() == '/' ? path : path + "/";
}

struct Journal {
    std::string aside;
    std::vector<std::string> names;
};

std::string journalText(const StoreSwap& swap) {
    std::ostringstream out;
    out << kJournalHeading << "\naside\t" << swap.aside << "\n";
    for (const std::string& name : swap.names)
        out << "file\t" << name << "\n";
    return out.str();
}

std::optional<Journal> readJournal(const std::string& folder) {
    // Only a plain file is a journal: a pipe or a link planted at its name is none.
    struct stat named {};
    if (::lstat((folder + kJournal).c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return std::nullopt;
    const auto text = readWholeFile(folder + kJournal);
    if (!text)
        return std::nullopt;
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeading)
        return std::nullopt;
    Journal journal;
    while (std::getline(in, line)) {
        if (line.rfind("aside\t", 0) == 0)
            journal.aside = line.substr(6);
        else if (line.rfind("file\t", 0) == 0 && isStoreFileName(line.substr(5)))
            journal.names.push_back(line.substr(5));
    }
    if (journal.aside.empty() || journal.aside.back() != '/')
        return std::nullopt;
    if (journal.aside.front() != '/') {
        // A journal of an earlier version names the folder as its command line did: the folder
        // of replaced files is the one of that name in the data folder.
        const std::string name = journal.aside.substr(0, journal.aside.size() - 1);
        journal.aside = folder + name.substr(name.rfind('/') + 1) + "/";
    }
    return journal;
}

// The staged files of a restore stopped before its swap began: removed, unless the restore
// staging them is still at work (it holds their locks).
void removeStagedLeftovers(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    const std::string suffix = stagedName("");
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix &&
            isStoreFileName(name.substr(0, name.size() - suffix.size())))
            leftovers.emplace_back(name);
    }
    for (const std::string& name : leftovers)
        removeStaleTemporary(folder + name);
}

// The journal through a temporary file of its own, renamed over whatever holds the name: a link
// planted at the journal's name is replaced, never written through.
void writeJournal(const std::string& journal, const std::string& text) {
    const std::string temp = journal + ".tmp";
    const FileDescriptor fd = claimTemporaryFile(temp);
    try {
        writeExactly(fd.get(), text.data(), text.size(), 0, temp);
        flushToDisk(fd.get(), temp);
        if (::rename(temp.c_str(), journal.c_str()) != 0)
            failOnFile("impossibile sostituire", journal, errno);
    } catch (...) {
        if (isFileAt(fd.get(), temp))
            ::unlink(temp.c_str());
        throw;
    }
    flushFolderOf(journal);
}

} // namespace

std::string stagedName(const std::string& name) {
    return name + ".ripristino";
}

void swapInStagedFiles(const StoreSwap& swap) {
    const std::string folder = absoluteFolder(swap.folder);
    const std::vector<std::unique_ptr<WritersHeldOff>> held = holdOffWriters(folder, swap.names);
    if (::mkdir(swap.aside.c_str(), 0700) != 0 && errno != EEXIST)
        throw SwapNotBegun("impossibile creare '" + swap.aside + "': " + systemErrorText(errno), errno);
    StoreSwap resolved{folder, absoluteFolder(swap.aside), swap.names};
    // From here on the new store is whole on disk: the journal says to finish the swap.
    const std::string journal = folder + kJournal;
    try {
        writeJournal(journal, journalText(resolved));
    } catch (const ArchiveError& e) {
        ::rmdir(resolved.aside.c_str());
        throw SwapNotBegun(e.what(), e.error());
    }
    for (const std::string& name : resolved.names)
        swapOne(folder, resolved.aside, name);
    if (::unlink(journal.c_str()) != 0)
        failOnFile("impossibile sostituire", journal, errno);
    flushFolderOf(journal);
    ::rmdir(resolved.aside.c_str()); // nothing was replaced: no folder of replaced files is left
}

bool finishInterruptedSwap(const std::string& folder) {
    const auto journal = readJournal(folder);
    if (!journal) {
        removeStagedLeftovers(folder);
        return false;
    }
    const std::vector<std::unique_ptr<WritersHeldOff>> held = holdOffWriters(folder, journal->names);
    if (::mkdir(journal->aside.c_str(), 0700) != 0 && errno != EEXIST)
        failOnFile("impossibile creare", journal->aside, errno);
    for (const std::string& name : journal->names)
        swapOne(folder, journal->aside, name);
    const std::string path = folder + kJournal;
    if (::unlink(path.c_str()) != 0)
        failOnFile("impossibile sostituire", path, errno);
    flushFolderOf(path);
    ::rmdir(journal->aside.c_str());
    return true;
}

} // namespace filmeria
