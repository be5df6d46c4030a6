// The program's side of the office writers: the module is loaded on the first export and kept
// for the rest of the session.
#include "platform/office_files.h"

#include "core/shipped_files.h"
#include "platform/office_writers.h"

namespace filmeria {
namespace {

// Turns a failure to load the module into the OfficeError the callers expect, naming the module
// file before the loader's own message.
OfficeError notLoaded(const ModuleError& error) {
    return OfficeError(std::string("cannot load the office file writers (") + kOfficeWritersModule +
                       "):" + error.what());
}

} // namespace

// The function-try-block lets a ModuleError thrown while module_ is being built leave as an
// OfficeError; no object exists when that happens.
OfficeWritersModule::OfficeWritersModule(const std::vector<std::string>& candidates) try
    : module_(candidates, kOfficeWritersEntry, kOfficeWritersInterface) {
} catch (const ModuleError& error) {
    throw notLoaded(error);
}

std::vector<std::string> officeWritersCandidates() {
    return shippedFileCandidates(kOfficeWritersModule);
}

namespace {

// Every writer call comes through here and gets the session's copy of the table, so any
// ModuleError from loading surfaces as an OfficeError at that call.
const OfficeWriters& writers() {
    try {
        return sessionModuleTable<OfficeWriters>(kOfficeWritersModule, kOfficeWritersEntry,
                                                 kOfficeWritersInterface);
    } catch (const ModuleError& error) {
        throw notLoaded(error);
    }
}

// Reads a writer's report: the stop marker becomes WorkStopped, any other non-empty text an
// OfficeError carrying it, and an empty text means the file was written.
void check(const std::string& failure) {
    if (failure == kOfficeWriterStopped)
        throw WorkStopped();
    if (!failure.empty())
        throw OfficeError(failure);
}

} // namespace

// Called only to load the module, so a missing module is found before any file is made.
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
