/*
 * Builds the benchmark archive folders once per process and returns their paths, each ending in a
 * slash. storeFolder comes first: every other folder is created inside it. Each archive file is
 * written only when it is missing, so a kept folder is reused by later runs. Subfolders hard-link
 * the store's customer archive, and film file where needed, instead of writing their own copies.
 */
#include "store_archives.h"

#include "tools/demo_data.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace filmeria::bench {

const std::string& storeFolder() {
    static const std::string folder = [] {
        const char* kept = std::getenv("FILMERIA_BENCH_FOLDER");
        // Without the variable, the process id in the name keeps concurrent runs apart, but a
        // later run gets a new folder and writes everything again.
        const std::filesystem::path dir =
            kept ? std::filesystem::path(kept)
                 : std::filesystem::temp_directory_path() / ("filmeria-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string path = dir.string() + "/";
        // Each file is checked on its own, so only the missing ones are written; a file already
        // present is used as it stands, whatever its size.
        if (!std::filesystem::exists(dir / "Clienti.pro"))
            demo::writeCustomers(path, kStoreCustomers, 1);
        if (!std::filesystem::exists(dir / (std::to_string(kStoreYear) + ".nol")))
            demo::writeSlips(path, kStoreYear, kStoreSlips, kStoreCustomers, kStoreFilms, 1);
        if (!std::filesystem::exists(dir / "Film.db"))
            demo::writeFilms(path, kStoreFilms, {1, 300, 440, 85, true}, 1);
        return path;
    }();
    return folder;
}

const std::string& growthFolder() {
    static const std::string folder = [] {
        const std::string path = storeFolder() + "milione/";
        std::filesystem::create_directories(path);
        if (!std::filesystem::exists(path + "Clienti.pro"))
            demo::writeCustomers(path, kGrowthCustomers, 1);
        return path;
    }();
    return folder;
}

namespace {

std::string writeReturnsFolder(const std::string& name, int outOf) {
    const std::string path = storeFolder() + name + "/";
    std::filesystem::create_directories(path);
    if (!std::filesystem::exists(path + "Clienti.pro"))
        std::filesystem::create_hard_link(storeFolder() + "Clienti.pro", path + "Clienti.pro");
    // The year before and the store's year. "rientri" passes 400 as the last argument and
    // "rientri-tutti" passes 4, which is all that differs between the two folders.
    for (const int year : {kStoreYear - 1, kStoreYear}) {
        if (!std::filesystem::exists(path + std::to_string(year) + ".nol"))
            demo::writeSlips(path, year, kStoreSlips, kStoreCustomers, kStoreFilms, 1, kReturnsSlipRows,
                             outOf);
    }
    return path;
}

} // namespace

const std::string& returnsFolder() {
    static const std::string folder = writeReturnsFolder("rientri", 400);
    return folder;
}

const std::string& crowdedReturnsFolder() {
    static const std::string folder = writeReturnsFolder("rientri-tutti", 4);
    return folder;
}

const std::string& decadeFolder() {
    static const std::string folder = [] {
        const std::string path = storeFolder() + "decennio/";
        std::filesystem::create_directories(path);
        for (const char* name : {"Clienti.pro", "Film.db"})
            if (!std::filesystem::exists(path + name))
                std::filesystem::create_hard_link(storeFolder() + name, path + name);
        // kHistoryYears files ending at kStoreYear: with 10 and a year Y, the years Y-9 to Y. Each
        // passes its own year where the other folders pass 1.
        for (int year = kStoreYear - kHistoryYears + 1; year <= kStoreYear; ++year) {
            if (!std::filesystem::exists(path + std::to_string(year) + ".nol"))
                demo::writeSlips(path, year, kStoreSlips, kStoreCustomers, kStoreFilms,
                                 static_cast<std::uint64_t>(year), 4, 400);
        }
        return path;
    }();
    return folder;
}

} // namespace filmeria::bench
