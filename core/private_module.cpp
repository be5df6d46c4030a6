/*
 * Loads a feature module from a list of candidate paths, keeping the first whose entry function
 * returns a table that starts with the expected interface stamp. It also caches one loaded module
 * per name for the whole session, behind a mutex.
 */
#include "core/private_module.h"

#include "core/shipped_files.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace filmeria {

PrivateModule::PrivateModule(const std::vector<std::string>& candidates, const char* entry,
                             const char* interface) {
    std::string tried;
    for (const std::string& path : candidates) {
        // RTLD_NOW resolves every symbol at load, so a module missing one fails here and the next
        // candidate is tried; RTLD_LOCAL keeps its symbols out of the global lookup.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            tried += "\n" + path + ": " + (why ? why : "not loaded");
            continue;
        }
        // Every table starts with the stamp of its interface.
        using Entry = const char* const* (*)();
        const auto function = reinterpret_cast<Entry>(::dlsym(handle, entry));
        const char* const* table = function ? function() : nullptr;
        // A missing entry, a null table or another stamp unloads the module and moves on.
        if (!table || std::strcmp(*table, interface) != 0) {
            tried += "\n" + path + ": not the module of this build";
            ::dlclose(handle);
            continue;
        }
        handle_ = handle;
        table_ = table;
        return;
    }
    // Reached only when every candidate failed; the text holds one line per path with its reason.
    throw ModuleError(tried);
}

PrivateModule::~PrivateModule() {
    if (handle_)
        ::dlclose(handle_);
}

const PrivateModule& sessionModule(const std::string& name, const char* entry, const char* interface) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<PrivateModule>, std::less<>> loaded;
    const std::lock_guard lock(guard);
    // operator[] inserts an empty pointer; a throwing constructor leaves it empty, so the next
    // call loads again.
    std::unique_ptr<PrivateModule>& module = loaded[name];
    if (!module)
        module = std::make_unique<PrivateModule>(shippedFileCandidates(name), entry, interface);
    return *module;
}

} // namespace filmeria
