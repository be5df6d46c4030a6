#pragma once
// A step that might wait for ever (on a pipe planted in a folder), run where it cannot hang the
// tests: in a child process that an alarm ends after 20 seconds.
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace filmeria::testing {

// The child's exit status (what `step` returned), or 100 plus the signal that ended it.
inline int exitOfChildWithin20s(const std::function<int()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace filmeria::testing
