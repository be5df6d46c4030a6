#include "rentals/rental_file.h"

#include "core/text_rules.h"

#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filmeria {

std::string yearFilePath(const std::string& folder, const std::string& year) {
    std::string path = trimmed(folder + trimmed(year) + ".nol");
    if (::access(path.c_str(), F_OK) == 0 || errno != ENOENT)
        return path;
    // A folder copied from a system that ignores case may call it "2022.NOL": that file is the
    // year's, for every reader and writer alike.
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir); dir) {
        while (const dirent* entry = ::readdir(dir.get())) {
            if (equalsIgnoringAsciiCase(entry->d_name, name))
                return path.substr(0, path.size() - name.size()) + entry->d_name;
        }
    }
    return path;
}

std::string rentalTempPath(const std::string& folder) {
    return trimmed(folder + "Noleggi.tmp");
}

RentalArchive yearArchive(const std::string& folder, const std::string& year) {
    return RentalArchive(yearFilePath(folder, year), rentalTempPath(folder));
}

std::string NextSlipNumber(const RentalArchive& archive) {
    // A year without its file yet numbers from one; the file is made with its first slip.
    return std::to_string(archive.countIfMade() + 1);
}

namespace {

// The value of a slip number made only of digits (blanks around it allowed).
std::optional<unsigned long long> slipNumberValue(std::string_view text) {
    text = trimmedView(text);
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

namespace {

// What the year file was when its numbers were read: the same file (a deletion makes a new one),
// the same length and the same times mean no slip was written or changed since.
struct FileState {
    bool made = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileState of(int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool sameAs(const FileState& other) const {
        const auto sameTime = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        // A year file made meanwhile but still empty holds no number either.
        if (!made || !other.made)
            return (made ? size : 0) == 0 && (other.made ? other.size : 0) == 0;
        return device == other.device && inode == other.inode && size == other.size &&
               sameTime(modified, other.modified) && sameTime(changed, other.changed);
    }
};

std::unordered_set<unsigned long long> numbersIn(const RecordFile& file) {
    std::unordered_set<unsigned long long> taken;
    file.scan([&](std::span<const char> bytes, std::size_t) {
        if (const auto n = slipNumberValue(RentalView(bytes).stored(SlipField::NumScheda)))
            taken.insert(*n);
        return true;
    });
    return taken;
}

// The numbers on the slips of the year, read under the shared lock so that other counters read
// and write on meanwhile.
std::pair<std::unordered_set<unsigned long long>, FileState> numbersReadShared(const RentalArchive& archive) {
    try {
        const RecordFile file(archive.path(), kRentalRecordSize, RecordFile::IfMissing::Fail);
        return {numbersIn(file), FileState::of(file.descriptor())};
    } catch (const ArchiveError& e) {
        if (e.error() != ENOENT)
            throw;
        return {{}, {}};
    }
}

} // namespace

SavedSlip appendNewSlip(const RentalArchive& archive, RentalRecord slip, const std::string& proposed) {
    const auto wanted = slipNumberValue(slip[SlipField::NumScheda]);
    const bool renumber = wanted && trimmed(slip[SlipField::NumScheda]) == trimmed(proposed);
    // The save holds the exclusive lock only to write: the numbers taken are read beforehand and
    // read again under it only when another counter wrote in between, a few times over.
    constexpr int kSharedTries = 3;
    for (int attempt = 1;; ++attempt) {
        std::pair<std::unordered_set<unsigned long long>, FileState> read;
        if (renumber && attempt <= kSharedTries)
            read = numbersReadShared(archive);
        const std::optional<SavedSlip> saved =
            archive.locked([&](RecordFile& file) -> std::optional<SavedSlip> {
                SavedSlip result;
                RentalRecord toWrite = slip;
                if (renumber) {
                    if (attempt > kSharedTries)
                        read.first = numbersIn(file);
                    else if (!read.second.sameAs(FileState::of(file.descriptor())))
                        return std::nullopt;
                    unsigned long long number = *wanted;
                    while (read.first.contains(number))
                        ++number;
                    if (number != *wanted) {
                        toWrite[SlipField::NumScheda] = std::to_string(number);
                        result.renumbered = true;
                    }
                }
                result.number = toWrite[SlipField::NumScheda];
                result.position = file.append(toWrite.encode());
                return result;
            });
        if (saved)
            return *saved;
    }
}

} // namespace filmeria
