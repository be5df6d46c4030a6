#pragma once
// How a long job tells how far it has gone and learns whether it is to stop. The archive, report
// and statistics loops call it; the screens show it in a window, the companion on a terminal.
// Header only: the office writers' module calls it without linking the core.
#include <cstdint>
#include <exception>

namespace filmeria {

class Progress {
public:
    virtual ~Progress() = default;
    // `done` units of `total` so far (`total` 0 when not known). False once the one watching has
    // asked the job to stop: the job then ends leaving nothing half-made and throws WorkStopped.
    virtual bool advance(std::uint64_t done, std::uint64_t total) = 0;
};

// A job stopped on request through its Progress; whatever it was making was removed.
class WorkStopped final : public std::exception {
public:
    const char* what() const noexcept override { return "lavoro annullato"; }
};

// A share of a larger job: this part's own progress reported to `whole` (when there is one) as
// the stretch from `from` to `from + length` of the whole's `total`, in any unit the parts agree
// on (bytes, equal steps).
class ProgressShare final : public Progress {
public:
    ProgressShare(Progress* whole, std::uint64_t from, std::uint64_t length, std::uint64_t total)
        : whole_(whole)
        , from_(from)
        , length_(length)
        , total_(total) {}
    bool advance(std::uint64_t done, std::uint64_t total) override {
        if (whole_ == nullptr)
            return true;
        constexpr double kScale = 1 << 20; // fine steps even for a share of one unit
        const double part =
            total == 0 ? 0.0 : (done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total));
        const double reached = (static_cast<double>(from_) + static_cast<double>(length_) * part) * kScale;
        return whole_->advance(static_cast<std::uint64_t>(reached),
                               static_cast<std::uint64_t>(static_cast<double>(total_) * kScale));
    }

private:
    Progress* whole_;
    std::uint64_t from_;
    std::uint64_t length_;
    std::uint64_t total_;
};

// Reports to `progress` when there is one; throws WorkStopped when asked to stop.
inline void advanceOrStop(Progress* progress, std::uint64_t done, std::uint64_t total) {
    if (progress != nullptr && !progress->advance(done, total))
        throw WorkStopped();
}

} // namespace filmeria
