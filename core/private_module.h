#pragma once
// Modules of the program's own, loaded when a feature is first used: the libraries behind a
// feature most sessions never touch (office files, printing, charts) are not loaded, nor their
// symbols looked up, at every start-up. A module hands the program one table of functions whose
// first member is the stamp of the interface it was built with; a module of another build is
// refused by the stamp.
#include <stdexcept>
#include <string>
#include <vector>

namespace filmeria {

// A module that could not be loaded: every place tried and why (technician's words).
class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrivateModule {
public:
    // Loads the first of `candidates` (full paths) that loads and whose function `entry`
    // returns a table stamped `interface`; throws ModuleError naming what went wrong with each
    // when none does. Unloaded when destroyed.
    PrivateModule(const std::vector<std::string>& candidates, const char* entry, const char* interface);
    ~PrivateModule();
    PrivateModule(const PrivateModule&) = delete;
    PrivateModule& operator=(const PrivateModule&) = delete;

    // The module's table; `Table` starts with its `const char* interface`.
    template <typename Table> const Table& table() const { return *static_cast<const Table*>(table_); }

private:
    void* handle_ = nullptr;
    const void* table_ = nullptr;
};

// The module `name` from the program's places (shippedFileCandidates), loaded at the first call
// and kept for the session; a failed load throws ModuleError and is tried again at the next call.
const PrivateModule& sessionModule(const std::string& name, const char* entry, const char* interface);

template <typename Table>
const Table& sessionModuleTable(const std::string& name, const char* entry, const char* interface) {
    return sessionModule(name, entry, interface).table<Table>();
}

} // namespace filmeria
