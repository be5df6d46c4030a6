#include "platform/progress_window.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace filmeria {
namespace {

// How often, at most, the toolkit is served while the job runs: often enough for a smooth bar
// and a window that repaints, seldom enough to cost the job nothing measurable.
constexpr qint64 kServeEveryMs = 40;
constexpr int kBarSteps = 1000;

// A dialog that closes only through its job: Esc and the window's close button stop the job
// when it may be stopped and do nothing otherwise.
class JobDialog final : public QDialog {
public:
    JobDialog(QWidget* parent, bool stoppable, bool& stopped)
        : QDialog(parent)
        , stoppable_(stoppable)
        , stopped_(stopped) {}

    void reject() override {
        if (stoppable_)
            stopped_ = true;
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        reject();
    }

private:
    bool stoppable_;
    bool& stopped_;
};

} // namespace

QString timeLeftText(std::uint64_t done, std::uint64_t total, qint64 elapsedMs) {
    if (done == 0 || total == 0 || done >= total || elapsedMs < 1000)
        return {};
    const double left = static_cast<double>(elapsedMs) * static_cast<double>(total - done) /
                        static_cast<double>(done) / 1000.0;
    if (left < 60) {
        const int seconds = std::max(1, static_cast<int>(std::lround(left)));
        return seconds == 1 ? QStringLiteral("circa 1 secondo")
                            : QStringLiteral("circa %1 secondi").arg(seconds);
    }
    const int minutes = static_cast<int>(std::lround(left / 60));
    return minutes == 1 ? QStringLiteral("circa 1 minuto") : QStringLiteral("circa %1 minuti").arg(minutes);
}

ProgressWindow::ProgressWindow(QWidget* parent, QString what, bool stoppable)
    : parent_(parent)
    , what_(std::move(what))
    , stoppable_(stoppable) {
    clock_.start();
}

ProgressWindow::~ProgressWindow() {
    if (window_ != nullptr) {
        QApplication::restoreOverrideCursor();
        delete window_;
    }
}

bool ProgressWindow::advance(std::uint64_t done, std::uint64_t total) {
    const qint64 elapsed = clock_.elapsed();
    if (elapsed - servedAt_ < kServeEveryMs)
        return !stopped_;
    servedAt_ = elapsed;
    if (window_ == nullptr && elapsed >= kShownAfterMs)
        show();
    if (window_ != nullptr) {
        update(done, total, elapsed);
        // The window is modal: only its Annulla takes the clerk's input.
        QApplication::processEvents();
    }
    // Not shown yet: nothing is served. Timers and posted events would run the screens' own work
    // in the middle of the job (a list replaced while it is printed), and no window stands in
    // front of the screen to keep the input off it.
    return !stopped_;
}

void ProgressWindow::show() {
    auto* dialog = new JobDialog(parent_ ? parent_->window() : nullptr, stoppable_, stopped_);
    window_ = dialog;
    dialog->setObjectName(QStringLiteral("frmAvanzamento"));
    dialog->setWindowTitle(QApplication::applicationName());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* lines = new QVBoxLayout(dialog);
    auto* lblOperazione = new QLabel(what_, dialog);
    lblOperazione->setObjectName(QStringLiteral("lblOperazione"));
    lines->addWidget(lblOperazione);
    prgAvanzamento_ = new QProgressBar(dialog);
    prgAvanzamento_->setObjectName(QStringLiteral("prgAvanzamento"));
    prgAvanzamento_->setMinimumWidth(360);
    lines->addWidget(prgAvanzamento_);
    auto* bottom = new QHBoxLayout;
    lblTempo_ = new QLabel(dialog);
    lblTempo_->setObjectName(QStringLiteral("lblTempo"));
    bottom->addWidget(lblTempo_, 1);
    if (stoppable_) {
        auto* cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), dialog);
        cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
        QObject::connect(cmdAnnulla, &QPushButton::clicked, dialog, [this] { stopped_ = true; });
        bottom->addWidget(cmdAnnulla);
    }
    lines->addLayout(bottom);
    // The hourglass the job runs under would hide that Annulla can be pressed.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dialog->show();
    dialog->raise();
}

void ProgressWindow::update(std::uint64_t done, std::uint64_t total, qint64 elapsed) {
    if (stopped_) {
        lblTempo_->setText(QStringLiteral("Annullamento in corso..."));
        return;
    }
    if (total == 0) {
        prgAvanzamento_->setRange(0, 0); // moving to and fro: how much is left is not known
    } else {
        prgAvanzamento_->setRange(0, kBarSteps);
        prgAvanzamento_->setValue(static_cast<int>(std::min(done, total) * kBarSteps / total));
    }
    const QString left = timeLeftText(done, total, elapsed);
    lblTempo_->setText(left.isEmpty() ? QString() : QStringLiteral("Tempo rimanente: ") + left);
}

} // namespace filmeria
