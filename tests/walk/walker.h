#pragma once
// A walk through one window of the running program, as a clerk who knows no rules would make
// it: Tab and Shift+Tab through every control, every box's list opened and closed, Enter in
// every field, the counter's keys, then keys and clicks at random from a seed. Whatever the
// window opens is answered or walked too: a message at random, a file dialog cancelled, another
// window a little and then closed. The walk is driven from the event loop, so it goes on inside
// every modal window the program opens, as the clerk's own keys would.
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

namespace filmeria::walk {

// One move on the way to a window: in window `window` (its object name), a gesture on its
// control `control`.
struct Step {
    enum Gesture { Click, Key, Type };
    QString window;
    QString control;
    Gesture gesture = Click;
    QString text;                      // Type: the text typed
    int key = 0;                       // Key: the key pressed, with `modifiers`
    Qt::KeyboardModifiers modifiers{}; // Key
};

// A window to walk and the way to it from the base window.
struct Destination {
    QString window;
    std::vector<Step> path;
};

// A control of a window, found again in another instance of the window (a dialog made afresh):
// by its class, its name and its place among the controls of both.
struct ControlLocator {
    QByteArray className;
    QString name;
    int ordinal = 0;
    QWidget* find(const QWidget* window) const;
};

// A destination in test names and failures: its window's name.
inline void PrintTo(const Destination& to, std::ostream* out) {
    *out << to.window.toStdString();
}

struct WalkFigures {
    int events = 0;     // keys and clicks sent to the window walked
    int elsewhere = 0;  // keys and clicks sent to the windows it opened
    int answered = 0;   // messages answered, file dialogs cancelled, windows closed
    int arrivals = 0;   // times the walk came to the window along its way
    double seconds = 0; // the walk's wall time
};

class Walker final : public QObject {
public:
    // `base` is the window every way starts from; `restore` shows it again when no window of
    // the program is left on screen (the clerk closed the last one).
    Walker(std::uint64_t seed, int events, std::function<QWidget*()> base, std::function<void()> restore);

    // Walks `to` until `events` keys and clicks have reached it and every planned move is made,
    // then closes every window above the base. Fails the test when the window cannot be reached.
    WalkFigures walk(const Destination& to);

private:
    enum class Phase { Opening, Walking, Closing, Done };

    void tick();
    void openingTick(QWidget* top);
    void walkingTick(QWidget* top);
    void closingTick(QWidget* top);

    // The window the next key or click reaches: the open popup, else the topmost modal window,
    // else a program window shown over the base, else the base.
    QWidget* topWindow() const;
    QWidget* topNonPopup() const;
    bool isDestination(const QWidget* window) const;
    bool isBase(const QWidget* window) const;
    void finish();
    void enterClosing();

    // Runs `action` from the event loop: it may open a modal window and wait there while the
    // walk goes on inside it.
    void act(std::function<void()> action);
    // The same for a move on `window`, made only if the window is still there.
    void actOn(QWidget* window, std::function<void(QWidget*)> move);
    // The way to the destination has been taken round and round without arriving.
    bool goingRound() const;
    void answer(QWidget* window);
    void close(QWidget* window);
    void takeStep(const Step& step, QWidget* window);
    void planWindow(QWidget* window);
    static ControlLocator locatorOf(const QWidget* control, const QWidget* window);
    void randomEvent(QWidget* window);
    static bool tracing(); // FILMERIA_WALK_TRACE: every move told on standard error

    std::mt19937_64 random_;
    int quota_;
    std::function<QWidget*()> base_;
    std::function<void()> restore_;

    Phase phase_ = Phase::Done;
    const Destination* to_ = nullptr;
    std::size_t nextStep_ = 0;
    int stepsTaken_ = 0; // on the way, since the last arrival
    int failedArrivals_ = 0;
    bool pending_ = false;                            // a move is on its way
    int running_ = 0;                                 // moves started and not yet returned
    std::vector<std::function<void(QWidget*)>> plan_; // the planned moves, taken in order
    std::size_t nextPlanned_ = 0;
    QPointer<QWidget> elsewhere_; // a window the walked one opened
    int elsewhereLeft_ = 0;       // moves left before it is closed
    int elsewhereBudget_ = 0;     // moves left for all such windows
    int closeTries_ = 0;
    int closingMoves_ = 0; // since the walk began closing the windows above the base
    bool reopen_ = false;  // once closed down, the way to the destination is taken again
    QElapsedTimer started_;
    QElapsedTimer progress_; // since the last move
    WalkFigures figures_;
    QTimer ticker_;
    QEventLoop* loop_ = nullptr;
};

} // namespace filmeria::walk
