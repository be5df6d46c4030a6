#pragma once
// Files the program ships beside its executables (the office writers, the companion's printing
// program), found from where the running program is, never from where it was built.
#include <string>
#include <vector>

namespace filmeria {

// Where `name` may be, in order: beside the running program; in the installed layout's private
// folder (bin/ and lib/…/filmeria-pro/); below the top of the build tree. Empty when the running
// program's own path cannot be read.
std::vector<std::string> shippedFileCandidates(const std::string& name);

} // namespace filmeria
