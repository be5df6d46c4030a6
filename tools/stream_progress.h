#pragma once
// The companion's progress on its error output, "scrittura: 40%": on a terminal one line written
// over as the work goes, for a program reading the output (asked with --avanzamento) a line per
// step; nothing otherwise, so scripts and logs stay quiet.
#include "core/progress.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace filmeria {

inline constexpr const char* kProgressOption = "--avanzamento";

enum class ProgressShown { Not, OnTerminal, AsLines };

// How the progress is shown: as lines when `arguments` hold kProgressOption (taken out of them),
// over one line when the error output is a terminal, not at all otherwise.
ProgressShown progressShown(std::vector<std::string>& arguments, bool errorsOnTerminal);

class StreamProgress final : public Progress {
public:
    StreamProgress(std::ostream& out, std::string label, ProgressShown shown);
    ~StreamProgress() override;
    StreamProgress(const StreamProgress&) = delete;
    StreamProgress& operator=(const StreamProgress&) = delete;

    bool advance(std::uint64_t done, std::uint64_t total) override;

private:
    std::ostream& out_;
    std::string label_;
    ProgressShown shown_;
    int told_ = -1; // the last percentage written
};

} // namespace filmeria
