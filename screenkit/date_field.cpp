#include "screenkit/date_field.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>

namespace filmeria {
namespace {

class CalendarOnF4 final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F4 || key->modifiers() != Qt::NoModifier)
            return false;
        // The calendar opens on a press on the field's arrow, at its right end.
        auto* field = static_cast<QWidget*>(watched);
        const QPointF arrow(field->width() - 6, field->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, arrow, field->mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        return true;
    }
};

} // namespace

QDateEdit* makeDateField(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* field = new QDateEdit(parent);
    field->setObjectName(name);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setCalendarPopup(true);
    field->setGeometry(geometry);
    field->installEventFilter(new CalendarOnF4(field));
    // Digits typed into the open calendar would start its own date entry, which the toolkit
    // leaks when the calendar closes while it is shown; the date is typed in the field instead.
    field->calendarWidget()->setDateEditEnabled(false);
    return field;
}

} // namespace filmeria
