#pragma once
// Test doubles of the platform services: they record what the screens asked and answer
// from a script.
#include "platform/office.h"
#include "platform/office_files.h"
#include "platform/printing.h"
#include "platform/services.h"
#include "recording_canvas.h"
#include "reports/grid_export.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace filmeria::testing {

struct ShownMessage {
    enum Kind { Information, Confirmation, Refusal, ErrorReport } kind;
    QString caption;
    QString text;
};

class FakeDialogs final : public Dialogs {
public:
    void information(QWidget*, const QString& text) override {
        shown.push_back({ShownMessage::Information, {}, text});
    }
    bool confirm(QWidget*, const QString& caption, const QString& question) override {
        shown.push_back({ShownMessage::Confirmation, caption, question});
        if (answers.empty())
            return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void refusal(QWidget*, const QString& text) override {
        shown.push_back({ShownMessage::Refusal, QStringLiteral("Operazione annullata"), text});
    }
    void errorReport(QWidget*, const QString& text) override {
        shown.push_back({ShownMessage::ErrorReport, {}, text});
    }
    // The dialog is shown modelessly while `onModal` acts on it, then closed.
    int exec(QDialog& dialog) override {
        modals << dialog.objectName();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (onModal)
            onModal(dialog);
        const int result = dialog.result();
        dialog.hide();
        return result;
    }

    QString openFile(QWidget*, const QString& title, const QString& filters) override {
        fileDialogs << title + QStringLiteral(" | ") + filters;
        return nextFile;
    }

    // Every job's progress is recorded in `jobs`; the job is asked to stop at its `stopAt`-th
    // report (never when 0), once the jobs before it have run.
    struct Job {
        QString what;
        bool stoppable = false;
        std::uint64_t reports = 0;
        std::uint64_t lastDone = 0;
        std::uint64_t lastTotal = 0;
    };
    class FakeProgress final : public Progress {
    public:
        FakeProgress(FakeDialogs& owner, std::size_t index)
            : owner_(owner)
            , index_(index) {}
        bool advance(std::uint64_t done, std::uint64_t total) override {
            Job& job = owner_.jobs[index_];
            ++job.reports;
            job.lastDone = done;
            job.lastTotal = total;
            return owner_.stopAt == 0 || job.reports < owner_.stopAt;
        }

    private:
        FakeDialogs& owner_;
        std::size_t index_;
    };
    std::unique_ptr<Progress> progress(QWidget*, const QString& what, bool stoppable) override {
        jobs.push_back({what, stoppable});
        return std::make_unique<FakeProgress>(*this, jobs.size() - 1);
    }

    QStringList texts() const {
        QStringList out;
        for (const auto& m : shown)
            out << m.text;
        return out;
    }
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

    std::vector<ShownMessage> shown;
    std::deque<bool> answers;
    QStringList modals;
    std::function<void(QDialog&)> onModal;
    QStringList fileDialogs;
    QString nextFile; // what the next file dialog answers
    std::vector<Job> jobs;
    std::uint64_t stopAt = 0;
};

class FakeShell final : public Shell {
public:
    bool open(const QString& target, ShellVerb verb) override {
        opened << target;
        verbs.push_back(verb);
        return succeeds;
    }
    QStringList opened;
    std::vector<ShellVerb> verbs;
    bool succeeds = true;
};

class FakeClock final : public Clock {
public:
    QDate today() const override { return date; }
    QDateTime now() const override { return QDateTime(date, time); }
    QDate date{2009, 2, 28};
    QTime time{17, 42, 10};
};

// Keeps every print job on a recording canvas; can refuse jobs or answer as a machine with
// no printer installed.
class FakePrinting final : public Printing {
public:
    struct Job {
        QString name;
        RecordingCanvas canvas;
    };
    std::optional<QString> print(const QString& documentName, const PrintDrawing& draw) override {
        jobs.push_back({documentName, RecordingCanvas()});
        if (refusal)
            throw PrintError(*refusal);
        draw(jobs.back().canvas);
        return savedAs;
    }
    bool jobsCanBeStopped() const override { return stoppable; }
    std::deque<Job> jobs;
    bool stoppable = true;              // as when jobs go to a PDF file
    std::optional<std::string> refusal; // the printer's error text
    std::optional<QString> savedAs;     // the PDF written when no printer is installed
};

// Keeps what the exports asked for; can refuse to write or answer that no application opened
// the file.
class FakeOffice final : public Office {
public:
    ExportedFile spreadsheet(const QString& name, const Spreadsheet& sheet) override {
        tellRows(sheet.progress,
                 sheet.streamed.cell ? static_cast<std::size_t>(sheet.streamed.rows) : sheet.cells.size());
        // Kept as rows: a streamed sheet reads a grid that is gone once the export is done.
        Spreadsheet kept = sheet;
        kept.cells = cellsOf(sheet);
        kept.streamed = {};
        sheets.push_back({name, std::move(kept)});
        return outcome(name);
    }
    ExportedFile workbook(const QString& name, const Workbook& book) override {
        tellRows(book.progress, book.sheets.size());
        books.push_back({name, book});
        return outcome(name);
    }
    ExportedFile tableDocument(const QString& name, const TableDocument& table) override {
        tellRows(table.progress, table.rows.size());
        tables.push_back({name, table});
        return outcome(name);
    }
    ExportedFile cardDocument(const QString& name, const CardDocument& card) override {
        cards.push_back({name, card});
        return outcome(name);
    }
    std::vector<std::pair<QString, Spreadsheet>> sheets;
    std::vector<std::pair<QString, Workbook>> books;
    std::vector<std::pair<QString, TableDocument>> tables;
    std::vector<std::pair<QString, CardDocument>> cards;
    std::optional<std::string> refusal;   // the writer's error
    std::optional<QString> folderRefusal; // an export folder that cannot be written
    bool opens = true;

private:
    // As the writers do: every row told to the document's progress; stopped, nothing is kept.
    static void tellRows(Progress* progress, std::size_t rows) {
        for (std::size_t r = 0; r <= rows; ++r)
            advanceOrStop(progress, r, rows);
    }
    ExportedFile outcome(const QString& name) {
        if (folderRefusal)
            throw ExportFolderError(*folderRefusal, "read-only");
        if (refusal)
            throw OfficeError(*refusal);
        return {QStringLiteral("/esportazioni/") + name, opens};
    }
};

// A complete set of services over a folder of the test's own.
struct FakeServices {
    explicit FakeServices(const QString& folder)
        : services{dialogs, shell, clock, printing, office, folder, [this] { ++quitRequests; }} {}
    FakeDialogs dialogs;
    FakeShell shell;
    FakeClock clock;
    FakePrinting printing;
    FakeOffice office;
    int quitRequests = 0;
    Services services;
};

} // namespace filmeria::testing
