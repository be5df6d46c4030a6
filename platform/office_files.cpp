// The program's side of the office writers: the module is loaded on the first export and kept
// for the rest of the session.
#include "platform/office_files.h"

#include "core/shipped_files.h"
#include "platform/office_writers.h"

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace filmeria {

OfficeWritersModule::OfficeWritersModule(const std::vector<std::string>& candidates) {
    std::string tried;
    for (const std::string& path : candidates) {
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            tried += "\n" + path + ": " + (why ? why : "not loaded");
            continue;
        }
        using Entry = const OfficeWriters* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kOfficeWritersEntry));
        const OfficeWriters* writers = entry ? entry() : nullptr;
        if (!writers || std::strcmp(writers->interface, kOfficeWritersInterface) != 0) {
            tried += "\n" + path + ": not the office writers of this build";
            ::dlclose(handle);
            continue;
        }
        handle_ = handle;
        writers_ = writers;
        return;
    }
    throw OfficeError(std::string("cannot load the office file writers (") + kOfficeWritersModule +
                      "):" + tried);
}

OfficeWritersModule::~OfficeWritersModule() {
    if (handle_)
        ::dlclose(handle_);
}

std::vector<std::string> officeWritersCandidates() {
    return shippedFileCandidates(kOfficeWritersModule);
}

namespace {

// Loaded once; a failed load is tried again at the next export.
const OfficeWriters& writers() {
    static std::mutex guard;
    static std::unique_ptr<OfficeWritersModule> module;
    const std::lock_guard lock(guard);
    if (!module)
        module = std::make_unique<OfficeWritersModule>(officeWritersCandidates());
    return module->writers();
}

void check(const std::string& failure) {
    if (failure == kOfficeWriterStopped)
        throw WorkStopped();
    if (!failure.empty())
        throw OfficeError(failure);
}

} // namespace

void loadOfficeWriters() {
    writers();
}

void writeSpreadsheet(const std::string& path, const Spreadsheet& sheet) {
    check(writers().spreadsheet(path, sheet));
}

void writeWorkbook(const std::string& path, const Workbook& book) {
    check(writers().workbook(path, book));
}

void writeTableDocument(const std::string& path, const TableDocument& table) {
    check(writers().tableDocument(path, table));
}

void writeCardDocument(const std::string& path, const CardDocument& card) {
    check(writers().cardDocument(path, card));
}

} // namespace filmeria
