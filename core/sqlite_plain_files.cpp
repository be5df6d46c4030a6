#include "core/sqlite_plain_files.h"

#include <sqlite3.h>

#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace filmeria {
namespace {

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs guardedVfs{};
thread_local std::string lastRefusal;

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "una cartella";
    if (S_ISFIFO(mode))
        return "una pipe";
    if (S_ISLNK(mode))
        return "un collegamento";
    if (S_ISSOCK(mode))
        return "un socket";
    return "un dispositivo";
}

int guardedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (name) {
        // The archive itself may be reached through a link the owner made; a journal is the
        // program's own and is never written through one.
        const bool journal = (flags & SQLITE_OPEN_MAIN_DB) == 0;
        struct stat st {};
        const int found = journal ? ::lstat(name, &st) : ::stat(name, &st);
        if (found == 0 && !S_ISREG(st.st_mode)) {
            file->pMethods = nullptr;
            lastRefusal = std::string("'") + name + "' non è un file ma " + kindOf(st.st_mode) +
                          ": il programma non lo usa. Rimuoverlo dalla cartella dei dati e riprovare";
            return SQLITE_CANTOPEN;
        }
    }
    return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
}

} // namespace

void guardSqliteFiles() {
    static std::once_flag once;
    std::call_once(once, [] {
        systemVfs = sqlite3_vfs_find(nullptr);
        if (!systemVfs)
            return;
        // Everything but the opening is the system's own, its private data included.
        guardedVfs = *systemVfs;
        guardedVfs.zName = "filmeria-guarded";
        guardedVfs.pNext = nullptr;
        guardedVfs.xOpen = guardedOpen;
        sqlite3_vfs_register(&guardedVfs, 1);
    });
}

std::string takeSqliteFileRefusal() {
    return std::exchange(lastRefusal, std::string());
}

} // namespace filmeria
