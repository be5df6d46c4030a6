#pragma once
// Files read in parts side by side: one thread per processor (no more than the parts), each
// taking the next part not yet taken, each part read in blocks of a quarter of a megabyte (a block
// just read is still in the processor's cache when its records are taken).
#include "core/record_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace filmeria {

inline constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
// A part is this many blocks: small enough for the parts to share the processors evenly, large
// enough for each to be read in whole blocks.
inline constexpr std::size_t kBlocksPerPart = 44;

constexpr std::size_t recordsPerBlock(std::size_t recordSize) {
    return std::max<std::size_t>(1, kBlockBytes / recordSize);
}
constexpr std::size_t recordsPerPart(std::size_t recordSize) {
    return recordsPerBlock(recordSize) * kBlocksPerPart;
}

// The threads the readers may use: one per processor the process may run on, unless set here
// (0 sets it back).
void setReaderThreads(std::size_t threads);

// How many threads `parts` parts are worth (at least one).
std::size_t threadsFor(std::size_t parts);

// Runs take(thread, part) for every part, the threads numbered 0 to threads - 1 (0 is the
// caller's). After a failure no part is started; the first failure is thrown again once every
// thread has stopped.
void sideBySide(std::size_t parts, std::size_t threads,
                const std::function<void(std::uint32_t thread, std::size_t part)>& take);

// Reads the records first..last of `file` a block at a time into `block` (made a block's size
// when empty), and calls take(records, position of the first, how many) for each block;
// take returns false when the rest is not needed.
template <typename Take>
void readInBlocks(const RecordFile& file, std::size_t first, std::size_t last, std::vector<char>& block,
                  Take take) {
    const std::size_t recordSize = file.recordSize();
    if (block.empty())
        block.resize(recordsPerBlock(recordSize) * recordSize);
    const std::size_t perBlock = block.size() / recordSize;
    for (std::size_t from = first; from <= last; from += perBlock) {
        const std::size_t n = std::min(perBlock, last - from + 1);
        file.readRecords(from, n, block.data());
        if (!take(static_cast<const char*>(block.data()), from, n))
            return;
    }
}

} // namespace filmeria
