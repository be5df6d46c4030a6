/*
 * Drives one window of the program with synthetic keys and clicks, in phases run from a
 * zero-interval timer inside a local event loop: Closing brings down everything above the base
 * window, Opening follows the destination's way step by step, and Walking spends first a planned
 * list of moves, then random ones, until the quota is used. Every move is posted through act, so
 * the tick does nothing while one is queued, and a move that opens a modal window stays inside its
 * action while later ticks go on working in that window. Messages and file dialogs met on the way
 * are answered or closed, and other windows the walked one opens get a few random moves before
 * they are closed. Controls are found again by class, object name and ordinal, so planned moves
 * also reach a dialog built afresh.
 */
#include "walker.h"

#include "screenkit/enter_keys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace filmeria::walk {
namespace {

// The time a way to a window may stand still before the walk tries it again.
constexpr qint64 kStuckMs = 8000;
// The most moves closing the windows above the base may take: beyond them one does not close.
constexpr int kClosingMoves = 400;
// The longest walk of one window: beyond it something hangs.
constexpr qint64 kWalkLimitMs = 20 * 60 * 1000;

// One entry of the weighted key table: randomEvent draws a number below the sum of all weights and
// takes the entry whose share of that range it falls in.
struct KeyChoice {
    int key;
    Qt::KeyboardModifiers modifiers;
    int weight;
};

// The keys a clerk presses, the ones that move and choose most often.
const std::array<KeyChoice, 50> kKeys = {{
    {Qt::Key_Tab, Qt::NoModifier, 12},        {Qt::Key_Backtab, Qt::ShiftModifier, 5},
    {Qt::Key_Return, Qt::NoModifier, 10},     {Qt::Key_Enter, Qt::KeypadModifier, 2},
    {Qt::Key_Escape, Qt::NoModifier, 3},      {Qt::Key_Up, Qt::NoModifier, 4},
    {Qt::Key_Down, Qt::NoModifier, 6},        {Qt::Key_Left, Qt::NoModifier, 3},
    {Qt::Key_Right, Qt::NoModifier, 3},       {Qt::Key_PageUp, Qt::NoModifier, 2},
    {Qt::Key_PageDown, Qt::NoModifier, 2},    {Qt::Key_Home, Qt::NoModifier, 2},
    {Qt::Key_End, Qt::NoModifier, 2},         {Qt::Key_Space, Qt::NoModifier, 4},
    {Qt::Key_Backspace, Qt::NoModifier, 3},   {Qt::Key_Delete, Qt::NoModifier, 2},
    {Qt::Key_F1, Qt::NoModifier, 1},          {Qt::Key_F2, Qt::NoModifier, 1},
    {Qt::Key_F4, Qt::NoModifier, 4},          {Qt::Key_F5, Qt::NoModifier, 1},
    {Qt::Key_F8, Qt::NoModifier, 1},          {Qt::Key_F9, Qt::NoModifier, 1},
    {Qt::Key_F10, Qt::NoModifier, 1},         {Qt::Key_Down, Qt::AltModifier, 4},
    {Qt::Key_F, Qt::AltModifier, 1},          {Qt::Key_C, Qt::AltModifier, 1},
    {Qt::Key_N, Qt::AltModifier, 1},          {Qt::Key_R, Qt::AltModifier, 1},
    {Qt::Key_S, Qt::AltModifier, 1},          {Qt::Key_E, Qt::AltModifier, 1},
    {Qt::Key_G, Qt::AltModifier, 1},          {Qt::Key_N, Qt::ControlModifier, 2},
    {Qt::Key_S, Qt::ControlModifier, 2},      {Qt::Key_F, Qt::ControlModifier, 1},
    {Qt::Key_P, Qt::ControlModifier, 1},      {Qt::Key_T, Qt::ControlModifier, 2},
    {Qt::Key_R, Qt::ControlModifier, 2},      {Qt::Key_D, Qt::ControlModifier, 2},
    {Qt::Key_A, Qt::ControlModifier, 1},      {Qt::Key_Z, Qt::ControlModifier, 1},
    {Qt::Key_Tab, Qt::ControlModifier, 1},    {Qt::Key_PageDown, Qt::ControlModifier, 1},
    {Qt::Key_PageUp, Qt::ControlModifier, 1}, {Qt::Key_Delete, Qt::ControlModifier, 1},
    {Qt::Key_W, Qt::ControlModifier, 1},      {Qt::Key_L, Qt::ControlModifier, 1},
    {Qt::Key_G, Qt::ControlModifier, 1},      {Qt::Key_I, Qt::ControlModifier, 1},
    {Qt::Key_M, Qt::ControlModifier, 1},      {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, 1},
}};

// What a clerk types: dates and amounts right and wrong, codes, years, long and foreign texts.
const std::array<const char*, 27> kTexts = {
    "Una trama lunghissima che non entra in nessun campo della scheda, scritta tutta d'un fiato al banco "
    "mentre il cliente aspetta: 0123456789 0123456789 0123456789 0123456789 0123456789 0123456789",
    "a",
    "7",
    "F1005",
    "f1012 ",
    "2026",
    "1999",
    "abcd",
    "12,50",
    "3,,50",
    "30000000",
    "99999,99",
    "-3",
    "0",
    "11/12/2026",
    "31/02/2026",
    "1/1/1",
    "29/02/2028",
    "MI",
    "Rossi",
    "RSSMRA80A01H501U",
    "01234567890",
    "http://x.it",
    "a@b.it",
    "àèéìòù €",
    "Ś中😀",
    "                    "};

// Types `text` into `target` as long as the clerk can see it: a window that closed meanwhile, or
// a message that is still open, stops the typing.
void typeCharacters(QWidget* target, const QString& text) {
    // The field is watched through a QPointer because a key may close its window and delete it;
    // the modal window of the start is kept so that a message box opened by a key ends the typing.
    const QPointer<QWidget> field(target);
    QWidget* const modal = QApplication::activeModalWidget();
    for (const QChar c : text) {
        if (!field || !field->isVisible() || QApplication::activeModalWidget() != modal)
            return;
        // Printable ASCII goes through QTest's char overload, which makes a key event with a key
        // code; other characters have no such key, so a bare press and release with key 0 carry
        // only the text.
        if (c.unicode() < 0x80 && c.isPrint()) {
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            // The press itself may have deleted the field, and then no release is sent to it.
            if (!field)
                return;
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
}

// Where a key goes in `window`: its focused control, else the window itself.
QWidget* keyTarget(QWidget* window) {
    // A focus widget that is hidden is passed over, and the window takes the key.
    QWidget* focus = window->focusWidget();
    return focus && focus->isVisible() ? focus : window;
}

void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(keyTarget(window), static_cast<Qt::Key>(key), modifiers);
}

// A control counts only if it is shown within the window, enabled and of non-zero width and
// height, so neither the plan nor the random clicks aim at hidden or collapsed controls.
bool reachable(const QWidget* widget, const QWidget* window) {
    return widget->isVisibleTo(window) && widget->isEnabled() && widget->width() > 0 && widget->height() > 0;
}

} // namespace

// The ordinal counts the earlier children, in findChildren order, with the same class and object
// name; e.g. the third unnamed QLineEdit of a window gets ordinal 2, and find walks the same order
// to return it.
ControlLocator Walker::locatorOf(const QWidget* control, const QWidget* window) {
    ControlLocator locator{control->metaObject()->className(), control->objectName(), 0};
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget == control)
            break;
        if (widget->objectName() == locator.name && locator.className == widget->metaObject()->className())
            ++locator.ordinal;
    }
    return locator;
}

// Returns null when the window has fewer matching controls than the ordinal asks; seen grows on
// matches only, and the post-increment compares its old value.
QWidget* ControlLocator::find(const QWidget* window) const {
    int seen = 0;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->objectName() == name && className == widget->metaObject()->className() &&
            seen++ == ordinal)
            return widget;
    return nullptr;
}

// The timer, with interval 0, fires on every pass of the event loop once walk starts it; each
// firing is one tick.
Walker::Walker(std::uint64_t seed, int events, std::function<QWidget*()> base, std::function<void()> restore)
    : random_(seed)
    , quota_(events)
    , base_(std::move(base))
    , restore_(std::move(restore)) {
    ticker_.setInterval(0);
    connect(&ticker_, &QTimer::timeout, this, [this] { tick(); });
}

// Figures and plan are cleared on each call, so the same Walker can walk again; the call returns
// only when finish quits the local loop, after the walk ends or fails.
WalkFigures Walker::walk(const Destination& to) {
    to_ = &to;
    figures_ = {};
    plan_.clear();
    nextPlanned_ = 0;
    failedArrivals_ = 0;
    reopen_ = true; // whatever is above the base is closed first, then the way taken
    enterClosing();
    QEventLoop loop;
    loop_ = &loop;
    // started_ bounds the whole walk; progress_ restarts with every move and measures how long the
    // walk has stood still.
    started_.start();
    progress_.start();
    ticker_.start();
    loop.exec();
    ticker_.stop();
    loop_ = nullptr;
    figures_.seconds = static_cast<double>(started_.elapsed()) / 1000.0;
    return figures_;
}

// A popup, such as an open combo list or menu, stands above even a modal window, so it is looked
// for first.
QWidget* Walker::topWindow() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return topNonPopup();
}

// Modal windows come before work screens; among the other top-level windows only visible,
// non-modal plain windows or dialogs named frm..., other than the base, are taken, so tooltips and
// helper windows are skipped.
QWidget* Walker::topNonPopup() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* base = base_();
    // A work screen stands over the main window, which hides while it is shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != base && window->isVisible() && !window->isModal() &&
            (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog) &&
            window->objectName().startsWith(QLatin1String("frm")))
            return window;
    // Null when the base is hidden as well, which tick takes as the program closed by the clerk.
    return base && base->isVisible() ? base : nullptr;
}

bool Walker::isDestination(const QWidget* window) const {
    return window && to_ && window->objectName() == to_->window;
}

bool Walker::isBase(const QWidget* window) const {
    return window && window == base_();
}

// A move is posted rather than run here because a move that opens a modal window runs that
// window's event loop inside the action; pending_ is cleared before the action starts, so ticks go
// on meanwhile, and running_ tells closingTick that such a move has not yet returned.
void Walker::act(std::function<void()> action) {
    if (tracing()) {
        QWidget* top = topWindow();
        std::fprintf(stderr, "[walk] phase %d top %s (%s) modal %s\n", static_cast<int>(phase_),
                     top ? qPrintable(top->objectName()) : "-", top ? top->metaObject()->className() : "-",
                     QApplication::activeModalWidget()
                         ? QApplication::activeModalWidget()->metaObject()->className()
                         : "-");
    }
    // Until the posted move starts, tick does nothing, so at most one move waits in the queue.
    pending_ = true;
    progress_.restart();
    QTimer::singleShot(0, this, [this, action = std::move(action)] {
        pending_ = false;
        ++running_;
        action();
        --running_;
    });
}

void Walker::enterClosing() {
    phase_ = Phase::Closing;
    closingMoves_ = 0;
    closeTries_ = 0;
}

// The window may be deleted before the posted move runs; the QPointer then makes the move do
// nothing.
void Walker::actOn(QWidget* window, std::function<void(QWidget*)> move) {
    act([window = QPointer<QWidget>(window), move = std::move(move)] {
        if (window)
            move(window);
    });
}

// A way counts as going round once more steps were taken than ten times its length plus ten; e.g.
// a way of three steps goes round after more than 40 steps.
bool Walker::goingRound() const {
    return stepsTaken_ > 10 * static_cast<int>(to_->path.size()) + 10;
}

// The ticker is stopped before the loop quits, so no later tick posts a move after the walk ends.
void Walker::finish() {
    phase_ = Phase::Done;
    ticker_.stop();
    if (loop_)
        loop_->quit();
}

void Walker::tick() {
    if (pending_ || phase_ == Phase::Done)
        return;
    // A single walk longer than twenty minutes ends as a failure rather than hanging the test run.
    if (started_.elapsed() > kWalkLimitMs) {
        ADD_FAILURE() << "the walk of " << (to_ ? to_->window.toStdString() : "the program")
                      << " did not end within its time";
        finish();
        return;
    }
    QWidget* top = topWindow();
    if (!top) {
        // The clerk closed the last window: the program is started again.
        restore_();
        return;
    }
    // The window on top is the one the clerk works in. The window manager gives a window shown
    // again the focus only after input it has seen itself, which the walk's keys are not.
    if (top == topNonPopup() && !top->isActiveWindow())
        QApplication::setActiveWindow(top);
    switch (phase_) {
    case Phase::Opening:
        openingTick(top);
        break;
    case Phase::Walking:
        walkingTick(top);
        break;
    case Phase::Closing:
        closingTick(top);
        break;
    case Phase::Done:
        break;
    }
}

// An arrival counts only when the destination itself is the top non-popup; the plan is made on the
// first arrival only, so later arrivals go on with it from nextPlanned_.
void Walker::openingTick(QWidget* top) {
    const bool popup = top != topNonPopup();
    if (!popup && isDestination(top)) {
        ++figures_.arrivals;
        stepsTaken_ = 0;
        phase_ = Phase::Walking;
        if (plan_.empty())
            planWindow(top);
        return;
    }
    // A popup standing over the way is dismissed with Escape before any step is taken.
    if (popup) {
        actOn(top, [](QWidget* window) { pressKey(window, Qt::Key_Escape); });
        return;
    }
    // The next step is taken from the window it starts in; a window met again, after a step
    // that went nowhere, takes the way up again from there.
    for (std::size_t j = std::min(nextStep_ + 1, to_->path.size()); j > 0; --j) {
        if (top->objectName() != to_->path[j - 1].window)
            continue;
        ++stepsTaken_;
        // A way that keeps returning to the same windows is no longer followed, and the tick falls
        // through to closing windows or to the stuck check.
        if (goingRound())
            break;
        nextStep_ = j;
        actOn(top, [this, step = to_->path[j - 1]](QWidget* window) { takeStep(step, window); });
        return;
    }
    if (qobject_cast<QMessageBox*>(top) || qobject_cast<QFileDialog*>(top)) {
        // A message on the way is taken as read.
        ++figures_.answered;
        actOn(top, [this](QWidget* window) { close(window); });
        return;
    }
    if (!isBase(top) && !goingRound()) {
        // A window the walk left open, off the way: closed.
        ++figures_.answered;
        actOn(top, [this](QWidget* window) { close(window); });
        return;
    }
    if (progress_.elapsed() < kStuckMs && !goingRound())
        return; // a window on its way to the screen
    stepsTaken_ = 0;
    // After three failed arrivals the destination is reported unreachable, and the closing that
    // follows ends the walk rather than trying once more.
    if (++failedArrivals_ >= 3) {
        ADD_FAILURE() << "cannot reach " << to_->window.toStdString() << ": the way stops at "
                      << top->objectName().toStdString() << " after step " << nextStep_;
        reopen_ = false;
    }
    enterClosing();
}

// Moves go to the top window, which may be a popup over the destination; they count as events
// while the destination is the top non-popup.
void Walker::walkingTick(QWidget* top) {
    QWidget* under = topNonPopup();
    if (isDestination(under)) {
        // The walk ends only once the quota is spent and the whole plan has run, so a long plan
        // takes the events past the quota.
        if (figures_.events >= quota_ && nextPlanned_ >= plan_.size()) {
            reopen_ = false;
            enterClosing();
            return;
        }
        ++figures_.events;
        if (nextPlanned_ < plan_.size()) {
            actOn(top, plan_[nextPlanned_++]);
        } else {
            actOn(top, [this](QWidget* window) { randomEvent(window); });
        }
        return;
    }
    if (qobject_cast<QMessageBox*>(top) || qobject_cast<QFileDialog*>(top)) {
        ++figures_.answered;
        actOn(top, [this](QWidget* window) { answer(window); });
        return;
    }
    // The window walked was closed: back to it along its way, from where the walk stands.
    for (std::size_t i = to_->path.size(); i-- > 0;) {
        if (top == under && under->objectName() == to_->path[i].window) {
            nextStep_ = i;
            phase_ = Phase::Opening;
            return;
        }
    }
    // Back at the base with no step of the way starting there, the way is taken again from its
    // first step.
    if (isBase(under) && top == under) {
        nextStep_ = 0;
        phase_ = Phase::Opening;
        return;
    }
    // Another window the walked one opened: a few moves in it, then it is closed.
    if (elsewhere_ != under) {
        elsewhere_ = under;
        elsewhereLeft_ = elsewhereBudget_ > 0 ? std::uniform_int_distribution<int>(2, 30)(random_) : 0;
        // The close tries start over, so closing this window begins with Escape.
        closeTries_ = 0;
    }
    if (elsewhereLeft_ > 0) {
        --elsewhereLeft_;
        --elsewhereBudget_;
        ++figures_.elsewhere;
        actOn(top, [this](QWidget* window) { randomEvent(window); });
        return;
    }
    ++figures_.answered;
    actOn(top, [this](QWidget* window) { close(window); });
}

void Walker::closingTick(QWidget* top) {
    // Done once the base is back and every move has returned: a move still running waits in a
    // window of its own, or has hung.
    if (isBase(top) && running_ == 0) {
        if (reopen_ && to_) {
            nextStep_ = 0;
            phase_ = Phase::Opening;
            progress_.restart();
            // Each new opening gives the windows met elsewhere a fresh budget equal to the quota.
            elsewhereBudget_ = quota_;
        } else {
            finish();
        }
        return;
    }
    // progress_ restarts with every posted move, so the time limit of 24 seconds catches a move
    // that never returns while the base is on top, and the count of 400 moves catches a window
    // that keeps reopening.
    if (progress_.elapsed() > kStuckMs * 3 || ++closingMoves_ > kClosingMoves) {
        ADD_FAILURE() << "the window " << top->objectName().toStdString() << " ("
                      << top->metaObject()->className() << ") does not close, " << running_
                      << " moves still running";
        finish();
        return;
    }
    if (isBase(top))
        return; // the base stays; a move is still on its way back
    actOn(top, [this](QWidget* window) { close(window); });
}

// A file dialog is always rejected, so no file is ever picked; a message box gets a click on a
// random button half the time, Return a quarter and Escape a quarter, with Escape also when it has
// no buttons.
void Walker::answer(QWidget* window) {
    if (auto* files = qobject_cast<QFileDialog*>(window)) {
        files->reject();
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(window);
    const QList<QAbstractButton*> buttons = box ? box->buttons() : QList<QAbstractButton*>();
    const int choice = std::uniform_int_distribution<int>(0, 3)(random_);
    if (choice < 2 && !buttons.isEmpty()) {
        const auto pick = std::uniform_int_distribution<qsizetype>(0, buttons.size() - 1)(random_);
        QTest::mouseClick(buttons.at(pick), Qt::LeftButton);
    } else {
        pressKey(window, choice == 2 ? Qt::Key_Return : Qt::Key_Escape);
    }
}

void Walker::close(QWidget* window) {
    if (window == QApplication::activePopupWidget()) {
        pressKey(window, Qt::Key_Escape);
        return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(window)) {
        files->reject();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        // Escape first (No where there is a No), then each answer in turn: a window that asks
        // before it closes is closed by the answer that lets it go, whichever that is.
        const QList<QAbstractButton*> buttons = box->buttons();
        // turn runs from 0 to the number of buttons: 0 is the escape button, then each button in
        // order; e.g. with Yes and No the tries go escape, Yes, No, escape again. Without an
        // escape button, turn 0 clicks the first button.
        const auto turn = static_cast<qsizetype>(closeTries_++) % (buttons.size() + 1);
        if (turn == 0 && box->escapeButton())
            box->escapeButton()->click();
        else if (!buttons.isEmpty())
            buttons.at(std::max<qsizetype>(turn, 1) - 1)->click();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        // Escape first, as the clerk would; a window that keeps it is rejected.
        if (closeTries_++ % 2 == 0)
            pressKey(window, Qt::Key_Escape);
        else
            dialog->reject();
        return;
    }
    // Work screens and other windows get a plain close request, which their close event may
    // refuse; closingTick then tries again.
    window->close();
}

// A step without a control name acts on the window; a named control is the first child of that
// name anywhere below it, and a missing one is reported and the step skipped.
void Walker::takeStep(const Step& step, QWidget* window) {
    QWidget* control = step.control.isEmpty() ? window : window->findChild<QWidget*>(step.control);
    if (!control) {
        ADD_FAILURE() << "no control " << step.control.toStdString() << " on " << step.window.toStdString();
        return;
    }
    switch (step.gesture) {
    case Step::Click:
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        break;
    case Step::Key:
        QTest::keyClick(step.control.isEmpty() ? keyTarget(window) : control, static_cast<Qt::Key>(step.key),
                        step.modifiers);
        break;
    case Step::Type:
        // The text of a line edit is selected first, so the typed text replaces it.
        focusByKeyboard(control);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
        typeCharacters(control, step.text);
        break;
    }
}

// Builds the fixed moves walked before any random one, from the controls reachable when the
// destination first arrives.
void Walker::planWindow(QWidget* window) {
    std::vector<ControlLocator> focusable, boxes, fields;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!reachable(widget, window))
            continue;
        if (widget->focusPolicy() & Qt::TabFocus)
            focusable.push_back(locatorOf(widget, window));
        if (qobject_cast<QComboBox*>(widget))
            boxes.push_back(locatorOf(widget, window));
        // The line edit inside an editable combo box is left out, the combo itself being a field
        // already.
        const bool boxField = qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr;
        if ((qobject_cast<QLineEdit*>(widget) && !boxField) || qobject_cast<QPlainTextEdit*>(widget) ||
            qobject_cast<QTextEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QAbstractSpinBox*>(widget))
            fields.push_back(locatorOf(widget, window));
    }
    const auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QWidget* top) { pressKey(top, k, modifiers); };
    };
    // The control is found again in the window on screen: a dialog made afresh has its own.
    const auto focus = [](const ControlLocator& control) {
        return [control](QWidget* top) {
            QWidget* found = control.find(top);
            if (found && found->isVisible() && found->isEnabled())
                focusByKeyboard(found);
        };
    };
    // Tab and Shift+Tab round every control and back.
    for (std::size_t i = 0; i <= focusable.size(); ++i)
        plan_.push_back(key(Qt::Key_Tab));
    for (std::size_t i = 0; i <= focusable.size(); ++i)
        plan_.push_back(key(Qt::Key_Backtab, Qt::ShiftModifier));
    // In every control, Down, F4 and Escape.
    for (const ControlLocator& control : focusable) {
        // Four moves for each control: focus, then Down, F4 and Escape.
        plan_.push_back(focus(control));
        for (const int k : {Qt::Key_Down, Qt::Key_F4, Qt::Key_Escape})
            plan_.push_back(key(k));
    }
    // Each box's list: opened with F4, moved in and chosen with Enter; opened with Alt+Down and
    // left with Escape.
    for (const ControlLocator& box : boxes) {
        // Eight moves for each box, its two ways each led by a fresh focus on it.
        for (const auto& moves :
             {std::vector{key(Qt::Key_F4), key(Qt::Key_Down), key(Qt::Key_Return)},
              std::vector{key(Qt::Key_Down, Qt::AltModifier), key(Qt::Key_Down), key(Qt::Key_Escape)}}) {
            plan_.push_back(focus(box));
            plan_.insert(plan_.end(), moves.begin(), moves.end());
        }
    }
    // Enter in every field.
    for (const ControlLocator& field : fields) {
        plan_.push_back(focus(field));
        plan_.push_back(key(Qt::Key_Return));
    }
    // The keys of the guide's table, then Escape.
    const std::pair<int, Qt::KeyboardModifiers> counterKeys[] = {
        {Qt::Key_F, Qt::AltModifier},
        {Qt::Key_C, Qt::AltModifier},
        {Qt::Key_N, Qt::AltModifier},
        {Qt::Key_R, Qt::AltModifier},
        {Qt::Key_S, Qt::AltModifier},
        {Qt::Key_E, Qt::AltModifier},
        {Qt::Key_G, Qt::AltModifier},
        {Qt::Key_N, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_F, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_F1, Qt::NoModifier},
        {Qt::Key_W, Qt::ControlModifier},
        {Qt::Key_L, Qt::ControlModifier},
        {Qt::Key_G, Qt::ControlModifier},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_I, Qt::ControlModifier},
        {Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_R, Qt::ControlModifier},
        {Qt::Key_M, Qt::ControlModifier},
        {Qt::Key_T, Qt::ControlModifier},
        {Qt::Key_D, Qt::ControlModifier},
        {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_F8, Qt::NoModifier},
        {Qt::Key_F9, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Escape, Qt::NoModifier}};
    // The last planned key is Escape, which may close the destination; walkingTick then takes the
    // way back to it.
    for (const auto& [k, modifiers] : counterKeys)
        plan_.push_back(key(k, modifiers));
}

bool Walker::tracing() {
    // The environment is read on the first call only; setting the variable later changes nothing.
    static const bool trace = qEnvironmentVariableIsSet("FILMERIA_WALK_TRACE");
    return trace;
}

// kind from 0 to 99: below 55 a key, 55 to 71 a text, the rest (28 in 100) a click.
void Walker::randomEvent(QWidget* window) {
    const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
    if (kind < 55) {
        int total = 0;
        for (const KeyChoice& choice : kKeys)
            total += choice.weight;
        // The weights add up to 110; e.g. pick 15 passes Tab (12) leaving 3, which falls within
        // Backtab's 5, so Shift+Tab is pressed.
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
        for (const KeyChoice& choice : kKeys) {
            if (pick < choice.weight) {
                if (tracing())
                    std::fprintf(stderr, "[walk]   key %s to %s\n",
                                 qPrintable(QKeySequence(QKeyCombination(choice.modifiers,
                                                                         static_cast<Qt::Key>(choice.key)))
                                                .toString()),
                                 keyTarget(window)->metaObject()->className());
                pressKey(window, choice.key, choice.modifiers);
                return;
            }
            pick -= choice.weight;
        }
        return;
    }
    if (kind < 72) {
        // The text goes where a key would go, the focused control or the window.
        const auto text = kTexts[std::uniform_int_distribution<std::size_t>(0, kTexts.size() - 1)(random_)];
        if (tracing())
            std::fprintf(stderr, "[walk]   text \"%s\" to %s %s\n", text,
                         keyTarget(window)->metaObject()->className(),
                         qPrintable(keyTarget(window)->objectName()));
        typeCharacters(keyTarget(window), QString::fromUtf8(text));
        return;
    }
    // A click, now and then a double click or another button, anywhere on a control.
    std::vector<QWidget*> targets;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (reachable(widget, window))
            targets.push_back(widget);
    // With no reachable control, the window itself takes the click.
    if (targets.empty())
        targets.push_back(window);
    QWidget* target = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(random_)];
    // The point is drawn anywhere in the target; std::max keeps the range valid for a window of
    // zero width or height.
    const QPoint at(std::uniform_int_distribution<int>(0, std::max(0, target->width() - 1))(random_),
                    std::uniform_int_distribution<int>(0, std::max(0, target->height() - 1))(random_));
    // how from 0 to 19: 0 right button, 1 middle button, 17 to 19 a left double click, the other
    // 15 a single left click.
    const int how = std::uniform_int_distribution<int>(0, 19)(random_);
    const Qt::MouseButton button = how == 0 ? Qt::RightButton : how == 1 ? Qt::MiddleButton : Qt::LeftButton;
    if (tracing())
        std::fprintf(stderr, "[walk]   click %d%s on %s %s (selection \"%s\")\n", static_cast<int>(button),
                     how >= 17 ? " double" : "", target->metaObject()->className(),
                     qPrintable(target->objectName()),
                     qPrintable(QGuiApplication::clipboard()->text(QClipboard::Selection)));
    if (how >= 17)
        QTest::mouseDClick(target, button, Qt::NoModifier, at);
    else
        QTest::mouseClick(target, button, Qt::NoModifier, at);
}

} // namespace filmeria::walk
