/*
 * Writes a card through the office service under a busy cursor and reports the result. A folder
 * that cannot be written gets a message naming the folder and the cause. Any other exception gets
 * the general advice. A written file goes to `tellWrittenFile`.
 */
#include "screenkit/card_export.h"

#include "core/windows1252.h"
#include "platform/office.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "reports/text_table.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/desktop_outcome.h"
#include "screenkit/export_screen.h"

namespace filmeria {

// The text goes through Windows-1252 for `exportCellText` and comes back as UTF-8.
std::string cardValue(const QString& text) {
    return utf8FromCp1252(exportCellText(toCp1252(text)));
}

void exportCardDocument(Services& services, QWidget* screen, QLabel* status, const QString& name,
                        const CardDocument& card) {
    ExportedFile file;
    try {
        // The cursor lives inside the `try`, so it is restored before either catch shows its
        // message box.
        BusyCursor busy;
        file = services.office.cardDocument(name, card);
    } catch (const ExportFolderError& e) {
        services.dialogs.information(screen, QString::fromUtf8(kCardExportFailed) +
                                                 folderNotWrittenText(e.folder(), e.cause()));
        return;
    } catch (const std::exception&) {
        services.dialogs.information(screen, QString::fromUtf8(kCardExportFailed) +
                                                 QString::fromUtf8(kWordProcessorAdvice));
        return;
    }
    tellWrittenFile(services, screen, status, file, WrittenFileKind::Document);
}

} // namespace filmeria
