#pragma once
// Every slip of every year file of a data folder, read side by side: the histories, the day's
// takings and the customer line all read the year files the store already has this way.
#include "core/record_file.h"
#include "rentals/rental_file.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace filmeria {

// The years of the folder's year files, in order; throws ArchiveError when the folder cannot
// be read.
std::vector<std::string> yearFilesIn(const std::string& folder);

// A year file that could not be read: its slips are missing from what was gathered.
struct UnreadableYearFile {
    std::string file;   // its name in the folder ("2023.nol")
    std::string reason; // the system's words, for a technician (UTF-8)
};

// The year files of a folder, each open under its shared lock for as long as this lives, cut
// into parts of whole blocks. A year file that cannot be opened is named in `unreadable` and the
// others are read. Throws ArchiveError when the folder cannot be read.
class YearFilesScan {
public:
    explicit YearFilesScan(const std::string& folder);
    // Only the year files of `years` (four digits each) that the folder holds.
    YearFilesScan(const std::string& folder, const std::vector<std::string>& years);

    std::size_t partCount() const { return parts_.size(); }
    const std::vector<std::string>& years() const { return years_; } // of the files open, in order
    std::vector<UnreadableYearFile> unreadable;

    // Calls visit(part, year, slip, position) for every slip, the parts read side by side on
    // the readers' threads: one part is visited by one thread at a time, a part's slips in file
    // order, and the parts are numbered in the order of the files and their positions, so that
    // what each part gathers, put together part by part, is in file order. `year` indexes
    // years(). Throws ArchiveError when a file cannot be read.
    using Visit =
        std::function<void(std::size_t part, std::size_t year, const RentalView& slip, std::size_t position)>;
    void run(const Visit& visit) const;

private:
    struct Part {
        std::size_t file;
        std::size_t first;
        std::size_t last;
    };
    std::vector<RecordFile> files_;
    std::vector<std::string> years_;
    std::vector<Part> parts_;
};

} // namespace filmeria
