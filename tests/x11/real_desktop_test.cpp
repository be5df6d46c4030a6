// The screens on a real X server (Xvfb), with real message boxes and input from outside the
// program (xdotool): what the offscreen platform cannot show, such as which window a click or
// a key reaches while a drop-down list or a message box is open, and the titles the window
// system shows.
#include "app/Filmeria.h"
#include "app/screen_set.h"
#include "customers/Avanzate.h"
#include "customers/Clienti.h"
#include "films/ExpContatti.h"
#include "films/Films.h"
#include "films/RicercaFilm.h"
#include "platform/printing.h"
#include "platform/qt_services.h"
#include "rentals/Noleggi.h"
#include "rentals/rental_file.h"
#include "reports/list_printout.h"
#include "screen_fixture.h"
#include "screenkit/enter_keys.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace filmeria::testing {
namespace {

// The real message boxes, counted.
class CountedDialogs final : public Dialogs {
public:
    void information(QWidget* parent, const QString& text) override {
        ++shown;
        real_.information(parent, text);
    }
    bool confirm(QWidget* parent, const QString& caption, const QString& question) override {
        ++shown;
        return real_.confirm(parent, caption, question);
    }
    void refusal(QWidget* parent, const QString& text) override {
        ++shown;
        real_.refusal(parent, text);
    }
    void errorReport(QWidget* parent, const QString& text) override {
        ++shown;
        real_.errorReport(parent, text);
    }
    int exec(QDialog& dialog) override { return real_.exec(dialog); }
    QString openFile(QWidget* parent, const QString& title, const QString& filters) override {
        return real_.openFile(parent, title, filters);
    }
    std::unique_ptr<Progress> progress(QWidget* parent, const QString& what, bool stoppable) override {
        return real_.progress(parent, what, stoppable);
    }

    int shown = 0;

private:
    QtDialogs real_;
};

// Waits (at most 20 s) until `done` holds, handling the program's events meanwhile.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer since;
    since.start();
    while (!done() && since.elapsed() < 20000)
        QTest::qWait(10);
    return done();
}

// Input as the X server delivers it: xdotool, then a round trip to the server, after which every
// event the input made has reached the program and been handled.
void xdotool(const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
            << arguments.join(' ').toStdString();
    }
    QGuiApplication::sync();
}

void clickOn(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void moveOver(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    // The crossing comes as an event of its own, later on a loaded machine: wait until the
    // program has taken it.
    EXPECT_TRUE(QTest::qWaitFor([widget] { return widget->underMouse(); }, 2000))
        << "pointer over " << widget->objectName().toStdString();
}

// The title the window system shows for a window.
QString shownTitle(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", QString::number(window.winId()), "-notype", "_NET_WM_NAME"});
    xprop.waitForFinished();
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    return first < 0 ? line : line.mid(first + 1, line.lastIndexOf(QLatin1Char('"')) - first - 1);
}

class RealDesktop : public ScreenTest {
protected:
    RealDesktop()
        : services{dialogs, fakes.shell, fakes.clock, fakes.printing, fakes.office, folderOf(dir), [] {}} {}
    void TearDown() override {
        screens_.reset();
        ScreenTest::TearDown();
    }
    ScreenSet& screens() {
        if (!screens_)
            screens_ = std::make_unique<ScreenSet>(services);
        return *screens_;
    }
    static void showOnScreen(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    CountedDialogs dialogs;
    Services services;

private:
    std::unique_ptr<ScreenSet> screens_;
};

TEST_F(RealDesktop, EveryWindowShowsItsCaptionAloneAndTheReelIcon) {
    ScreenSet& set = screens();
    int seen = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->objectName().startsWith(QLatin1String("frm")) || window->windowTitle().isEmpty())
            continue;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(shownTitle(*window), window->windowTitle()) << window->objectName().toStdString();
        EXPECT_FALSE(window->windowIcon().isNull());
        window->hide();
        ++seen;
    }
    EXPECT_GE(seen, 20);
    (void)set;

    // A message box is titled with the program's name.
    QTimer::singleShot(800, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(shownTitle(*box), QStringLiteral("Filmeria Pro"));
        box->accept();
    });
    dialogs.information(nullptr, QStringLiteral("Prova"));
}

TEST_F(RealDesktop, OneClickOnTheCriterionOpensItsList) {
    TfrmRicercaFilm& search = screens().ricercaFilm();
    showOnScreen(search);
    auto* criterion = child<QComboBox>(search, "cboCriterio");
    clickOn(criterion->lineEdit());
    EXPECT_TRUE(criterion->view()->isVisible());
    // A click on the second item picks it and closes the list.
    const QRect second = criterion->view()->visualRect(criterion->model()->index(1, 0));
    const QPoint at = criterion->view()->viewport()->mapToGlobal(second.center());
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    EXPECT_FALSE(criterion->view()->isVisible());
    EXPECT_EQ(criterion->currentIndex(), 1);
    search.hide();
}

TEST_F(RealDesktop, TheExportLabelsRestBlackAndTheGridSetsThemBack) {
    TfrmExpContatti& screen = screens().expContatti();
    showOnScreen(screen);
    auto* excel = child<QLabel>(screen, "lblExcel");
    auto* esci = child<QLabel>(screen, "lblEsci");
    const auto colour = [](QLabel* label) { return label->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(excel), QColor(Qt::black));
    moveOver(excel);
    EXPECT_EQ(colour(excel), QColor(Qt::red));
    moveOver(esci);
    EXPECT_EQ(colour(esci), QColor(Qt::red));
    EXPECT_EQ(colour(excel), QColor(Qt::black));
    moveOver(child<QTableView>(screen, "grdRecords")->viewport());
    EXPECT_EQ(colour(esci), QColor(Qt::black));
    screen.hide();
}

TEST_F(RealDesktop, EnterInTheProvinceListChoosesAndMovesOnInOnePress) {
    TfrmAvanzate& search = screens().avanzate();
    showOnScreen(search);
    auto* province = child<QComboBox>(search, "cboGiorno");
    auto* next = child<QLineEdit>(search, "txtDettagli");
    focusByKeyboard(province);
    // The completions drop down while typing; the box's own list opens with Alt+Down.
    xdotool({"type", "R"});
    ASSERT_TRUE(province->completer()->popup()->isVisible());
    xdotool({"key", "Down", "Return"});
    EXPECT_EQ(province->currentText(), QStringLiteral("RA"));
    EXPECT_TRUE(next->hasFocus());
    focusByKeyboard(province);
    xdotool({"key", "alt+Down"});
    ASSERT_TRUE(province->view()->isVisible());
    xdotool({"key", "Down", "Return"});
    EXPECT_FALSE(province->view()->isVisible());
    EXPECT_EQ(province->currentText(), QStringLiteral("RC"));
    EXPECT_TRUE(next->hasFocus());
    search.hide();
}

// The card boxes that complete inline: reached by Tab, by Enter and by a click, typed into and
// chosen from their lists, each moving on with one Enter.
TEST_F(RealDesktop, TheCardsBoxesTakeTheFocusByTabEnterAndClick) {
    TfrmFilms& films = screens().films();
    showOnScreen(films);
    auto* genre = child<QComboBox>(films, "txtGenere");
    auto* medium = child<QComboBox>(films, "txtSupporto");
    focusByKeyboard(child<QLineEdit>(films, "txtAnno"));
    xdotool({"key", "Tab"});
    ASSERT_TRUE(genre->hasFocus());
    xdotool({"type", "Dramm"});
    xdotool({"key", "Return"});
    EXPECT_EQ(genre->currentText(), QStringLiteral("Drammatico"));
    EXPECT_TRUE(child<QLineEdit>(films, "txtDurata")->hasFocus());
    focusByKeyboard(child<QLineEdit>(films, "txtPrezzo"));
    xdotool({"key", "Return"});
    ASSERT_TRUE(medium->hasFocus());
    xdotool({"key", "alt+Down"});
    ASSERT_TRUE(medium->view()->isVisible());
    xdotool({"key", "Down", "Return"});
    EXPECT_FALSE(medium->view()->isVisible());
    EXPECT_TRUE(child<QComboBox>(films, "txtDisponibile")->hasFocus());
    films.hide();

    TfrmClienti& customers = screens().clienti();
    showOnScreen(customers);
    auto* province = child<QComboBox>(customers, "txtProv");
    clickOn(province->lineEdit());
    ASSERT_TRUE(province->hasFocus());
    xdotool({"type", "TO"});
    xdotool({"key", "Return"});
    EXPECT_EQ(province->currentText(), QStringLiteral("TO"));
    EXPECT_TRUE(child<QLineEdit>(customers, "txtDataNasc")->hasFocus());
    customers.hide();
}

// The middle button in a card's notes pastes the desktop's selection, and nothing when nothing
// is selected anywhere, as at the start of a session (the toolkit's own paste stopped the
// program there).
TEST_F(RealDesktop, TheMiddleButtonInTheNotesPastesTheSelectionOrNothing) {
    TfrmFilms& films = screens().films();
    showOnScreen(films);
    auto* notes = child<QPlainTextEdit>(films, "txtTrama");
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    ASSERT_TRUE(waitFor([] { return QGuiApplication::clipboard()->text(QClipboard::Selection).isEmpty(); }));
    const QPoint at = notes->viewport()->mapToGlobal(QPoint(10, 10));
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "2"});
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Ślązak"), QClipboard::Selection);
    QGuiApplication::sync(); // the server knows the program owns the selection
    xdotool({"click", "2"});
    // The selection is asked of its owner through the server: the paste may come a moment later,
    // and alone (the first click pasted nothing).
    EXPECT_TRUE(waitFor([notes] { return !notes->toPlainText().isEmpty(); }));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Slazak"));
    films.hide();
}

TEST_F(RealDesktop, AWorkScreenShowsItsFormInTheSamePlaceOnEveryVisit) {
    TfrmFilmeria& main = screens().filmeria();
    TfrmNoleggi& rentals = screens().noleggi();
    main.showMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QList<QPoint> places;
    for (int visit = 0; visit < 3; ++visit) {
        releaseOn(child<QLabel>(main, "imgNoleggi"));       // the main window hands over to the screen
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rentals)); // placed by the window manager
        places << child<QGroupBox>(rentals, "grpContainer")->mapToGlobal(QPoint(0, 0));
        rentals.close(); // and takes it back
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    EXPECT_EQ(places.count(places.front()), 3) << places.front().y() << " " << places.back().y();
}

TEST_F(RealDesktop, EnterThatClosesAMessageDoesNotPressTheButtonAgain) {
    TfrmAvanzate& search = screens().avanzate();
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&search));
        child<QPushButton>(search, "cmdTrova")->click(); // nobody in the archive: an empty list
        QPushButton* print = child<QPushButton>(search, "cmdStampa");
        EXPECT_TRUE(print->isEnabled());
        focusByKeyboard(print);
        EXPECT_TRUE(waitFor([print] { return print->hasFocus(); }));
        // Enter held down shows the message once, the next closes it; held as long, its
        // keyboard repeats reach neither the message nor the button.
        QProcess keys;
        keys.start(QStringLiteral("xdotool"),
                   {"keydown", "Return", "sleep", "1.2", "keyup", "Return", "sleep", "0.5", "keydown",
                    "Return", "sleep", "1.2", "keyup", "Return"});
        QElapsedTimer since;
        since.start();
        QTimer closer; // a message shown again would wait for ever: close it once the keys are sent
        QObject::connect(&closer, &QTimer::timeout, [&since] {
            if (since.elapsed() < 3500)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        closer.start(200);
        EXPECT_TRUE(waitFor([&keys] { return keys.state() == QProcess::NotRunning; }));
        xdotool({}); // every key sent has been handled
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), &search);
        search.reject();
    });
    dialogs.exec(search);
}

// A returned film at the counter with the keyboard alone: from the main window to the returns
// desk, the film's code typed as a scanner types it, Saldato ticked and the slip saved, every
// key through the X server and every box a real one.
TEST_F(RealDesktop, AReturnedFilmFromScanToSavedSlipWithTheKeyboardOnly) {
    const std::string folder = folderOf(dir).toStdString();
    RentalRecord slip;
    slip[SlipField::NumScheda] = "12";
    slip[SlipField::Cliente] = "Bar Sport";
    slip[SlipField::Tessera] = "A15";
    slip[SlipField::Data] = "20/02/2009";
    slip[SlipField::Saldato] = kNotPaid;
    slip.at(RowField::Codice, 1) = "F1";
    slip.at(RowField::Titolo, 1) = "Pane e tulipani";
    slip.at(RowField::Prestito, 1) = "20/02/2009"; // the fake clock says 28/02/2009
    slip.at(RowField::PrezzoDie, 1) = "1,50";
    yearArchive(folder, "2009").append(slip);

    TfrmFilmeria& main = screens().filmeria();
    main.showMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Each key sent when the clerk would press it: once the window it is meant for is there,
    // however long the machine takes to show it.
    QProcess keys;
    const auto send = [&keys](const QString& script) {
        keys.waitForFinished();
        keys.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        keys.waitForStarted();
    };
    const auto activeIs = [](const char* name) {
        const QWidget* active = QApplication::activeModalWidget();
        return active && active->objectName() == QLatin1String(name);
    };
    enum Step { Desk, Code, Paid, Saved, Done } step = Desk;
    const auto saved = [&] { return yearArchive(folder, "2009").readAt(1)[SlipField::Saldato] == kPaid; };
    // A timer, as the boxes wait in event loops of their own.
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (keys.state() != QProcess::NotRunning)
            return;
        auto* noleggi = &screens().noleggi();
        if (step == Desk && activeIs("frmRientri")) {
            send(QStringLiteral("xdotool type --delay 60 F1; xdotool key Return"));
            step = Code;
        } else if (step == Code && !QApplication::activeModalWidget() && noleggi->isActiveWindow() &&
                   noleggi->findChild<QWidget*>(QStringLiteral("chkSaldato"))->hasFocus()) {
            send(QStringLiteral("xdotool key space; sleep 0.3; xdotool key ctrl+s"));
            step = Paid;
        } else if (step == Paid && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            send(QStringLiteral("xdotool key Return"));
            step = Saved;
        } else if (step == Saved && !QApplication::activeModalWidget() && saved()) {
            step = Done;
        }
    });
    clerk.start(200);
    send(QStringLiteral("xdotool key alt+r"));
    QElapsedTimer since;
    since.start();
    while (step != Done && since.elapsed() < 30000)
        QTest::qWait(200);
    clerk.stop();
    keys.waitForFinished();
    EXPECT_EQ(step, Done);

    const RentalRecord back = yearArchive(folder, "2009").readAt(1);
    EXPECT_EQ(back.at(RowField::Riconsegna, 1), "28/02/2009");
    EXPECT_EQ(back.at(RowField::TotGiorni, 1), "8");
    EXPECT_EQ(back.at(RowField::PrezzoTot, 1), "12,00");
    EXPECT_EQ(back[SlipField::Totale], "12,00");
    EXPECT_EQ(back[SlipField::Saldato], kPaid);
    EXPECT_EQ(dialogs.shown, 1); // the saved message, closed by Enter
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(screens().noleggi().isVisible());
}

// A long printout on the real window system: its progress window comes up over the screen, its
// bar moves as the window repaints, and Annulla clicked by the window system's pointer stops the
// job with no file left.
TEST_F(RealDesktop, ALongPrintoutShowsItsProgressAndAnnullaStopsItLeavingNothing) {
    QWidget screen;
    screen.resize(600, 400);
    showOnScreen(screen);
    LineList lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back("Cliente numero " + std::to_string(i) + "        Via Roma, 1        Milano");
    SystemPrinting printing(folderOf(dir), fakes.clock, [] { return QString(); });
    ASSERT_TRUE(printing.jobsCanBeStopped());
    int earlier = -1;
    int later = -1;
    bool clicked = false;
    QTimer watch;
    watch.callOnTimeout([&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (window == nullptr || window->objectName() != QLatin1String("frmAvanzamento") || clicked)
            return;
        const int value = window->findChild<QProgressBar*>(QStringLiteral("prgAvanzamento"))->value();
        if (earlier < 0) {
            earlier = value;
        } else if (value > earlier && later < 0) {
            later = value;
            clicked = true;
            clickOn(window->findChild<QPushButton*>(QStringLiteral("cmdAnnulla")));
        }
    });
    watch.start(200);
    const auto progress = dialogs.progress(&screen, QStringLiteral("Stampa dell'elenco in corso..."), true);
    EXPECT_THROW(printing.print(QStringLiteral("Elenco clienti"),
                                [&](PrintCanvas& canvas) {
                                    printList(
                                        canvas, lines, "Elenco clienti", PageOrientation::Landscape,
                                        [] {
                                            return std::pair<std::string, std::string>{"", ""};
                                        },
                                        progress.get());
                                }),
                 WorkStopped);
    watch.stop();
    EXPECT_GE(earlier, 0) << "the progress window never came up";
    EXPECT_GT(later, earlier) << "the bar did not move";
    EXPECT_TRUE(clicked);
    const std::string printouts = folderOf(dir).toStdString() + "Stampe";
    EXPECT_TRUE(!std::filesystem::exists(printouts) || std::filesystem::is_empty(printouts));
}

} // namespace
} // namespace filmeria::testing
