#pragma once
// The controls the slip screen is drawn with: white Verdana labels and edit fields on the navy
// slip, and the small icon buttons of the dates and Calcola.
#include "screenkit/controls.h"
#include "screenkit/lazy_picture.h"
#include "screenkit/screen_style.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace filmeria::slip {

inline const QColor kBackground(28, 46, 92);

// "01" ... "10": the suffix of a row's control names.
inline QString two(int k) {
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

inline QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                     int points = 8, bool bold = false) {
    return makeLabel(parent, text, geometry, style::verdana(points, bold), style::kWhite, name);
}

inline QLineEdit* edit(QWidget* parent, const QString& name, int maxLength, QRect geometry,
                       const QColor& resting, const QFont& font) {
    return makeEditField(parent, name, maxLength, geometry, font, resting);
}

inline QPushButton* iconButton(QWidget* parent, const QString& name, const QString& resource, QRect geometry,
                               const QString& hint) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(sharedIcon(resource));
    b->setGeometry(geometry);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace filmeria::slip
