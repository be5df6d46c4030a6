// The whole program walked window by window: the real screens over a folder holding the demo
// store, the real message boxes and file dialogs, printing into PDF files and exports into real
// office files; only the desktop (opening addresses and files) and the clock stand in. For every
// window reachable from the main window, the walker drives it (walker.h); afterwards the program
// still answers and the companion's check finds nothing wrong in any archive.
//
// The seed is new on every run and printed; FILMERIA_WALK_SEED replays one, FILMERIA_WALK_EVENTS
// sets the keys and clicks a window gets (2,000 by default).
#include "walker.h"

#include "app/Filmeria.h"
#include "app/Password.h"
#include "app/screen_set.h"
#include "platform/office.h"
#include "platform/printing.h"
#include "platform/qt_services.h"
#include "tools/demo_data.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>

namespace filmeria::walk {
namespace {

const QDate kToday(2026, 12, 11);
const char* const kPassword = "FILMERIA";

class FixedClock final : public Clock {
public:
    QDate today() const override { return kToday; }
    QDateTime now() const override { return QDateTime(kToday, QTime(17, 42, 10)); }
};

// The desktop takes every address and file, as one with a browser and a viewer does.
class AcceptingShell final : public Shell {
public:
    bool open(const QString&, ShellVerb) override {
        ++opened;
        return true;
    }
    int opened = 0;
};

std::uint64_t walkSeed() {
    bool ok = false;
    const std::uint64_t given = qEnvironmentVariable("FILMERIA_WALK_SEED").toULongLong(&ok);
    if (ok)
        return given;
    static const std::uint64_t fresh = (std::uint64_t{std::random_device()()} << 32) | std::random_device()();
    return fresh;
}

int walkEvents() {
    bool ok = false;
    const int given = qEnvironmentVariable("FILMERIA_WALK_EVENTS").toInt(&ok);
    return ok && given > 0 ? given : 2000;
}

Step click(const char* window, const char* control) {
    return {QLatin1String(window), QLatin1String(control), Step::Click, {}, 0, {}};
}

// A key of the main window, pressed wherever its focus is.
Step mainKey(Qt::Key key) {
    return {QStringLiteral("frmFilmeria"), {}, Step::Key, {}, key, Qt::AltModifier};
}

// Every window reachable from the main window, and the login window's own, with the way to it.
std::vector<Destination> destinations() {
    // The work screens by their keys, as the clerk opens them.
    const Step films = mainKey(Qt::Key_F);
    const Step customers = mainKey(Qt::Key_C);
    const Step firstCustomer = click("frmClienti", "imgAvanti");
    const Step rentals = mainKey(Qt::Key_N);
    const Step openYear = click("frmNoleggi", "cmdApri");
    const Step firstSlip = click("frmNoleggi", "imgAvanti");
    return {
        {"frmPassword", {}},
        {"frmCambiaPassword", {click("frmPassword", "btnCambiaPassword")}},
        {"frmFilmeria", {}},
        {"frmHelpForm", {mainKey(Qt::Key_G)}},
        {"frmInfo", {click("frmFilmeria", "imgInfo")}},
        {"frmSplash", {click("frmFilmeria", "imgCopyright")}},
        {"frmExpContatti", {mainKey(Qt::Key_E)}},
        {"frmCopia", {mainKey(Qt::Key_B)}},
        {"frmRipristina", {mainKey(Qt::Key_B), click("frmCopia", "cmdRipristina")}},
        {"frmVerifica", {mainKey(Qt::Key_B), click("frmCopia", "cmdVerifica")}},
        {"frmRientri", {mainKey(Qt::Key_R)}},
        {"frmSolleciti", {mainKey(Qt::Key_R), click("frmRientri", "cmdSolleciti")}},
        {"frmStatistiche", {mainKey(Qt::Key_S)}},
        {"frmRiepilogo", {mainKey(Qt::Key_S), click("frmStatistiche", "cmdRiepilogo")}},
        {"frmFilms", {films}},
        {"frmRicercaFilm", {films, click("frmFilms", "lblTrova")}},
        {"frmZoom", {films, click("frmFilms", "imgAvanti"), click("frmFilms", "imgZoom")}},
        {"frmStoricoFilm", {films, click("frmFilms", "imgAvanti"), click("frmFilms", "cmdStorico")}},
        {"frmMaiNoleggiati",
         {films,
          {QStringLiteral("frmFilms"),
           {},
           Step::Key,
           {},
           Qt::Key_H,
           Qt::ControlModifier | Qt::ShiftModifier}}},
        {"frmClienti", {customers}},
        {"frmAvanzate", {customers, click("frmClienti", "lblTrova")}},
        {"frmCodFisc", {customers, firstCustomer, click("frmClienti", "cmdCodFisc")}},
        {"frmIva", {customers, firstCustomer, click("frmClienti", "cmdIva")}},
        {"frmTessera", {customers, firstCustomer, click("frmClienti", "cmdTessera")}},
        {"frmCercaStorico", {customers, firstCustomer, click("frmClienti", "cmdNoleggio")}},
        {"frmStoricoCliente", {customers, firstCustomer, click("frmClienti", "cmdStorico")}},
        {"frmImminenti", {customers, click("frmClienti", "lblExcel")}},
        {"frmNoleggi", {rentals}},
        {"frmImportaCliente", {rentals, openYear, click("frmNoleggi", "imgImportaCliente")}},
        {"frmImportaFilm", {rentals, openYear, click("frmNoleggi", "imgImporta01")}},
        {"frmCalendario", {rentals, openYear, click("frmNoleggi", "cmdData")}},
        {"frmCercaNoleggio", {rentals, openYear, click("frmNoleggi", "lblTrova")}},
        {"frmStampaNoleggio", {rentals, openYear, firstSlip, click("frmNoleggi", "lblStampa")}},
        {"frmAzienda", {rentals, openYear, click("frmNoleggi", "lblAzienda")}},
        {"frmExpNoleggi", {rentals, openYear, click("frmNoleggi", "lblExcel")}},
    };
}

// What the companion's check says of every archive of the folder that it does not pass.
std::map<std::string, std::string> checkEveryArchive(const QString& folder) {
    std::map<std::string, std::string> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString())) {
        const std::string name = entry.path().filename().string();
        const bool archive =
            name == "Clienti.pro" || name == "Film.db" || (name.size() == 8 && name.ends_with(".nol"));
        if (!archive)
            continue;
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral(FILMERIA_COMPANION),
                    {QStringLiteral("check"), QString::fromStdString(entry.path().string())});
        const bool ended = check.waitForFinished(60000);
        if (!ended || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
            reports[name] = "exit " + std::to_string(check.exitCode()) + "\n" + check.readAll().toStdString();
    }
    return reports;
}

class ProgramWalk : public ::testing::TestWithParam<Destination> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + QLatin1Char('/');
        // A copy the walk makes goes into the test's own folder, never the user's home.
        qputenv("HOME", dir_.path().toLocal8Bit());
        demo::writeDemoStore(folder_.toStdString(), {kToday.year(), kToday.month(), kToday.day()});
        ASSERT_TRUE(QFile::copy(QStringLiteral(FILMERIA_SOURCE_DIR "/resources/unins000.dll"),
                                folder_ + QStringLiteral("unins000.dll")));
        QFile letterhead(folder_ + QStringLiteral("Tessera.ini"));
        ASSERT_TRUE(letterhead.open(QIODevice::WriteOnly));
        letterhead.write(
            "[Dati Filmeria]\r\nRigo 1=Videoteca Cinema Paradiso\r\nRigo 2=Via Roma 1, 00185 Roma\r\n"
            "Rigo 3=Tel. 06 1234567\r\n");
        letterhead.close();
        before_ = checkEveryArchive(folder_);
        ASSERT_TRUE(before_.empty()) << before_.begin()->second;
    }

    QTemporaryDir dir_;
    QString folder_;
    std::map<std::string, std::string> before_;
};

TEST_P(ProgramWalk, EveryControlSurvivesTheClerk) {
    const Destination& to = GetParam();
    const std::uint64_t seed = walkSeed();
    const int events = walkEvents();
    std::cout << "walk " << to.window.toStdString() << ": seed " << seed << ", " << events
              << " events; replay: FILMERIA_WALK_SEED=" << seed
              << " build/tests/program_walk --gtest_filter='*/" << to.window.toStdString() << "'"
              << std::endl;

    QtDialogs dialogs;
    AcceptingShell shell;
    FixedClock clock;
    SystemPrinting printing(folder_, clock, [] { return QString(); }); // PDF files in Stampe/
    DesktopOffice office(folder_, clock, shell);
    int quits = 0;
    Services services{dialogs, shell, clock, printing, office, folder_, [&quits] { ++quits; }};
    auto screens = std::make_unique<ScreenSet>(services);
    TfrmPassword& login = screens->password();
    TfrmFilmeria& main = screens->filmeria();
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));

    const bool beforeLogin =
        to.window == QLatin1String("frmPassword") || to.window == QLatin1String("frmCambiaPassword");
    if (!beforeLogin) {
        auto* password = login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        ASSERT_NE(password, nullptr);
        password->setFocus();
        QTest::keyClicks(password, QLatin1String(kPassword));
        QTest::keyClick(password, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_FALSE(login.isVisible());
    }
    QWidget* base = beforeLogin ? static_cast<QWidget*>(&login) : static_cast<QWidget*>(&main);
    Walker walker(
        seed, events, [base] { return base; },
        [base, &main] {
            if (base == &main)
                main.showMain();
            else
                base->show();
        });
    const WalkFigures figures = walker.walk(to);
    std::cout << "walk " << to.window.toStdString() << ": " << figures.events << " events in the window, "
              << figures.elsewhere << " in the windows it opened, " << figures.answered
              << " messages and windows answered or closed, " << figures.arrivals << " arrivals, "
              << figures.seconds << " s" << std::endl;
    EXPECT_GE(figures.events, events);
    EXPECT_GE(figures.arrivals, 1);

    // The program still answers: its base window is on screen and takes a key.
    EXPECT_TRUE(base->isVisible());
    QTest::keyClick(base, Qt::Key_Tab);
    QApplication::processEvents();

    const auto after = checkEveryArchive(folder_);
    for (const auto& [name, report] : after)
        ADD_FAILURE() << name << " damaged by the walk of " << to.window.toStdString() << ":\n" << report;
    screens.reset();
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Windows, ProgramWalk, ::testing::ValuesIn(destinations()),
                         [](const ::testing::TestParamInfo<Destination>& param) {
                             return param.param.window.toStdString();
                         });

} // namespace
} // namespace filmeria::walk
