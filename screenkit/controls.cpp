/*
 * Factory functions for a screen's controls. Each one creates a widget owned by `parent`, names it
 * and places it at its geometry. Edit fields also get the Windows-1252 input filter and the focus
 * highlight. `addPictureCommands` lays out a command column through a caller-supplied placement
 * function and registers each picture and label with `PictureButtons`.
 */
#include "screenkit/controls.h"

#include "screenkit/font_on_show.h"
#include "screenkit/lazy_picture.h"

#include "platform/qt_text.h"
#include "screenkit/field_highlight.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/screen_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace filmeria {

QLabel* makeLabel(QWidget* parent, const QString& text, QRect geometry, const QFont& font,
                  const std::optional<QColor>& colour, const QString& name) {
    auto* label = new QLabel(text, parent);
    // An empty name leaves the label's object name unset.
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(font);
    // With no colour, the label keeps the text colour it inherits from its parent.
    if (colour)
        style::setTextColour(label, *colour);
    label->setGeometry(geometry);
    return label;
}

// Every field caption uses 7-point Verdana in navy; only the italic flag varies.
QLabel* makeFieldCaption(QWidget* parent, const QString& text, QRect geometry, bool italic) {
    QFont font = style::verdana(7);
    font.setItalic(italic);
    return makeLabel(parent, text, geometry, font, style::kNavy);
}

QLabel* makePicture(QWidget* parent, const QString& name, const QString& resource, QRect geometry,
                    const QString& hint) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    // An empty resource gives a picture label with no image.
    if (!resource.isEmpty())
        setPictureOnShow(picture, resource);
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(geometry);
    if (!hint.isEmpty())
        picture->setToolTip(hint);
    return picture;
}

QLineEdit* makeEditField(QWidget* parent, const QString& name, int maxLength, QRect geometry,
                         const QFont& font, const QColor& resting) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    // A field inherits its container's font: set it only when it differs, and only when its
    // window is shown.
    if (parent->font() != font)
        setFontOnShow(e, font);
    e->setGeometry(geometry);
    acceptOnlyCp1252(e);
    highlightOnFocus(e, resting);
    return e;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // With auto-default off, a focused button does not take over Enter as the default button.
    // Where `pressButtonsOnEnter` is installed, its filter clicks the focused button once per
    // press.
    button->setAutoDefault(false);
    return button;
}

std::vector<std::pair<QLabel*, QLabel*>>
addPictureCommands(PictureButtons& buttons, QWidget* parent, const std::vector<PictureCommand>& commands,
                   const std::function<std::pair<QRect, QRect>(int)>& place) {
    std::vector<std::pair<QLabel*, QLabel*>> made;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const PictureCommand& c = commands[i];
        // The placement callback receives the command's index as an int, so it can compute both
        // rectangles from the position alone.
        const auto [imageRect, labelRect] = place(static_cast<int>(i));
        QLabel* image = makePicture(parent, QLatin1String(c.image), QLatin1String(c.picture), imageRect);
        auto* label = new QLabel(QString::fromUtf8(c.caption), parent);
        label->setObjectName(QLatin1String(c.label));
        label->setGeometry(labelRect);
        // The status text is passed even when `c.status` is empty, in which case it is an empty
        // string.
        buttons.add(image, label, QString::fromUtf8(c.status), c.action);
        // A command without a key sequence is reachable only by clicking.
        if (!c.key.isEmpty())
            buttons.addKey(image, c.key, c.action);
        // The pairs come back in command order, so the caller can style each label afterwards, as
        // `ExportScreen::addCommands` does.
        made.emplace_back(image, label);
    }
    return made;
}

} // namespace filmeria
