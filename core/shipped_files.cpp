/*
 * Lists the places a file shipped with the program may lie, each built from the folder of the
 * executable the kernel reports for this process.
 */
#include "core/shipped_files.h"

#include "core/text_rules.h"

#include <climits>
#include <unistd.h>

namespace filmeria {

std::vector<std::string> shippedFileCandidates(const std::string& name) {
    char executable[PATH_MAX];
    // One byte is kept spare, and readlink adds no terminator, so only the returned length bounds
    // the path.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0)
        return {};
    const std::string folder =
        folderOfExecutable(std::string_view(executable, static_cast<std::size_t>(length)));
    return {folder + name, folder + "../" + FILMERIA_PRIVATE_LIBDIR + name,
            folder + FILMERIA_PRIVATE_LIBDIR + name};
}

} // namespace filmeria
