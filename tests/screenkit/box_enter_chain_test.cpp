// Enter chains through editable boxes, whatever their completion: typed in, completed inline,
// chosen from the completions or from the box's own list, Enter moves on at once. The boxes of
// the program's cards are reached by Tab, by Enter from the field before and by a click.
#include "shell_fixture.h"

#include "customers/Clienti.h"
#include "films/Films.h"
#include "screenkit/combo_field.h"
#include "screenkit/enter_keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace filmeria::testing {
namespace {

class BoxEnterChain : public ShellTest {
protected:
    // Gives `box` the focus as the clerk would: Tab from the field before, Enter from it, a click.
    enum class Arrival { Tab, Enter, Click };
    static void arriveAt(QWidget* before, QComboBox* box, Arrival arrival) {
        focusByKeyboard(before);
        ASSERT_TRUE(before->hasFocus());
        switch (arrival) {
        case Arrival::Tab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Arrival::Enter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Arrival::Click:
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus()) << static_cast<int>(arrival);
    }

    // Types `typed` into the focused box, then Enter: the box keeps `kept` and `next` has the focus.
    static void typeAndMoveOn(QComboBox* box, const QString& typed, const QString& kept, QWidget* next) {
        box->lineEdit()->clear();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(box->currentText(), kept) << box->objectName().toStdString();
        EXPECT_TRUE(next->hasFocus())
            << box->objectName().toStdString() << " then "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : std::string("nothing"));
    }

    // Opens the box's own list with Alt+Down, moves down one line and chooses it with Enter.
    static void chooseFromItsList(QComboBox* box, QWidget* next) {
        focusByKeyboard(box);
        box->setCurrentIndex(0);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(box->currentIndex(), 1);
        // The offscreen platform may leave no window active once the list has closed: the field
        // the window will give its focus to is the one that counts.
        EXPECT_EQ(box->window()->focusWidget(), next) << box->objectName().toStdString();
    }
};

TEST_F(BoxEnterChain, EveryCompletionOfABoxMovesOnWithOneEnter) {
    const struct {
        const char* name;
        std::optional<QCompleter::CompletionMode> mode; // none: the box has no completer
    } cases[] = {{"inline", QCompleter::InlineCompletion},
                 {"popup", QCompleter::PopupCompletion},
                 {"unfiltered", QCompleter::UnfilteredPopupCompletion},
                 {"none", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& window = make<QWidget>();
        auto* before = new QLineEdit(&window);
        auto* box = new ComboField(&window, window.font());
        makeEditable(box);
        box->addItems({QStringLiteral("Commedia"), QStringLiteral("Drammatico"), QStringLiteral("Giallo")});
        if (c.mode)
            box->completer()->setCompletionMode(*c.mode);
        else
            box->setCompleter(nullptr);
        auto* after = new QLineEdit(&window);
        box->move(0, 30);
        after->move(0, 60);
        chainOnEnter({before, box, after});
        showActive(&window);
        for (const auto arrival : {Arrival::Tab, Arrival::Enter, Arrival::Click}) {
            arriveAt(before, box, arrival);
            typeAndMoveOn(box, QStringLiteral("Western"), QStringLiteral("Western"), after);
        }
        arriveAt(before, box, Arrival::Enter);
        // Inline completion fills in the rest of the line; the others keep what was typed.
        typeAndMoveOn(
            box, QStringLiteral("Gia"),
            c.mode == QCompleter::InlineCompletion ? QStringLiteral("Giallo") : QStringLiteral("Gia"), after);
        chooseFromItsList(box, after);
        window.hide();
    }
}

// The boxes of the cards that stopped the program when the focus entered them.
TEST_F(BoxEnterChain, TheCardsBoxesTakeTheFocusAndMoveOn) {
    TfrmFilms& films = screens().films();
    showActive(&films);
    auto* genre = child<QComboBox>(films, "txtGenere");
    auto* medium = child<QComboBox>(films, "txtSupporto");
    for (const auto arrival : {Arrival::Tab, Arrival::Enter, Arrival::Click}) {
        arriveAt(child<QLineEdit>(films, "txtAnno"), genre, arrival);
        typeAndMoveOn(genre, QStringLiteral("Dramm"), QStringLiteral("Drammatico"),
                      child<QLineEdit>(films, "txtDurata"));
        arriveAt(child<QLineEdit>(films, "txtPrezzo"), medium, arrival);
        typeAndMoveOn(medium, QStringLiteral("Videoc"), QStringLiteral("Videocassetta"),
                      child<QComboBox>(films, "txtDisponibile"));
    }
    chooseFromItsList(genre, child<QLineEdit>(films, "txtDurata"));
    films.hide();

    TfrmClienti& customers = screens().clienti();
    showActive(&customers);
    auto* province = child<QComboBox>(customers, "txtProv");
    for (const auto arrival : {Arrival::Tab, Arrival::Enter, Arrival::Click}) {
        arriveAt(child<QLineEdit>(customers, "txtCitta"), province, arrival);
        typeAndMoveOn(province, QStringLiteral("MI"), QStringLiteral("MI"),
                      child<QLineEdit>(customers, "txtDataNasc"));
    }
    chooseFromItsList(province, child<QLineEdit>(customers, "txtDataNasc"));
    customers.hide();
}

} // namespace
} // namespace filmeria::testing
