/*
 * Builds the main window's fixed panel of picture labels and wires each one, or each
 * picture-and-title pair, to an action through PictureButtons. Films, customers and rentals open
 * as work screens that hide this window, while returns, statistics, export, backup, help and
 * information open as modal dialogs. Each Alt shortcut calls the same action object as the click,
 * through runGuarded. The window restarts its four animations on every show, keeps a notice line
 * placed under its panel, and quits the program when closed.
 */
#include "app/Filmeria.h"

#include "app/maker.h"
#include "app/maker_links.h"
#include "platform/services.h"
#include "screenkit/HelpForm.h"
#include "screenkit/controls.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/screen_style.h"

#include "app/Copia.h"
#include "app/Info.h"
#include "app/Splash.h"
#include "app/closing_copy.h"
#include "customers/Clienti.h"
#include "films/ExpContatti.h"
#include "films/Films.h"
#include "rentals/Noleggi.h"
#include "returns/Rientri.h"
#include "screenkit/action_guard.h"
#include "statistics/Statistiche.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMovie>
#include <QShortcut>

namespace filmeria {
namespace {

// Makes a plain coloured frame. The silver frame sits 4 px right of and below the white one and is
// created first, so it is stacked beneath it and shows as its shadow.
QFrame* shape(QWidget* parent, const char* name, const QColor& colour, QRect geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    style::setBackground(frame, colour);
    frame->setGeometry(geometry);
    return frame;
}

} // namespace

TfrmFilmeria::TfrmFilmeria(Services& services, MainWindowScreens screens)
    : WorkWindow(QStringLiteral(" Filmeria Pro"), QStringLiteral(":/pictures/tile72.png"), QSize(779, 536))
    , services_(services)
    , screens_(std::move(screens)) {
    setObjectName("frmFilmeria");
    setFont(style::tahoma(8));
    // Every panel control is a child of the container supplied by WorkWindow, not of the window
    // itself.
    QWidget* c = grpContainer;

    imgLogo = makePicture(c, "imgLogo", ":/pictures/logo.png", {8, 8, 687, 309});
    shpOmbra = shape(c, "shpOmbra", style::kSilver, {711, 12, 60, 305});
    shpControlli = shape(c, "shpControlli", style::kWhite, {707, 8, 60, 305});
    shpControlli->setFrameShape(QFrame::Box);
    imgGuida = makePicture(c, "imgGuida", ":/pictures/icon_guida.png", {721, 18, 32, 32}, " Guida ");
    imgInfo =
        makePicture(c, "imgInfo", ":/pictures/icon_info.png", {721, 66, 32, 32}, " Informazioni su... ");
    imgCopyright =
        makePicture(c, "imgCopyright", ":/pictures/icon_copyright.png", {721, 114, 32, 32}, " Copyright ");
    // Created without a picture; reloadAnimations gives it an animation on each show.
    imgShortFilm01 = makePicture(c, "imgShortFilm01", {}, {726, 164, 21, 23}, "Invia e-mail all'autore ");
    imgCopia = makePicture(c, "imgCopia", ":/pictures/cmd_salva.png", {721, 206, 32, 32},
                           " Copia di sicurezza degli archivi (Alt+B) ");
    imgEsci = makePicture(c, "imgEsci", ":/pictures/icon_esci.png", {721, 260, 32, 32}, " Esci ");

    // Six big buttons across the window, as wide as the logo and its strip of controls.
    const int columnWidth = 122;
    // One row per big button, holding the picture label's name, the title label's name, their two
    // pictures and the shared tooltip.
    const struct {
        const char* image;
        const char* title;
        const char* picture;
        const char* titlePicture;
        const char* hint;
    } big[] = {{"imgFilm", "titFilm", ":/pictures/button_film.png", ":/pictures/title_film.png",
                " Archivio film (Alt+F) "},
               {"imgClienti", "titClienti", ":/pictures/button_clienti.png", ":/pictures/title_clienti.png",
                " Archivio clienti (Alt+C) "},
               {"imgNoleggi", "titNoleggi", ":/pictures/button_noleggi.png", ":/pictures/title_noleggi.png",
                " Gestione noleggi (Alt+N) "},
               {"imgRientri", "titRientri", ":/pictures/button_rientri.png", ":/pictures/title_rientri.png",
                " Film in noleggio e rientri (Alt+R) "},
               {"imgStatistiche", "titStatistiche", ":/pictures/button_statistiche.png",
                ":/pictures/title_statistiche.png", " Statistiche: incassi, film e clienti (Alt+S) "},
               {"imgEsporta", "imgExcel", ":/pictures/button_esporta.png", ":/pictures/title_esporta.png",
                " Esporta l'archivio film (Alt+E) "}};
    QLabel* images[6];
    QLabel* titles[6];
    for (int i = 0; i < 6; ++i) {
        // Columns are 127 px apart: column 0 starts at x 10 and column 5 at x 645, ending at 767,
        // the right edge of the control strip.
        const int x = 10 + i * (columnWidth + 5);
        images[i] = makePicture(c, big[i].image, QLatin1String(big[i].picture), {x, 332, columnWidth, 100},
                                QString::fromUtf8(big[i].hint));
        titles[i] = makePicture(c, big[i].title, QLatin1String(big[i].titlePicture),
                                {x, 436, columnWidth, 30}, QString::fromUtf8(big[i].hint));
    }
    // The named members take the array entries by position, so the order of the rows in big fixes
    // which member is which.
    imgFilm = images[0];
    titFilm = titles[0];
    imgClienti = images[1];
    titClienti = titles[1];
    imgNoleggi = images[2];
    titNoleggi = titles[2];
    imgRientri = images[3];
    titRientri = titles[3];
    imgStatistiche = images[4];
    titStatistiche = titles[4];
    imgEsporta = images[5];
    imgExcel = titles[5];

    const QString siteHint = QStringLiteral(" Visita il sito Internet dell'autore ");
    imgLongFilm01 = makePicture(c, "imgLongFilm01", {}, {8, 486, 494, 11}, siteHint);
    imgLongFilm02 = makePicture(c, "imgLongFilm02", {}, {8, 504, 494, 11}, siteHint);
    imgShortFilm02 = makePicture(c, "imgShortFilm02", {}, {516, 495, 15, 15}, siteHint);
    lblCopyright = new QLabel(maker::kCopyright, c);
    lblCopyright->setObjectName("lblCopyright");
    lblCopyright->setFont(style::verdana(8));
    style::setTextColour(lblCopyright, style::kGrey);
    lblCopyright->setToolTip(siteHint);
    lblCopyright->setCursor(Qt::PointingHandCursor);
    lblCopyright->setGeometry(538, 494, 236, 18);

    // The notice belongs to the window, not the container, and stays hidden until setNotice is
    // given some text.
    lblAvviso = new QLabel(this);
    lblAvviso->setObjectName("lblAvviso");
    lblAvviso->setFont(style::verdana(9, true));
    lblAvviso->setWordWrap(true);
    lblAvviso->setStyleSheet(QStringLiteral("QLabel { background-color: #FFF4C2; color: #7A0000; "
                                            "border: 1px solid #7A0000; padding: 4px; }"));
    lblAvviso->hide();

    // The main window has no status panel and no hover colours: every picture is image-only.
    buttons_ = new PictureButtons(this, services_.dialogs, nullptr, style::kBlack);
    // Gives every widget in a group the same action, so a big button's picture and its title both
    // open it.
    const auto bind = [this](std::initializer_list<QWidget*> parts, const std::function<void()>& action) {
        for (QWidget* part : parts)
            buttons_->add(part, nullptr, {}, action);
    };
    // Each action is built once and shared by the click bindings and the Alt shortcuts, so the two
    // paths cannot drift apart.
    const std::function<void()> openFilms = [this] { openWorkScreen(*screens_.films); };
    const std::function<void()> openCustomers = [this] { openWorkScreen(*screens_.clienti); };
    // The rental screen prepares its year choice before it is shown.
    const std::function<void()> openRentals = [this] {
        screens_.noleggi->prepareYearChoice();
        openWorkScreen(*screens_.noleggi);
    };
    const std::function<void()> openReturns = [this] { openReturnsDesk(); };
    const std::function<void()> openStats = [this] { openStatistics(); };
    const std::function<void()> openExport = [this] { exportFilms(); };
    bind({imgFilm, titFilm}, openFilms);
    bind({imgClienti, titClienti}, openCustomers);
    bind({imgNoleggi, titNoleggi}, openRentals);
    bind({imgRientri, titRientri}, openReturns);
    bind({imgStatistiche, titStatistiche}, openStats);
    bind({imgEsporta, imgExcel}, openExport);
    bind({imgGuida}, [this] { screens_.help->showTopic(HelpTopicId::MainWindow); });
    bind({imgInfo}, [this] { services_.dialogs.exec(*screens_.info); });
    bind({imgCopyright}, [this] { services_.dialogs.exec(*screens_.splash); });
    bind({imgShortFilm01}, [this] { writeToMaker(services_, this); });
    bind({imgLongFilm01, imgLongFilm02, imgShortFilm02, lblCopyright}, [this] { visitMakerSite(services_); });
    bind({imgEsci}, [this] { services_.quit(); });
    // A new backup dialog is made for each opening and destroyed when exec returns; its destructor
    // cancels a copy that is still running.
    const std::function<void()> openCopy = [this] {
        TfrmCopia copy(services_, shippedCompanions());
        services_.dialogs.exec(copy);
    };
    bind({imgCopia}, openCopy);

    // The keyboard: Tab and the arrows go from button to button, Enter opens; Alt and the
    // initial open a big button from anywhere in the window.
    buttons_->takeKeyboard({imgFilm, imgClienti, imgNoleggi, imgRientri, imgStatistiche, imgEsporta, imgGuida,
                            imgInfo, imgCopyright, imgCopia, imgEsci});
    // Alt plus the initial opens each big button, Alt+B opens the backup and Alt+G opens the help.
    const std::pair<Qt::Key, std::function<void()>> altKeys[] = {
        {Qt::Key_F, openFilms},   {Qt::Key_C, openCustomers},
        {Qt::Key_N, openRentals}, {Qt::Key_R, openReturns},
        {Qt::Key_S, openStats},   {Qt::Key_E, openExport},
        {Qt::Key_B, openCopy},    {Qt::Key_G, [this] { screens_.help->showTopic(HelpTopicId::MainWindow); }}};
    for (const auto& altKey : altKeys) {
        // Each shortcut belongs to the window and runs its action through runGuarded, as the
        // clicks do through PictureButtons.
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | altKey.first), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, action = altKey.second] { runGuarded(services_.dialogs, this, action); });
    }
}

// Goes on only when the desk was accepted and a film was chosen; the rental screen is shown first
// and then opens that film.
void TfrmFilmeria::openReturnsDesk() {
    TfrmRientri desk(services_);
    if (services_.dialogs.exec(desk) != QDialog::Accepted || !desk.chosen())
        return;
    // The chosen film's slip, on the slip screen, as if opened from there.
    openWorkScreen(*screens_.noleggi);
    screens_.noleggi->openChosenFilm(*desk.chosen());
}

void TfrmFilmeria::openStatistics() {
    TfrmStatistiche statistics(services_);
    services_.dialogs.exec(statistics);
}

// Moves focus to the films button when nothing has focus or the focused widget is hidden, so the
// keyboard always has a starting point.
void TfrmFilmeria::showMain() {
    show();
    raise();
    activateWindow();
    if (!focusWidget() || !focusWidget()->isVisible())
        imgFilm->setFocus(Qt::TabFocusReason);
}

// Shows the work screen before hiding this one.
void TfrmFilmeria::openWorkScreen(QWidget& screen) {
    screen.show();
    hide();
}

// The film store is reopened before each export and kept in store_ until the next one.
void TfrmFilmeria::exportFilms() {
    try {
        store_.reopenWith(services_.folder.toStdString(), FirstFilmQuery());
        services_.dialogs.exec(*screens_.expContatti);
    } catch (const std::exception&) {
        // The main window's rule: a film store that cannot be opened leaves the export unopened,
        // without a message.
    }
}

void TfrmFilmeria::reloadAnimations() {
    const std::pair<QLabel*, const char*> animations[] = {{imgLongFilm01, ":/animations/RESNAME1.gif"},
                                                          {imgLongFilm02, ":/animations/RESNAME2.gif"},
                                                          {imgShortFilm01, ":/animations/RESNAME3.gif"},
                                                          {imgShortFilm02, ":/animations/RESNAME4.gif"}};
    for (const auto& [label, resource] : animations) {
        // The label drops the old movie before it is deleted and then takes a new one parented to
        // it, so repeated shows restart each animation without piling up movies.
        QMovie* old = label->movie();
        label->clear();
        delete old;
        auto* movie = new QMovie(QLatin1String(resource), "gif", label);
        label->setMovie(movie);
        movie->start();
    }
}

// The animations are rebuilt on every show, including after returning from a work screen.
void TfrmFilmeria::showEvent(QShowEvent* event) {
    WorkWindow::showEvent(event);
    reloadAnimations();
}

// Shows the notice only when there is text, and places it 6 px below the container, as wide as the
// container and 44 px high.
void TfrmFilmeria::setNotice(const QString& text) {
    lblAvviso->setText(text);
    lblAvviso->setVisible(!text.isEmpty());
    lblAvviso->setGeometry(grpContainer->x(), grpContainer->geometry().bottom() + 6, grpContainer->width(),
                           44);
}

// Places the notice again after a resize, with the same rule as setNotice, so it stays under the
// panel.
void TfrmFilmeria::resizeEvent(QResizeEvent* event) {
    WorkWindow::resizeEvent(event);
    lblAvviso->setGeometry(grpContainer->x(), grpContainer->geometry().bottom() + 6, grpContainer->width(),
                           44);
}

// Closing the main window is always accepted and ends the program through the services.
void TfrmFilmeria::closeEvent(QCloseEvent* event) {
    event->accept();
    services_.quit();
}

} // namespace filmeria
