#include "screenkit/work_screen.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace filmeria {

WorkScreen::WorkScreen(const QString& caption, const QString& tileResource, QSize containerSize)
    : WorkWindow(caption, tileResource, containerSize) {}

void WorkScreen::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (closed_)
        closed_();
}

void WorkScreen::keyPressEvent(QKeyEvent* event) {
    // Escape reaches the screen when the field that had it has no use for it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    WorkWindow::keyPressEvent(event);
}

} // namespace filmeria
