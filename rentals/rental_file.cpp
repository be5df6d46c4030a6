#include "rentals/rental_file.h"

#include "core/text_rules.h"

#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <unordered_set>

#include <dirent.h>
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

SavedSlip appendNewSlip(const RentalArchive& archive, RentalRecord slip, const std::string& proposed) {
    return archive.locked([&](RecordFile& file) {
        SavedSlip saved;
        const auto wanted = slipNumberValue(slip[SlipField::NumScheda]);
        if (wanted && trimmed(slip[SlipField::NumScheda]) == trimmed(proposed)) {
            std::unordered_set<unsigned long long> taken;
            file.scan([&](std::span<const char> bytes, std::size_t) {
                if (const auto n = slipNumberValue(RentalView(bytes).stored(SlipField::NumScheda)))
                    taken.insert(*n);
                return true;
            });
            unsigned long long number = *wanted;
            while (taken.contains(number))
                ++number;
            if (number != *wanted) {
                slip[SlipField::NumScheda] = std::to_string(number);
                saved.renumbered = true;
            }
        }
        saved.number = slip[SlipField::NumScheda];
        saved.position = file.append(slip.encode());
        return saved;
    });
}

} // namespace filmeria
