// The module's entry: the writers of office_files.h, each made to report instead of throw.
#include "platform/office_files.h"
#include "platform/office_writers.h"

namespace filmeria {
namespace {

// Keeps every exception inside the module. Success returns an empty text and WorkStopped returns
// the stop marker. Any other exception returns its message, or a fixed text when that message is
// empty or the exception is not a std::exception. So an empty return always means written.
template <typename Document, void (*write)(const std::string&, const Document&)>
std::string reported(const std::string& path, const Document& document) {
    try {
        write(path, document);
        return {};
    } catch (const WorkStopped&) {
        return kOfficeWriterStopped;
    } catch (const std::exception& error) {
        return error.what()[0] ? error.what() : "the office file could not be written";
    } catch (...) {
        return "the office file could not be written";
    }
}

constexpr OfficeWriters kWriters{
    kOfficeWritersInterface,
    reported<Spreadsheet, writeSpreadsheet>,
    reported<Workbook, writeWorkbook>,
    reported<TableDocument, writeTableDocument>,
    reported<CardDocument, writeCardDocument>,
};

} // namespace
} // namespace filmeria

// The C name and default visibility make this findable as kOfficeWritersEntry; it returns a static
// table that lives as long as the module.
extern "C" __attribute__((visibility("default"))) const filmeria::OfficeWriters* filmeriaOfficeWriters() {
    return &filmeria::kWriters;
}
