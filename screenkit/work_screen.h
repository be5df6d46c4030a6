#pragma once
// A work environment (film card, customer card, rental slips): a full-screen work window
// that tells its owner when it closes, however it is closed, so the main window comes back.
// Escape closes it as its Esci does; a screen with unsaved work asks first.
#include "screenkit/work_window.h"

#include <functional>

namespace filmeria {

class WorkScreen : public WorkWindow {
public:
    WorkScreen(const QString& caption, const QString& tileResource, QSize containerSize);

    void setClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

protected:
    // Asked whenever the screen is about to close (Esci, Escape, the window's close button):
    // false keeps it open. A screen asks the clerk here when its card or slip is not saved.
    virtual bool mayClose() { return true; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> closed_;
};

} // namespace filmeria
