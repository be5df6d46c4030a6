#pragma once
// A store restored from a backup is written beside the store in use ("NAME.ripristino", each
// file whole and flushed), then swapped in file by file under a journal: a restore interrupted
// at any moment is finished from the journal the next time the folder is used, so the folder
// holds the old store or the new one, whole, never a mix and never nothing.
#include "core/posix_file.h"

#include <string>
#include <vector>

namespace filmeria {

// A swap that did not begin: a file's writers could not all be held off (another counter
// keeps one busy) or the journal could not be written. The store is whole as it was, and the
// staged files are the caller's to remove.
class SwapNotBegun : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// The name a restored file is written under, beside its target.
std::string stagedName(const std::string& name);

struct StoreSwap {
    std::string folder;             // with its trailing separator
    std::string aside;              // where the replaced files are kept, with its separator
    std::vector<std::string> names; // staged beside their targets
};

// Swaps every staged file in: the file in use (if any) is kept in `aside`, then the staged one
// takes its name in one step. Every file's writers are held off first (an archive's exclusive
// lock, an exclusive transaction of Film.db, the settings file's temporary lock), so a program
// saving meanwhile waits and then writes into the new file; the journal names the folders by
// their absolute paths. Throws SwapNotBegun when nothing was swapped, ArchiveError when the
// swap began and is left for finishInterruptedSwap.
void swapInStagedFiles(const StoreSwap& swap);

// Finishes a swap a crash interrupted, holding off every file's writers first; true when there
// was one. Without a journal, the staged files a restore stopped before its swap left behind
// are removed. Throws ArchiveError when the swap cannot be finished now.
bool finishInterruptedSwap(const std::string& folder);

} // namespace filmeria
