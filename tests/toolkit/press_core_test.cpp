/*
 * Sends synthesised Qt events to a small widget and checks when its press core reports an
 * activation, changes its pressed state or lets an event pass. Events go through
 * QApplication::sendEvent, so they arrive by way of the widget's event override, as real input
 * would. The core answers through two callbacks that fill a list of triggers and a change counter,
 * and the tests compare these with the expected outcome. Options are fixed when the widget is
 * built, so each variant gets a fresh widget.
 */
#include "toolkit/press_core.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A 100 × 100 widget that hands its events to a press core and counts what the core does.
class Pressable : public QWidget {
public:
    // The callbacks write to triggers and changes, which are declared after press and so
    // constructed later: they may run only once construction is over.
    explicit Pressable(PressCore::Options options)
        : press(
              this, [this](PressCore::Trigger trigger) { triggers.push_back(trigger); }, [this] { ++changes; }, options)
    {
        resize(100, 100);
    }

    // An event the core takes stops here. Anything else gets the QWidget default, which ignores
    // unhandled presses and keys, and that is what the isAccepted checks rely on.
    bool event(QEvent* event) override { return press.handle(event) || QWidget::event(event); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Follows Qt's convention: buttons is the state after the event, so a release of the only
        // button leaves none, while a move names no changed button but still reports the held one.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent event(type, at, mapToGlobal(at), changed, buttons, Qt::NoModifier);
        QApplication::sendEvent(this, &event);
    }
    void click(QPointF down, QPointF up)
    {
        mouse(QEvent::MouseButtonPress, down);
        mouse(QEvent::MouseMove, up);
        mouse(QEvent::MouseButtonRelease, up);
    }
    bool key(int key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(this, &event);
        return event.isAccepted();
    }

    PressCore press;
    std::vector<PressCore::Trigger> triggers;
    int changes = 0;
};

TEST(PressCore, AClickActivatesOnAReleaseInsideOrWithinTheSlop)
{
    const struct {
        const char* name;
        // Empty lets the widget's bounds decide; a value limits the distance from the press point
        // instead. With 18, going from x = 50 to 68 still activates, while 70 is 20 away and does
        // not, though it lies inside the widget.
        std::optional<qreal> slop;
        QPointF up;
        bool activates;
    } cases[] = {
        {"inside, no slop", {}, {90, 90}, true},
        {"outside, no slop", {}, {150, 50}, false},
        {"within the slop", 18.0, {68, 50}, true},
        {"past the slop, still inside", 18.0, {70, 50}, false},
    };
    for (const auto& c : cases) {
        Pressable widget({.slop = c.slop});
        widget.click({50, 50}, c.up);
        EXPECT_EQ(widget.triggers.size(), c.activates ? 1u : 0u) << c.name;
        EXPECT_FALSE(widget.press.isPressed()) << c.name;
    }
}

TEST(PressCore, PressedFollowsThePressAndAnythingThatCancelsIt)
{
    Pressable widget({});
    // Shown first, so that hide() below is a real change from visible to hidden.
    widget.show();
    widget.mouse(QEvent::MouseButtonPress, {50, 50}, Qt::RightButton);
    EXPECT_FALSE(widget.press.isPressed());

    widget.mouse(QEvent::MouseButtonPress, {50, 50});
    EXPECT_TRUE(widget.press.isPressed());
    EXPECT_EQ(widget.changes, 1);
    widget.hide();
    EXPECT_FALSE(widget.press.isPressed());
    // The release is inside the widget, so only the press cancelled by hiding keeps it from
    // activating.
    widget.mouse(QEvent::MouseButtonRelease, {50, 50});
    EXPECT_TRUE(widget.triggers.empty());

    // Without an action a press is not the widget's: it goes on to the parent.
    widget.press.setActionable(false);
    // Built by hand because mouse() doesn't hand back the accepted flag.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    EXPECT_FALSE(press.isAccepted());
    EXPECT_FALSE(widget.press.isPressed());
    EXPECT_FALSE(widget.key(Qt::Key_Return));
    // A direct call bypasses event handling, so this shows that activate() itself respects the
    // missing action.
    widget.press.activate(PressCore::Trigger::accessible);
    EXPECT_TRUE(widget.triggers.empty());
}

TEST(PressCore, EnterAndSpaceActOncePerKeyPressNeverOnAutoRepeat)
{
    Pressable widget({});
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        EXPECT_TRUE(widget.key(key));
        // Held down, the key repeats: taken, and nothing happens.
        EXPECT_TRUE(widget.key(key, true));
        EXPECT_TRUE(widget.key(key, true));
    }
    EXPECT_FALSE(widget.key(Qt::Key_A));
    // Three keys with one plain press and two repeats each: nine events, three triggers. No key
    // release is sent, so the press alone activates.
    EXPECT_EQ(widget.triggers, std::vector<PressCore::Trigger>(3, PressCore::Trigger::key));

    Pressable toggle({.enterActivates = false});
    EXPECT_FALSE(toggle.key(Qt::Key_Return));
    EXPECT_TRUE(toggle.key(Qt::Key_Space));
    EXPECT_EQ(toggle.triggers.size(), 1u);
}

TEST(PressCore, KeysOnlyCellsAndDoubleClicksOfTheirOwn)
{
    Pressable cell({.pointer = false});
    cell.click({50, 50}, {50, 50});
    EXPECT_TRUE(cell.triggers.empty());
    EXPECT_TRUE(cell.key(Qt::Key_Space));
    cell.press.activate(PressCore::Trigger::accessible);
    EXPECT_EQ(cell.triggers, (std::vector{PressCore::Trigger::key, PressCore::Trigger::accessible}));

    // Qt sends a double click as press, release, double click, release.
    for (bool doubleClickPresses : {true, false}) {
        Pressable widget({.doubleClickPresses = doubleClickPresses});
        widget.click({50, 50}, {50, 50});
        widget.mouse(QEvent::MouseButtonDblClick, {50, 50});
        widget.mouse(QEvent::MouseButtonRelease, {50, 50});
        // The first click gives one trigger. The second release adds another only if the double
        // click counted as a press; otherwise it has no press to complete.
        EXPECT_EQ(widget.triggers.size(), doubleClickPresses ? 2u : 1u) << doubleClickPresses;
    }
}

} // namespace
} // namespace qb
