/*
 * Base dialog for export screens. It holds a command strip in a group box, the `grdRecords` grid
 * and a status panel. A subclass supplies its view commands through `addCommands`, which appends
 * the export, help and exit commands and spreads them evenly across the strip. Common controls are
 * made either in the constructor or later through `makeControls`, which adds the subclass's own
 * controls. Both exports read the grid's current table. The document heading names the view last
 * chosen, tracked in `shownView_`, which is reset to the opening view whenever the program shows
 * the screen.
 */
#include "screenkit/export_screen.h"

#include "platform/office.h"
#include "platform/office_files.h"
#include "platform/services.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/desktop_outcome.h"
#include "screenkit/export_grid.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"
#include "screenkit/window_placement.h"

#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

#include <functional>

namespace filmeria {
ExportScreen::ExportScreen(Services& services, const QString& caption, int columns, ControlsMade made)
    : services_(services)
    , columns_(columns) {
    // The children below fit this 792×560 frame, stacked vertically: group box at y 4–82, grid at
    // 88–526, panel at 532–554, each 776 wide from x 8.
    setUpDialog(this, caption, {792, 560}, style::kSilver, FrameButtons::MinimiseAndClose);
    centreOnDesktop(this);
    // With any other value, nothing is made here, and `makeControls` later builds both the common
    // controls and the subclass's own.
    if (made == ControlsMade::AtConstruction) {
        makeCommonControls(); // the screen makes its own in its constructor
        controlsWereMade();
    }
}

void ExportScreen::makeControls() {
    makeCommonControls();
    makeOwnControls();
}

void ExportScreen::makeCommonControls() {
    grpControlli = new QGroupBox(this);
    grpControlli->setObjectName("grpControlli");
    grpControlli->setGeometry(8, 4, 776, 78);
    grdRecords = new ExportGrid(this, columns_);
    grdRecords->setGeometry(8, 88, 776, 438);
    // Mouse tracking makes the viewport receive MouseMove without a button held; `eventFilter`
    // relies on these moves to refresh the status panel.
    grdRecords->viewport()->installEventFilter(this);
    grdRecords->viewport()->setMouseTracking(true);
    panInfo = makeStatusPanel(this, StatusPanelKind::Sunken);
    panInfo->setGeometry(8, 532, 776, 22);
    buttons_ = new PictureButtons(this, services_.dialogs, panInfo, style::kBlack);
    buttons_->addResetArea(this);
    buttons_->addResetArea(grpControlli);
}

void ExportScreen::addCommands(std::vector<PictureCommand> views, const Closing& closing) {
    std::vector<PictureCommand> commands = std::move(views);
    // Each view tells the documents which one they hold.
    for (PictureCommand& view : commands)
        view.action = [this, caption = QString::fromUtf8(view.caption), action = std::move(view.action)] {
            shownView_ = caption;
            action();
        };
    // The last view given is the one shown on opening. With no views, `openingView_` keeps its
    // previous value.
    if (!commands.empty())
        openingView_ = QString::fromUtf8(commands.back().caption);
    const QString name = closing.fileName;
    const QString title = closing.documentTitle;
    // The spreadsheet caller is kept as a pointer and dereferenced only when the command runs, so
    // it must stay valid as long as the screen's commands can be used.
    const SpreadsheetCaller* sheet = closing.sheet;
    commands.push_back({"imgExcel", "lblExcel", "Esporta in Excel", ":/pictures/cmd_excel.png",
                        " Esporta i dati in un file di Microsoft Excel.",
                        [this, name, sheet] { exportToSpreadsheet(name, *sheet); }});
    // An empty document title means no document-export command is added.
    if (!title.isEmpty())
        commands.push_back({"imgWord", "lblWord", "Esporta in Word", ":/pictures/cmd_word.png",
                            " Esporta i dati in un file di Microsoft Word.",
                            [this, name, title] { exportToDocument(name, title); }});
    commands.push_back({"imgGuida", "lblGuida", "Guida", ":/pictures/icon_guida.png",
                        " Visualizza la guida in linea.", closing.help});
    commands.push_back({"imgEsci", "lblEsci", "Esci", ":/pictures/icon_esci.png",
                        " Esce dalla schermata di lavoro corrente.", [this] { close(); }});
    // The strip is divided evenly: 5 commands give a step of 155 pixels, 9 give 86, and 86 is
    // under 90, so the labels drop to 7 points.
    const int step = 776 / static_cast<int>(commands.size());
    for (const auto& [image, label] : addPictureCommands(*buttons_, grpControlli, commands, [step](int i) {
             const int x = 4 + i * step;
             // The 32-pixel picture is centred in its slot, shifted 2 pixels left. For example,
             // step 155 and i = 0 give x = 4, a picture at 4 + 61 − 2 = 63, and a label from 4
             // that is 151 wide.
             return std::pair{QRect(x + (step - 32) / 2 - 2, 8, 32, 32), QRect(x, 44, step - 4, 18)};
         })) {
        label->setAlignment(Qt::AlignCenter);
        label->setFont(style::verdana(step < 90 ? 7 : 8, false, true)); // nine buttons share the strip
        style::setTextColour(label, style::kBlack);
    }
}

void ExportScreen::showView(const std::optional<TextTable>& table, const std::vector<int>& widths) {
    // With no table, the grid keeps what it already shows.
    if (table)
        grdRecords->setTable(*table, widths);
}

bool ExportScreen::eventFilter(QObject* watched, QEvent* event) {
    // Moving over the grid sets every label back to its colour and tells the selected cell's text,
    // in full, in the status panel.
    if (watched == grdRecords->viewport() && event->type() == QEvent::MouseMove) {
        buttons_->reset();
        panInfo->setText(QLatin1Char(' ') + grdRecords->selectedText().trimmed());
    }
    // The event is never consumed; it always continues to `QDialog`.
    return QDialog::eventFilter(watched, event);
}

namespace {

constexpr const char* kExportStopped = " Esportazione annullata: nessun file è stato scritto.";

// Writes a spreadsheet with `write`, its progress shown, and tells the clerk where it went, or
// why it could not be written.
void exportSpreadsheet(Services& services, QWidget* screen, QLabel* status,
                       const std::function<ExportedFile(Progress*)>& write) {
    ExportedFile file;
    try {
        // The cursor and the progress window live inside the `try`, so both are gone before any
        // catch shows a message.
        BusyCursor busy;
        const auto progress = services.dialogs.progress(
            screen, QStringLiteral("Esportazione del foglio di calcolo in corso..."), true);
        file = write(progress.get());
    } catch (const WorkStopped&) {
        status->setText(QString::fromUtf8(kExportStopped));
        return;
    } catch (const ExportFolderError& e) {
        services.dialogs.information(screen, QString::fromUtf8(kSpreadsheetFailedHead) +
                                                 folderNotWrittenText(e.folder(), e.cause()));
        return;
    } catch (const OfficeError&) {
        services.dialogs.information(screen, QString::fromUtf8(kSpreadsheetFailed));
        return;
    }
    tellWrittenFile(services, screen, status, file, WrittenFileKind::Spreadsheet);
}

} // namespace

void exportTableToSpreadsheet(Services& services, QWidget* screen, QLabel* status, const QString& name,
                              const TextTable& table, const SpreadsheetCaller& caller) {
    // The lambda captures by reference, which holds because `exportSpreadsheet` calls it before
    // returning.
    exportSpreadsheet(services, screen, status, [&](Progress* progress) {
        Spreadsheet sheet = spreadsheetOf(table, caller);
        sheet.progress = progress;
        return services.office.spreadsheet(name, sheet);
    });
}

void exportWorkbook(Services& services, QWidget* screen, QLabel* status, const QString& name,
                    const Workbook& book) {
    exportSpreadsheet(services, screen, status, [&](Progress* progress) {
        // The workbook is copied because `book` is const and the progress pointer has to be
        // attached to it.
        Workbook watched = book;
        watched.progress = progress;
        return services.office.workbook(name, watched);
    });
}

void ExportScreen::exportToSpreadsheet(const QString& name, const SpreadsheetCaller& caller) {
    exportTableToSpreadsheet(services_, this, panInfo, name, grdRecords->table(), caller);
}

void ExportScreen::showEvent(QShowEvent* event) {
    // Only a show requested by the program resets the view to the opening one. A spontaneous show
    // from the window system, such as restoring from minimised, keeps the current view.
    if (!event->spontaneous())
        shownView_ = openingView_;
    FirstShowingDialog::showEvent(event);
}

void ExportScreen::exportToDocument(const QString& name, const QString& title) {
    const QString failed = QString::fromUtf8(kDocumentFailed);
    const QDateTime now = services_.clock.now();
    // The heading is the title, an en dash, the view caption, and then the export time in the form
    // " (esportato il dd/MM/yyyy alle HH:mm)", which supplies its own leading space.
    const QString heading = title + QString::fromUtf8(" \u2013 ") + shownView_ +
                            now.toString(QStringLiteral(" ('esportato il' dd/MM/yyyy 'alle' HH:mm)"));
    ExportedFile file;
    try {
        BusyCursor busy;
        const auto progress = services_.dialogs.progress(
            this, QString::fromUtf8("Esportazione del documento in corso..."), true);
        // `toStdString` passes the heading as UTF-8.
        TableDocument document = documentTableOf(grdRecords->table(), heading.toStdString());
        document.progress = progress.get();
        file = services_.office.tableDocument(name, document);
    } catch (const WorkStopped&) {
        panInfo->setText(QString::fromUtf8(kExportStopped));
        return;
    } catch (const ExportFolderError& e) {
        services_.dialogs.information(this, failed + folderNotWrittenText(e.folder(), e.cause()));
        return;
    } catch (const OfficeError&) {
        services_.dialogs.information(this, failed + QString::fromUtf8(kWordProcessorAdvice));
        return;
    }
    tellWrittenFile(services_, this, panInfo, file, WrittenFileKind::Document);
}

} // namespace filmeria
