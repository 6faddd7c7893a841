#include "core/app/theme/theme_scope.h"
#include "core/utils/process_service.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "core/widgets/states/waveform_loader.h"
#include "state_test_support.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The button's clock starts on the first animation frame after the press.
constexpr std::chrono::milliseconds kFrame{16};

class HoldToConfirmTest : public ::testing::Test {
protected:
    HoldToConfirmTest()
    {
        auto* box = host.place(new QWidget);
        button = new HoldToConfirm(
            "Delete account", [this] { ++confirmations; }, box);
        button->setGeometry(0, 0, 400, 48);
        button->show();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void send(QEvent::Type type, Qt::MouseButton button_ = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(20, 20), button->mapToGlobal(QPointF(20, 20)), button_,
                          type == QEvent::MouseButtonPress ? button_ : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
    void press(Qt::MouseButton which = Qt::LeftButton) { send(QEvent::MouseButtonPress, which); }
    void release() { send(QEvent::MouseButtonRelease); }
    // Holds for `duration`, noting when each haptic came (ms since the press).
    QList<std::pair<HapticFeedback, int>> hold(std::chrono::milliseconds duration)
    {
        QList<std::pair<HapticFeedback, int>> ticks;
        press();
        for (int ms = 0; ms < duration.count();) {
            const int step = std::min<int>(16, int(duration.count()) - ms);
            host.time().advance(std::chrono::milliseconds(step));
            ms += step;
            while (ticks.size() + seen < haptics.performed.size())
                ticks.append({haptics.performed[ticks.size() + seen], ms});
        }
        seen += int(ticks.size());
        return ticks;
    }
    QAccessibleActionInterface* actions() const
    {
        return QAccessible::queryAccessibleInterface(button)->actionInterface();
    }

    TestHost host;
    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride{haptics};
    HoldToConfirm* button;
    int confirmations = 0;
    int seen = 0;
};

TEST(HoldStroke, FillsTwoThirdsEarlyThenEasesOut)
{
    EXPECT_NEAR(HoldToConfirm::_Stroke(0.2), 0.335, 1e-12);
    EXPECT_NEAR(HoldToConfirm::_Stroke(0.4), 0.67, 1e-12);
    EXPECT_NEAR(HoldToConfirm::_Stroke(0.7), 0.67 + 0.33 * 0.75, 1e-12);
    EXPECT_NEAR(HoldToConfirm::_Stroke(1), 1, 1e-12);
}

TEST_F(HoldToConfirmTest, HeldJustShortTicksFourTimesAndRunsBack)
{
    const auto ticks = hold(2900ms);
    ASSERT_EQ(ticks.size(), 4);
    const std::pair<HapticFeedback, int> expected[] = {{HapticFeedback::selectionClick, 448},
                                                       {HapticFeedback::selectionClick, 896},
                                                       {HapticFeedback::selectionClick, 1433},
                                                       {HapticFeedback::lightImpact, 2009}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ticks[i].first, expected[i].first) << i;
        EXPECT_NEAR(ticks[i].second, expected[i].second, 16) << i;
    }
    EXPECT_EQ(confirmations, 0);
    release();
    host.time().advance(200ms);
    EXPECT_EQ(button->progress(), 0);
    EXPECT_FALSE(button->ticking());
}

TEST_F(HoldToConfirmTest, HeldThreeSecondsConfirmsOnceWhateverFollows)
{
    hold(3000ms + kFrame);
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(button->confirmed());
    EXPECT_EQ(haptics.performed.size(), 5);
    EXPECT_EQ(haptics.performed.last(), HapticFeedback::mediumImpact);
    release();
    press();
    host.time().advance(3500ms);
    release();
    actions()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(haptics.performed.size(), 5);
    EXPECT_EQ(button->progress(), 1);
}

TEST_F(HoldToConfirmTest, ReleasedAtSixtyPercentAndHeldAgainRepeatsNoTick)
{
    hold(1100ms);
    EXPECT_GE(button->progress(), 0.6);
    EXPECT_EQ(haptics.performed.size(), 2);
    release();
    host.time().advance(50ms);
    EXPECT_GT(button->progress(), 0);
    const auto ticks = hold(3000ms);
    ASSERT_EQ(ticks.size(), 3);
    EXPECT_EQ(ticks[0].first, HapticFeedback::selectionClick);
    EXPECT_EQ(ticks[1].first, HapticFeedback::lightImpact);
    EXPECT_EQ(ticks[2].first, HapticFeedback::mediumImpact);
    EXPECT_EQ(confirmations, 1);
}

TEST_F(HoldToConfirmTest, BusyIgnoresPressesAndTheAccessibleAction)
{
    button->setBusy(true);
    press();
    host.time().advance(3500ms);
    EXPECT_FALSE(button->ticking());
    EXPECT_EQ(button->progress(), 0);
    actions()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(confirmations, 0);
    EXPECT_TRUE(haptics.performed.isEmpty());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(button)->state().busy);
    // Full fill and the loader in on-error.
    const ColorScheme& scheme = host.theme().theme()->colorScheme;
    const QImage image = rendered(button);
    EXPECT_TRUE(near(image.pixelColor(2 * 60, 2 * 24), scheme.error, 2));
    EXPECT_TRUE(near(image.pixelColor(2 * 340, 2 * 24), scheme.error, 2));
    auto* loader = button->findChild<WaveformLoader*>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isVisible());
    EXPECT_EQ(loader->loaderSize(), 16);
    EXPECT_GT(countPixels(image, [&](QColor c) { return near(c, scheme.onError, 8); }), 0);
}

TEST_F(HoldToConfirmTest, AccessibleActionConfirmsOnce)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "Delete account");
    actions()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(button->progress(), 1);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
    actions()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(confirmations, 1);
}

// The keyboard holds the button as the pointer does: Space or Enter held while it has focus. The key
// repeats while held; only its first press and its last release count.
TEST_F(HoldToConfirmTest, HoldingSpaceOrEnterFillsAndConfirmsAsThePointerDoes)
{
    struct Case {
        const char* name;
        int key;
        std::chrono::milliseconds held;
        bool confirms;
    };
    const Case cases[] = {
        {"Space for three seconds", Qt::Key_Space, 3000ms + kFrame, true},
        {"Enter for three seconds", Qt::Key_Return, 3000ms + kFrame, true},
        {"keypad Enter let go early", Qt::Key_Enter, 1500ms, false},
        {"another key", Qt::Key_A, 3500ms, false},
    };
    button->window()->show();
    QApplication::setActiveWindow(button->window());
    for (const Case& c : cases) {
        confirmations = 0;
        delete button;
        button = new HoldToConfirm(
            "Delete account", [this] { ++confirmations; }, host.place(new QWidget));
        button->setGeometry(0, 0, 400, 48);
        button->show();
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(button)->state().focusable) << c.name;
        focusAfterAKey(button);
        ASSERT_TRUE(button->hasFocus()) << c.name;
        EXPECT_TRUE(button->showsFocusOutline()) << c.name;
        const auto key = [&](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, c.key, Qt::NoModifier, QString(), autoRepeat);
            QCoreApplication::sendEvent(button, &event);
        };
        key(QEvent::KeyPress, false);
        for (std::chrono::milliseconds at{0}; at < c.held; at += kFrame) {
            host.time().advance(kFrame);
            key(QEvent::KeyRelease, true);
            key(QEvent::KeyPress, true);
        }
        EXPECT_EQ(confirmations, c.confirms ? 1 : 0) << c.name;
        if (c.key != Qt::Key_A && !c.confirms) {
            EXPECT_GT(button->progress(), 0.5) << c.name;
        }
        key(QEvent::KeyRelease, false);
        host.time().advance(300ms);
        EXPECT_EQ(button->progress(), c.confirms ? 1 : 0) << c.name;
        EXPECT_EQ(confirmations, c.confirms ? 1 : 0) << c.name;
    }

    // Focus leaving while the key is down lets go: its release never comes here.
    delete button;
    button = new HoldToConfirm(
        "Delete account", [this] { ++confirmations; }, host.place(new QWidget));
    button->show();
    button->setFocus(Qt::TabFocusReason);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &space);
    host.time().advance(1000ms);
    button->clearFocus();
    host.time().advance(300ms);
    EXPECT_EQ(button->progress(), 0);
    EXPECT_FALSE(button->ticking());
}

TEST_F(HoldToConfirmTest, SecondaryButtonStartsTheHold)
{
    press(Qt::RightButton);
    host.time().advance(500ms);
    EXPECT_GT(button->progress(), 0.25);
}

TEST_F(HoldToConfirmTest, HalfFillAndSplitLabelStartFromTheLeadingEdge)
{
    const ColorScheme& scheme = host.theme().theme()->colorScheme;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        button->setLayoutDirection(direction);
        hold(896ms);
        EXPECT_NEAR(button->progress(), 0.5, 0.01);
        const QImage image = rendered(button);
        const bool ltr = direction == Qt::LeftToRight;
        const int filled = ltr ? 100 : 300;
        const int empty = ltr ? 300 : 100;
        EXPECT_TRUE(near(image.pixelColor(2 * filled, 2 * 4), scheme.error, 2)) << direction;
        EXPECT_FALSE(near(image.pixelColor(2 * empty, 2 * 4), scheme.error, 60)) << direction;
        // The label's on-error part lies over the fill only.
        const auto onError = [&](int from, int to) {
            return countPixels(image.copy(2 * from, 0, 2 * (to - from), image.height()),
                               [&](QColor c) { return near(c, scheme.onError, 8); });
        };
        EXPECT_GT(onError(ltr ? 0 : 200, ltr ? 200 : 400), 0) << direction;
        EXPECT_EQ(onError(ltr ? 200 : 0, ltr ? 400 : 200), 0) << direction;
        // Its red part lies beyond it.
        EXPECT_GT(countPixels(image.copy(2 * (ltr ? 200 : 0), 2 * 12, 2 * 200, 2 * 24),
                              [&](QColor c) { return near(c, scheme.error, 8); }),
                  0)
            << direction;
        release();
        host.time().advance(200ms);
    }
}

} // namespace
} // namespace qb
