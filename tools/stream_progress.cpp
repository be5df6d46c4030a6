/*
 * Chooses how progress is shown, then writes it as whole percentages to the given stream, once for
 * each change.
 */
#include "tools/stream_progress.h"

#include <algorithm>
#include <ostream>

namespace filmeria {

ProgressShown progressShown(std::vector<std::string>& arguments, bool errorsOnTerminal) {
    const auto option = std::find(arguments.begin(), arguments.end(), kProgressOption);
    if (option != arguments.end()) {
        // Only the first occurrence is taken out, so the remaining arguments parse as if it had
        // never been given.
        arguments.erase(option);
        return ProgressShown::AsLines;
    }
    return errorsOnTerminal ? ProgressShown::OnTerminal : ProgressShown::Not;
}

StreamProgress::StreamProgress(std::ostream& out, std::string label, ProgressShown shown)
    : out_(out)
    , label_(std::move(label))
    , shown_(shown) {}

StreamProgress::~StreamProgress() {
    // The terminal's line ends where the work did, whatever the last percentage was.
    if (shown_ == ProgressShown::OnTerminal && told_ >= 0 && told_ < 100)
        out_ << "\n" << std::flush;
}

bool StreamProgress::advance(std::uint64_t done, std::uint64_t total) {
    if (shown_ == ProgressShown::Not || total == 0)
        return true;
    // done is clamped to total and the division truncates: 3 of 8 gives 37, and 9 of 8 gives 100.
    const int percent = static_cast<int>(std::min(done, total) * 100 / total);
    // told_ starts at -1, so the first call always writes, even at 0%.
    if (percent == told_)
        return true;
    told_ = percent;
    if (shown_ == ProgressShown::OnTerminal)
        out_ << "\r" << label_ << ": " << percent << "%" << (percent == 100 ? "\n" : "") << std::flush;
    else
        out_ << label_ << ": " << percent << "%\n" << std::flush;
    return true;
}

} // namespace filmeria
