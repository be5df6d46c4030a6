/*
 * Spreads the parts of a job over threads. Every thread, the caller's included, claims the next
 * part number from one shared atomic counter until the counter passes the end, so a faster thread
 * simply takes more parts. The thread count comes from threadsFor: the number set through
 * setReaderThreads, or else the processors this process may run on, kept between 1 and the number
 * of parts.
 */
#include "core/side_by_side.h"

#include <sched.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace filmeria {
namespace {

// Zero means not set; each threadsFor call reads it anew, so a change applies to the next job.
std::atomic<std::size_t> readerThreads{0};

// The processors this process may run on (a program started under taskset, or in a container
// given one processor, has fewer than the machine): more threads than those only take turns.
std::size_t processorsAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<std::size_t>(CPU_COUNT(&allowed));
    return std::thread::hardware_concurrency();
}

} // namespace

void setReaderThreads(std::size_t threads) {
    readerThreads = threads;
}

std::size_t threadsFor(std::size_t parts) {
    const std::size_t set = readerThreads;
    const std::size_t available = set > 0 ? set : processorsAllowed();
    // For example, 3 parts with 8 processors give 3 threads, and 0 parts still give 1.
    return std::max<std::size_t>(1, std::min(parts, available));
}

void sideBySide(std::size_t parts, std::size_t threads,
                const std::function<void(std::uint32_t thread, std::size_t part)>& take) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&](std::uint32_t thread) {
        while (true) {
            // fetch_add hands each part number to exactly one thread; numbers past the end only
            // tell the thread to stop.
            const std::size_t part = next.fetch_add(1);
            if (part >= parts)
                return;
            try {
                take(thread, part);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Pushing the counter to the end stops every thread at its next claim, while parts
                // already running finish.
                next = parts;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::uint32_t t = 1; t < threads; ++t)
        helpers.emplace_back(work, t);
    // The caller works as thread 0, so a job of one thread starts no helper.
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace filmeria
