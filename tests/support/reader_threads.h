#pragma once
// The readers of the year files and the customer archive run with a set number of threads for
// as long as this lives, so a test can compare one thread with several.
#include "core/side_by_side.h"

namespace filmeria::testing {

class ReaderThreads {
public:
    explicit ReaderThreads(std::size_t threads) { setReaderThreads(threads); }
    ~ReaderThreads() { setReaderThreads(0); }
    ReaderThreads(const ReaderThreads&) = delete;
    ReaderThreads& operator=(const ReaderThreads&) = delete;
};

// The thread counts every side-by-side reader is tested with against its plain reference.
inline constexpr std::size_t kReaderThreadCounts[] = {1, 4};

} // namespace filmeria::testing
