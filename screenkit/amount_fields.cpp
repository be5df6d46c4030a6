/*
 * Turns plain line edits into amount and date fields. An AmountFilter, a child object of its
 * field, judges each typed character through AmountKeyFilter. When the focus leaves, it rewrites
 * the text in its normal form and refuses, in a dialog, a form too long for the field.
 * settleAmountFields lets a screen apply the same leaving rule to all its amount fields before it
 * uses their values, finding each filter by type among the field's children. Date fields are
 * read-only, and Backspace empties them.
 */
#include "screenkit/amount_fields.h"

#include "core/money_text.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/field_highlight.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace filmeria {
namespace {

class AmountFilter final : public QObject {
public:
    AmountFilter(QLineEdit* field, AmountKind kind, Dialogs& dialogs, QWidget* screen)
        : QObject(field)
        , field_(field)
        , kind_(kind)
        , dialogs_(dialogs)
        , screen_(screen) {
        // Parented to the field, the filter is destroyed with it, and it sees the field's events
        // before the field does.
        field->installEventFilter(this);
    }

    // Applies the leaving rule; a value the rule writes longer than the field is refused in a
    // box. False on a refusal.
    bool settle() const {
        const std::optional<std::string> tooLong = normaliseAmountField(field_, kind_);
        if (!tooLong)
            return true;
        dialogs_.refusal(screen_, QString::fromUtf8(valueTooLongMessage(*tooLong, field_->maxLength())));
        return false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // normaliseAmountField already rewrites a value that fits, so the timer is set only
            // when a refusal is pending.
            if (leavesTheField(static_cast<QFocusEvent*>(event)) && normaliseAmountField(field_, kind_))
                // The box waits for the focus change to end: a modal box inside it would
                // leave the focus nowhere.
                QTimer::singleShot(0, this, [this] {
                    // The screen may have hidden the field before the timer runs; then no box is
                    // shown.
                    if (field_->isVisible() && !settle()) {
                        field_->setFocus();
                        field_->selectAll();
                    }
                });
            // Returning false lets the field still handle its own focus-out.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        char32_t typed = 0;
        // Backspace and Enter become the control characters AmountKeyFilter expects. Otherwise
        // only a first character at or above 0x20 counts.
        if (key->key() == Qt::Key_Backspace)
            typed = U'\b';
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            typed = U'\r';
        else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 0x20)
            typed = key->text().at(0).unicode();
        else
            return false; // navigation and shortcuts are not characters
        // Judged on the field's current text in Windows-1252, together with the typed character.
        const KeyDecision decision = AmountKeyFilter(toCp1252(field_->text()), typed);
        if (decision.verdict == KeyDecision::Accept)
            return false;
        dialogs_.refusal(screen_, QString::fromUtf8(decision.message));
        if (decision.newText)
            field_->setText(QString::fromStdString(*decision.newText));
        // The key is consumed, so the refused character never reaches the field; any replacement
        // text has already been set.
        return true;
    }

private:
    QLineEdit* field_;
    AmountKind kind_;
    Dialogs& dialogs_;
    QWidget* screen_;
};

const AmountFilter* amountFilterOf(const QLineEdit* field) {
    // The filter has no meta-object of its own, so it is told from the field's other children
    // by its C++ type.
    for (const QObject* child : field->children())
        if (const auto* filter = dynamic_cast<const AmountFilter*>(child))
            return filter;
    return nullptr;
}

class DateFieldKeys final : public QObject {
public:
    explicit DateFieldKeys(QLineEdit* field)
        : QObject(field) {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            // One Backspace empties the whole date. The read-only field ignores any other typing.
            static_cast<QLineEdit*>(watched)->clear();
            return true;
        }
        return false;
    }
};

} // namespace

std::optional<std::string> normaliseAmountField(QLineEdit* field, AmountKind kind) {
    const std::string text = toCp1252(field->text());
    std::string normal;
    switch (kind) {
    case AmountKind::RowMoney:
        normal = NormaliseMoneyText(text, 4, "");
        break;
    case AmountKind::Days:
        normal = NormaliseDayText(text);
        break;
    case AmountKind::TotalMoney:
        normal = NormaliseMoneyText(text, 2, "0,00");
        break;
    }
    // The normal text goes back to the caller, and the field keeps the clerk's text.
    if (normal.size() > static_cast<std::size_t>(field->maxLength()))
        return normal; // setText would cut it to the field's length
    const QString shown = fromCp1252(normal);
    // An unchanged field is not rewritten.
    if (shown != field->text())
        field->setText(shown);
    return std::nullopt;
}

QLineEdit* settleAmountFields(const QWidget* screen) {
    if (auto* edited = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        edited && edited->window() == screen->window()) {
        if (const AmountFilter* filter = amountFilterOf(edited); filter && !filter->settle())
            return edited;
    }
    // A field refused at its leaving still holds the clerk's text.
    for (QLineEdit* field : screen->findChildren<QLineEdit*>()) {
        const AmountFilter* filter = amountFilterOf(field);
        if (filter && !filter->settle())
            return field;
    }
    return nullptr;
}

void makeAmountField(QLineEdit* field, AmountKind kind, Dialogs& dialogs, QWidget* screen) {
    // The field owns the filter as its child, so no pointer is kept.
    new AmountFilter(field, kind, dialogs, screen);
}

void makeDateField(QLineEdit* field) {
    field->setReadOnly(true);
    new DateFieldKeys(field);
}

} // namespace filmeria
