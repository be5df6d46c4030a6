#pragma once
// The window of a long job: shown when the job has run half a second, it says what is being
// done, moves its bar with the work, tells the time left once it can be reckoned and, when
// stopping leaves nothing half-made, offers Annulla. Once it is shown the toolkit is served while
// the job runs (the window is modal: the clerk's keys and clicks reach it alone); before, nothing
// is served, so no timer, no posted event and no other work runs in the middle of the job.
#include "core/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <cstdint>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace filmeria {

class ProgressWindow final : public Progress {
public:
    static constexpr int kShownAfterMs = 500;

    ProgressWindow(QWidget* parent, QString what, bool stoppable);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    bool advance(std::uint64_t done, std::uint64_t total) override;

    // The window once shown (for the tests and the pictures of the guide); null before.
    QDialog* window() const { return window_; }

private:
    void show();
    void update(std::uint64_t done, std::uint64_t total, qint64 elapsed);

    QPointer<QWidget> parent_;
    QString what_;
    bool stoppable_;
    bool stopped_ = false;
    QElapsedTimer clock_;
    qint64 servedAt_ = 0; // when the toolkit was last served, ms since the start
    QDialog* window_ = nullptr;
    QLabel* lblTempo_ = nullptr;
    QProgressBar* prgAvanzamento_ = nullptr;
};

// "circa 12 secondi", "circa 3 minuti": what is left of a job `done` of `total` through after
// `elapsedMs`; empty while it cannot be reckoned (nothing done yet, total unknown, under a second).
QString timeLeftText(std::uint64_t done, std::uint64_t total, qint64 elapsedMs);

} // namespace filmeria
