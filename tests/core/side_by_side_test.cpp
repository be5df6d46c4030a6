// The readers' threads: no more than the processors the process may run on, unless set.
#include "core/side_by_side.h"
#include "reader_threads.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <thread>

namespace filmeria {
namespace {

TEST(SideBySide, AProcessGivenOneProcessorReadsOnOneThreadUnlessTheThreadsAreSet) {
    std::size_t pinned = 0;
    std::size_t set = 0;
    std::thread([&] {
        // Affinity is a thread's own: this thread alone is held to one processor.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(static_cast<std::size_t>(std::max(0, sched_getcpu())), &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            return;
        pinned = threadsFor(64);
        const testing::ReaderThreads four(4);
        set = threadsFor(64);
    }).join();
    EXPECT_EQ(pinned, 1u);
    EXPECT_EQ(set, 4u);
    EXPECT_EQ(threadsFor(1), 1u);
}

} // namespace
} // namespace filmeria
