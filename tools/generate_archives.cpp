// generate-archives: writes deterministic synthetic archives into a folder.
//   generate-archives FOLDER [--customers N] [--slips N] [--year YYYY] [--films N] [--seed S]
//   generate-archives FOLDER --store DD/MM/YYYY [--seed S]    the demo store as it stands that day
#include "tools/demo_data.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

// Options are read as flag and value pairs from the second argument on, and a flag left without a
// value at the end is skipped because the loop needs i + 1 < argc. Exit status 2 means bad usage,
// 1 a failure while writing, and 0 success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: generate-archives FOLDER [--customers N] [--slips N] [--year YYYY] [--films N] "
                     "[--seed S]\n       generate-archives FOLDER --store DD/MM/YYYY [--seed S]\n";
        return 2;
    }
    std::string folder = argv[1];
    // The slash is added only when missing, so "out" and "out/" give the same folder string.
    if (folder.back() != '/')
        folder += '/';
    int customers = 40;
    int slips = 0;
    int year = 2026;
    int films = 0;
    unsigned long seed = 1;
    std::optional<filmeria::CivilDate> store;
    for (int i = 2; i + 1 < argc; i += 2) {
        // strtol runs on every value, even the date of --store. Text that is not a number gives 0,
        // so "--slips x" writes no slips and "--films x" no films.
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--store") == 0) {
            store = filmeria::parseDate(argv[i + 1]);
            if (!store) {
                std::cerr << "--store wants a date dd/mm/yyyy, not " << argv[i + 1] << "\n";
                return 2;
            }
        } else if (std::strcmp(argv[i], "--customers") == 0)
            customers = static_cast<int>(value);
        else if (std::strcmp(argv[i], "--slips") == 0)
            slips = static_cast<int>(value);
        else if (std::strcmp(argv[i], "--year") == 0)
            year = static_cast<int>(value);
        else if (std::strcmp(argv[i], "--films") == 0)
            films = static_cast<int>(value);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = static_cast<unsigned long>(value);
        else {
            std::cerr << "unknown option " << argv[i] << "\n";
            return 2;
        }
    }
    try {
        // With --store, every count option is ignored: only the seed reaches writeDemoStore, which
        // takes the default DemoStoreSize.
        if (store) {
            filmeria::demo::writeDemoStore(folder, *store, seed);
            std::cout << "the demo store of " << filmeria::formatDate(*store) << " in " << folder << "\n";
            return 0;
        }
        // Customers are written every time, 40 by default. Slips draw on customers 1 to
        // `customers` and films 1 to `films` of the same seed, so their references match the other
        // archives.
        filmeria::demo::writeCustomers(folder, customers, seed);
        if (slips > 0)
            filmeria::demo::writeSlips(folder, year, slips, customers, films, seed);
        if (films > 0)
            filmeria::demo::writeFilms(folder, films, {}, seed);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The summary repeats the requested counts; nothing is read back from the folder.
    std::cout << customers << " customers, " << slips << " slips of " << year << ", " << films << " films in "
              << folder << "\n";
    return 0;
}
