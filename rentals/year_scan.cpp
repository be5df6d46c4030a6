/*
 * Finds a data folder's year files, opens each one and cuts it into parts of at most
 * recordsPerPart records. run then gives every record to a visitor, with the parts spread over
 * several threads. files_, years_ and the Part.file index stay aligned because a year is recorded
 * only after its file opens.
 */
#include "rentals/year_scan.h"

#include "core/data_folder.h"
#include "core/posix_file.h"
#include "core/side_by_side.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>

namespace filmeria {

std::vector<std::string> yearFilesIn(const std::string& folder) {
    // closedir runs however the function is left, including when failOnFile leaves it.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        failOnFile("impossibile leggere la cartella", folder, errno);
    std::vector<std::string> years;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (isYearFileName(name))
            years.emplace_back(name.substr(0, 4));
    }
    // "2009.nol" and "2009.NOL" side by side are one year: yearFilePath reads the first.
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

YearFilesScan::YearFilesScan(const std::string& folder)
    : YearFilesScan(folder, yearFilesIn(folder)) {}

YearFilesScan::YearFilesScan(const std::string& folder, const std::vector<std::string>& years) {
    files_.reserve(years.size());
    for (const std::string& year : years) {
        const std::string path = yearFilePath(folder, year);
        try {
            files_.emplace_back(path, kRentalRecordSize, RecordFile::IfMissing::Fail);
        } catch (const ArchiveError& e) {
            // Only the name after the last '/' is kept. With no '/', rfind gives npos, npos + 1
            // wraps to 0, and the whole path is kept.
            unreadable.push_back({path.substr(path.rfind('/') + 1), e.what()});
            continue;
        }
        // This runs only after the open succeeded, so years_[i] and files_[i] always describe the
        // same file.
        years_.push_back(year);
        const std::size_t count = files_.back().count();
        const std::size_t perPart = recordsPerPart(kRentalRecordSize);
        // Positions start at 1. With count 250 and perPart 100, the parts are 1–100, 101–200 and
        // 201–250. An empty file adds no part.
        for (std::size_t first = 1; first <= count; first += perPart)
            parts_.push_back({files_.size() - 1, first, std::min(count, first + perPart - 1)});
    }
}

void YearFilesScan::run(const Visit& visit) const {
    const std::size_t threads = threadsFor(parts_.size());
    // Each thread has its own buffer, indexed by t, and reuses it for every part it reads, so no
    // two threads share one.
    std::vector<std::vector<char>> blocks(threads);
    sideBySide(parts_.size(), threads, [&](std::uint32_t t, std::size_t p) {
        const Part& part = parts_[p];
        readInBlocks(files_[part.file], part.first, part.last, blocks[t],
                     [&](const char* records, std::size_t first, std::size_t n) {
                         for (std::size_t i = 0; i < n; ++i)
                             visit(p, part.file,
                                   RentalView({records + i * kRentalRecordSize, kRentalRecordSize}),
                                   first + i);
                         return true;
                     });
    });
}

} // namespace filmeria
