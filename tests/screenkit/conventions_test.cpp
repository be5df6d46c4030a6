/*
 * Tests the conventions that work screens share. These cover where a container is centred, how
 * stored line breaks are shown, how fields limited to Windows-1252 replace the letters it lacks,
 * and how escaped errors are reported. They also cover how picture buttons answer the mouse, how
 * focused fields are highlighted, and how the help window shows topics and opens its PDF guide.
 * Widgets are driven by simulated mouse and keyboard events, and results are read back through
 * FakeDialogs and the fake shell rather than real dialogs or programs.
 */
#include "screen_fixture.h"

#include "platform/qt_text.h"
#include "screenkit/HelpForm.h"
#include "screenkit/action_guard.h"
#include "screenkit/field_highlight.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/screen_style.h"
#include "screenkit/work_window.h"

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

namespace filmeria::testing {
namespace {

// The colours the Parts name: navy, red, yellow, white and money green.
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kMoneyGreen(192, 220, 192);

// The places the Part's rule gives (window width div 2 - container width div 2 - 4, height
// div 2 - container height div 2 - 18), worked out by hand.
TEST(ContainerCentring, PlacesTheContainerWhereTheRuleSays) {
    // Worked example for the second case: 1024/2 - 779/2 - 4 = 512 - 389 - 4 = 119, and 768/2 -
    // 536/2 - 18 = 384 - 268 - 18 = 98. The last case shows that a window smaller than the
    // container gives a negative origin, which is not clamped to zero.
    const struct {
        QSize window;
        QSize container;
        QPoint origin;
    } cases[] = {
        {{800, 582}, {779, 536}, {7, 5}},
        {{1024, 768}, {779, 536}, {119, 98}},
        {{1921, 1081}, {779, 537}, {567, 254}}, // halves round toward zero
        {{700, 400}, {779, 536}, {-43, -86}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredContainerOrigin(c.window, c.container), c.origin) << c.window.width();
}

TEST(DisplayText, LineBreakSequencesShowAsCleanBreaks) {
    // The four characters between the sentences collapse to two newlines, so the text shows
    // exactly one blank line between them.
    EXPECT_EQ(displayText(QStringLiteral("Attenzione.\n\r\n\rAccertarsi.")),
              QStringLiteral("Attenzione.\n\nAccertarsi."));
}

TEST(Cp1252Fields, LettersWindows1252CannotHoldBecomeTheirClosestAndTheStatusPanelSaysSo) {
    QWidget window;
    auto* status = new QLabel(&window);
    status->setObjectName("panInfo");
    auto* field = new QLineEdit(&window);
    // The field is filtered after creation, and the status label is found by its object name
    // panInfo, since the test reads the warning from it.
    acceptOnlyCp1252(field);
    typeText(field, QString::fromUtf8("Wiśniewski Łukasz"));
    EXPECT_EQ(field->text(), QStringLiteral("Wisniewski Lukasz"));
    EXPECT_TRUE(status->text().contains(QStringLiteral("sostituite con la più simile")));
    field->clear();
    // Inserted in one piece, each letter is still mapped on its own. 中 has no near letter and
    // becomes ?, while € and the dash are kept because Windows-1252 holds them. The ligature
    // becomes the two letters fi, which lengthens the text.
    field->insert(QString::fromUtf8("ul. Floriańska 7, Győr – €uro 中 città ﬁne")); // pasted at once
    EXPECT_EQ(field->text(), QString::fromUtf8("ul. Florianska 7, Gyor – €uro ? città fine"));
    // The cursor must end after the replaced text even though substitution changed its length.
    EXPECT_EQ(field->cursorPosition(), field->text().size());

    auto* memo = new QPlainTextEdit(&window);
    acceptOnlyCp1252(memo);
    memo->insertPlainText(QString::fromUtf8("Čapek, Đurđević\nşi 😀"));
    // The memo is read only after pending events have run, so its replacement may happen after the
    // insertion itself.
    QApplication::processEvents();
    // The emoji is two UTF-16 units yet becomes a single ?.
    EXPECT_EQ(memoText(memo), QString::fromUtf8("Capek, Durdevic\nsi ?"));
    // Pasted, by the keyboard or the middle button, as typed.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(" Łukasz"));
    // A Ctrl+V paste goes through the same replacement as typing.
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(memoText(memo), QString::fromUtf8("Capek, Durdevic\nsi ? Lukasz"));

    // In Windows-1252, 0x80 is €, 0xE0 is à, and the unassigned 0x81 is kept as U+0081.
    EXPECT_EQ(fromCp1252("\x80\xE0\x81"), QString::fromUtf8("€à\u0081"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("€à中Ő")), "\x80\xE0?O");
}

TEST(ActionGuard, EscapedErrorsReachTheDefaultReportWithItsFullStopRule) {
    FakeDialogs dialogs;
    runGuarded(dialogs, nullptr, [] { throw std::runtime_error("Impossibile aprire il file"); });
    runGuarded(dialogs, nullptr, [] { throw std::runtime_error("Operazione non riuscita!"); });
    runGuarded(dialogs, nullptr, [] { throw SilentAbort(); });
    runGuarded(dialogs, nullptr, [] {});
    // Only the two runtime errors produce a report: SilentAbort and the action that throws nothing
    // show no message. A full stop is added only when the text does not already end in punctuation
    // such as !.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, ShownMessage::ErrorReport);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Impossibile aprire il file."));
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("Operazione non riuscita!"));
}

// A screen of two picture buttons over a background group, as every work screen has.
class PictureButtonScreen : public ::testing::Test {
protected:
    // Each button is an image with its caption label below it. Both sit inside a group box that
    // also acts as the reset area, while the status label lies outside it.
    PictureButtonScreen() {
        window.resize(400, 300);
        area = new QGroupBox(&window);
        area->setGeometry(0, 0, 400, 260);
        status = new QLabel(&window);
        status->setGeometry(0, 270, 400, 20);
        imgNuovo = new QLabel(area);
        imgNuovo->setGeometry(10, 10, 32, 32);
        lblNuovo = new QLabel(QStringLiteral("Nuovo"), area);
        lblNuovo->setGeometry(10, 44, 60, 16);
        imgSalva = new QLabel(area);
        imgSalva->setGeometry(80, 10, 32, 32);
        lblSalva = new QLabel(QStringLiteral("Salva"), area);
        lblSalva->setGeometry(80, 44, 60, 16);
        // Navy is the colour the captions rest in, and the status label receives each button's
        // text on hover.
        buttons = new PictureButtons(&window, dialogs, status, kNavy);
        buttons->add(imgNuovo, lblNuovo, QStringLiteral(" Nuovo."), [this] { ++nuovo; });
        buttons->add(imgSalva, lblSalva, QStringLiteral(" Salva."),
                     [] { throw std::runtime_error("guasto"); });
        // Moving the pointer over the group box itself, away from every button, returns all
        // captions to navy and clears the status.
        buttons->addResetArea(area);
        window.show();
    }

    QWidget window;
    FakeDialogs dialogs;
    QGroupBox* area;
    QLabel* status;
    QLabel *imgNuovo, *lblNuovo, *imgSalva, *lblSalva;
    PictureButtons* buttons;
    int nuovo = 0;
};

TEST_F(PictureButtonScreen, AnyMouseButtonReleasedOverImageOrLabelActs) {
    releaseOn(imgNuovo, Qt::LeftButton);
    releaseOn(lblNuovo, Qt::RightButton);
    releaseOn(imgNuovo, Qt::MiddleButton);
    EXPECT_EQ(nuovo, 3);
    // The point (200, 200), taken in the image's own coordinates, lies outside the 32x32 image, so
    // the release is not counted.
    QTest::mouseRelease(imgNuovo, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200)); // released elsewhere
    EXPECT_EQ(nuovo, 3);
    releaseOn(imgSalva);
    // The throwing action is caught and reported with the full-stop rule, so "guasto" is shown as
    // "guasto.".
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("guasto."));
}

TEST_F(PictureButtonScreen, OneLabelRedAtATimeAndTheBackgroundResetsThem) {
    EXPECT_EQ(style::textColour(lblNuovo), kNavy);
    // Resting captions are navy and underlined, like links.
    EXPECT_EQ(lblNuovo->font().underline(), true);
    hoverOver(imgNuovo);
    EXPECT_EQ(style::textColour(lblNuovo), kRed);
    EXPECT_EQ(status->text(), QStringLiteral(" Nuovo."));
    // Moving straight from one button to another must leave no earlier caption red.
    hoverOver(lblSalva); // straight onto the next button: only that one is red
    EXPECT_EQ(style::textColour(lblNuovo), kNavy);
    EXPECT_EQ(style::textColour(lblSalva), kRed);
    EXPECT_EQ(status->text(), QStringLiteral(" Salva."));
    // The centre of imgNuovo, (26, 26) in area coordinates, is inside a button, so the area does
    // not reset, and Salva stays red until a button is entered.
    moveOver(area, imgNuovo->geometry().center()); // still over a button: nothing resets
    EXPECT_EQ(style::textColour(lblSalva), kRed);
    // (300, 200) is clear of both buttons, so everything resets.
    moveOver(area, QPoint(300, 200));
    EXPECT_EQ(style::textColour(lblNuovo), kNavy);
    EXPECT_EQ(style::textColour(lblSalva), kNavy);
    EXPECT_TRUE(status->text().isEmpty());
}

class Conventions : public ScreenTest {};

TEST_F(Conventions, FocusedFieldTurnsYellowAndReturnsToItsRestingColour) {
    auto& window = make<QWidget>();
    auto* field = new QLineEdit(&window);
    highlightOnFocus(field, kWhite);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    showActive(&window);
    // Registering a field after the window is shown must still work, and each field keeps its own
    // resting colour.
    highlightOnFocus(other, kMoneyGreen);
    other->show();
    EXPECT_EQ(fieldColour(other), kMoneyGreen);
    field->setFocus();
    EXPECT_EQ(fieldColour(field), kYellow);
    other->setFocus();
    EXPECT_EQ(fieldColour(field), kWhite);
    EXPECT_EQ(fieldColour(other), kYellow);
    field->setFocus();
    EXPECT_EQ(fieldColour(other), kMoneyGreen);
}

TEST_F(Conventions, HelpWindowShowsEachTopicWithItsTitleAndParagraphs) {
    auto& help = make<TfrmHelpForm>(fakes.services);
    // The help window has a fixed size.
    EXPECT_EQ(help.size(), QSize(561, 459));
    const HelpTopicId all[] = {HelpTopicId::MainWindow, HelpTopicId::Films,     HelpTopicId::Clienti,
                               HelpTopicId::Noleggi,    HelpTopicId::Imminenti, HelpTopicId::ExpNoleggi,
                               HelpTopicId::ExpContatti};
    const int paragraphs[] = {7, 9, 8, 14, 3, 3, 5};
    // The titles as the program's documentation gives them.
    const char* const titles[] = {"Uno sguardo a Filmeria Pro ©",       "Gestione archivio film",
                                  "Gestione archivio clienti",          "Gestione archivio noleggi",
                                  "Esportazione dell'archivio clienti", "Esportazione dell'archivio noleggi",
                                  "Esportazione archivio film"};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        QString shownTitle;
        QString shownMemo;
        // showTopic opens the dialog modally, so the hook reads the title panel and the memo while
        // the dialog is up.
        fakes.dialogs.onModal = [&](QDialog& d) {
            shownTitle = child<QLabel>(d, "panTitle")->text();
            shownMemo = child<QPlainTextEdit>(d, "memTopic")->toPlainText();
        };
        help.showTopic(all[i]);
        const HelpTopic& topic = helpTopic(all[i]);
        EXPECT_EQ(shownTitle, QString::fromUtf8(titles[i]));
        EXPECT_EQ(static_cast<int>(topic.paragraphs.size()), paragraphs[i]) << topic.title;
        // Paragraphs are joined by a blank CRLF line, so n paragraphs have n - 1 separators.
        EXPECT_EQ(help.topicText().count(QStringLiteral("\r\n\r\n")), paragraphs[i] - 1);
        // The memo shows the topic's CRLF line ends as plain newlines.
        EXPECT_EQ(shownMemo, QString(help.topicText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    EXPECT_TRUE(child<QPlainTextEdit>(help, "memTopic")->isReadOnly());
}

TEST_F(Conventions, HelpPdfLinkOpensTheGuideBesideTheProgramAndSaysWhenNothingOpenedIt) {
    auto& help = make<TfrmHelpForm>(fakes.services);
    help.show();
    auto* link = child<QLabel>(help, "lblPDF");
    hoverOver(child<QLabel>(help, "imgPDF"));
    EXPECT_EQ(style::textColour(link), kRed);
    // Point (5, 300) lies away from the link, so its caption returns to white.
    moveOver(&help, QPoint(5, 300));
    EXPECT_EQ(style::textColour(link), kWhite);
    fakes.shell.succeeds = false;
    // Any mouse button opens the guide. With the file absent, the message names the full path and
    // says the file does not exist, and no busy cursor is left behind.
    releaseOn(link, Qt::RightButton);
    EXPECT_EQ(fakes.shell.opened, QStringList{path("Guida.pdf")});
    EXPECT_EQ(fakes.shell.verbs.back(), ShellVerb::Default);
    EXPECT_EQ(fakes.dialogs.lastText(), QString::fromUtf8("Impossibile aprire la guida:\r\n") +
                                            path("Guida.pdf") +
                                            QString::fromUtf8("\r\n\r\nIl file non esiste."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Once the file exists, a shell failure is blamed on a missing PDF viewer instead.
    QFile(path("Guida.pdf")).open(QIODevice::WriteOnly);
    releaseOn(link);
    EXPECT_TRUE(fakes.dialogs.lastText().endsWith(
        QString::fromUtf8("Nessun programma del sistema ha aperto il file: accertarsi che un programma per "
                          "visualizzare i file PDF "
                          "sia installato sul proprio computer.")));
    fakes.shell.succeeds = true;
    const auto told = fakes.dialogs.shown.size();
    releaseOn(link);
    // A successful open adds no message.
    EXPECT_EQ(fakes.dialogs.shown.size(), told);
}

} // namespace
} // namespace filmeria::testing
