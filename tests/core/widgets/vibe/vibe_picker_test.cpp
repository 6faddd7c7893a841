/*
 * Drives a six-slot vibe picker under a test host whose clock the tests advance by hand, and
 * checks what it reports to its owner and what its header, accessibility nodes, haptics and
 * painting show. A test first calls make, then sends mouse, key or accessibility input to the
 * selector inside the picker. Reported choices collect in changes, while the picker's own
 * selection moves only if the owner answers with setSelected. That split lets a test tell a
 * request from a committed choice.
 */
#include "core/app/l10n/app_localizations_scope.h"
#include "core/utils/process_service.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/vibe/vibe_body.h"
#include "core/widgets/vibe/vibe_inks.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "core/widgets/vibe/vibe_track.h"
#include "core/widgets/vibe/vibe_word.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace qb {
namespace {

using namespace std::chrono_literals;

// A 480 px picker (80 px slots) under the test host, with what it told its owner. The owner keeps the
// picker's `selected` unless a test says otherwise.
class VibePickerTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the picker goes while the host, its stage and the
    // haptics override still exist. A test that has already deleted its picker leaves null here,
    // and deleting null does nothing. Pending deleteLater calls are then carried out by hand, as
    // no event loop runs between tests.
    void TearDown() override
    {
        delete picker;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Does not delete an earlier picker, so a test that calls it twice must first clear the old
    // one with std::exchange. The callback reads the picker member when it is called, not when it
    // is made, and so acts on the current picker.
    VibePicker* make(std::optional<Vibe> selected, bool ownerFollows = false)
    {
        picker = new VibePicker(selected, [this, ownerFollows](std::optional<Vibe> vibe) {
            changes.push_back(vibe);
            if (ownerFollows)
                picker->setSelected(vibe);
        });
        picker->setParent(stage);
        picker->setGeometry(0, 0, 480, picker->sizeHint().height());
        picker->show();
        host.time().flush();
        return picker;
    }

    // Sends the event straight to the selector at half its height, with x in the selector's own
    // coordinates. `button` is the one that changed and `buttons` the set held after the event, so
    // a move passes no button and a release passes none held. sendEvent returns after handling, so
    // results can be checked at once.
    void mouse(QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        InkPillSelector* selector = picker->selector();
        const QPointF at(x, selector->height() / 2.0);
        QMouseEvent event(type, at, selector->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(selector, &event);
    }
    void press(int slot) { mouse(QEvent::MouseButtonPress, centre(slot), Qt::LeftButton, Qt::LeftButton); }
    void moveTo(double x) { mouse(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    void release(double x) { mouse(QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton); }
    void tap(int slot)
    {
        press(slot);
        release(centre(slot));
    }
    // Slots are 80 wide, so slot 0 has its centre at 40, slot 3 at 280 and slot 5 at 440.
    static double centre(int slot) { return 40 + 80 * slot; }
    QString headerWord() const { return picker->word()->label()->text(); }
    // Reads the state that assistive technology would get, not the picker's own value. A slot
    // without an accessible interface counts as not selected.
    bool announcedSelected(int slot) const
    {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(picker->selector()->slotBox(slot));
        return node && node->state().selected;
    }

    TestHost host;
    QWidget* stage = host.place(new QWidget);
    RecordingHaptics haptics;
    // Declared after the recorder it refers to, so it is destroyed first and the override never
    // outlives its target.
    ServiceOverride<Haptics> hapticsOverride{haptics};
    VibePicker* picker = nullptr;
    std::vector<std::optional<Vibe>> changes;
};

// Slot numbers and Vibe values share one order, which is why Vibe(slot) gives the expected name
// and slot 3 reports joy.
TEST_F(VibePickerTest, WithNothingSelectedATapPicksTheSlotOnceWithALightImpact)
{
    make(std::nullopt);
    EXPECT_EQ(headerWord(), QStringLiteral("no vibe"));
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_FALSE(announcedSelected(slot)) << slot;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(picker->selector()->slotBox(slot));
        EXPECT_EQ(node->role(), QAccessible::Button);
        EXPECT_EQ(node->text(QAccessible::Name), VibeLabelX::localizedLabel(Vibe(slot), Language::en));
    }
    tap(3);
    // Runs out the clock before counting, so a second report or impact arriving late would also be
    // caught.
    host.time().flush();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Vibe::joy);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::lightImpact});
}

// Joy sits in slot 3, so a tap there asks for no vibe, while a tap on 5 or 0 asks for that slot's
// vibe. Each case has a picker of its own.
TEST_F(VibePickerTest, TapsOnAPickerWithJoy)
{
    struct Case {
        const char* name;
        int slot;
        std::optional<Vibe> reported;
    };
    for (const Case& c : {Case{"the selected slot clears it", 3, std::nullopt}, Case{"another slot", 5, Vibe::tension},
                          Case{"a quieter slot", 0, Vibe::sadness}}) {
        changes.clear();
        make(Vibe::joy);
        EXPECT_TRUE(announcedSelected(3)) << c.name;
        // Some other slot must not be announced. The first case taps slot 3 itself, which is
        // selected, so it looks at slot 2 instead.
        EXPECT_FALSE(announcedSelected(c.slot == 3 ? 2 : c.slot)) << c.name;
        tap(c.slot);
        EXPECT_EQ(changes, std::vector<std::optional<Vibe>>{c.reported}) << c.name;
        host.time().advance(1s);
        // Leaves the member null, so the next make starts afresh and TearDown does not delete the
        // same picker twice.
        delete std::exchange(picker, nullptr);
    }
}

TEST_F(VibePickerTest, AnAccessiblePressPicksTheSlot)
{
    make(std::nullopt);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(picker->selector()->slotBox(4));
    // No mouse event is involved, and the report is expected before the clock moves.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(changes, std::vector<std::optional<Vibe>>{Vibe::power});
}

// Tab reaches the committed vibe, the arrows move between vibes and Enter or Space picks the focused one;
// the owner's answer keeps focus where it was.
TEST_F(VibePickerTest, TheKeyboardReachesMovesAndPicks)
{
    // Created before the picker, so it comes earlier in Qt's default tab order and a single Tab
    // leads from it into the picker.
    auto* before = new QWidget(stage);
    before->setFocusPolicy(Qt::TabFocus);
    before->show();
    make(Vibe::joy, true);
    stage->window()->show();
    // Qt gives keyboard focus only inside the active window. Without this, focusWidget() could be
    // null and the keys would have no target.
    QApplication::setActiveWindow(stage->window());
    before->setFocus(Qt::TabFocusReason);
    // Looks up the focused widget for every press, so each key goes to the slot that the previous
    // one moved to.
    const auto key = [](int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    const auto focusedSlot = [this]() -> std::optional<int> {
        for (int slot = 0; slot < 6; ++slot) {
            if (picker->selector()->slotBox(slot)->hasFocus())
                return slot;
        }
        return std::nullopt;
    };
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedSlot(), 3);
    EXPECT_TRUE(picker->selector()->slotBox(3)->showsFocusOutline());
    // Two steps go from slot 3 through 4 to 5. Moving alone reports nothing: after Return, changes
    // holds tension and not power.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_EQ(changes, std::vector<std::optional<Vibe>>{Vibe::tension});
    host.time().flush();
    EXPECT_EQ(focusedSlot(), 5);
    EXPECT_TRUE(announcedSelected(5));
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_EQ(changes, (std::vector<std::optional<Vibe>>{Vibe::tension, Vibe::power}));
    host.time().flush();
    // One stop in the tab order: Tab leaves the picker.
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedSlot(), std::nullopt);
}

// The finger goes down on slot 1 and moves from x = 130 to 280 in steps of 10, one every 16 ms.
// Ending on joy's slot by a carry leaves the selection alone, whereas a tap there would clear it.
TEST_F(VibePickerTest, ACarryEndingOnTheSelectedSlotReportsNothing)
{
    make(Vibe::joy);
    press(1);
    for (double x = centre(1) + 10; x <= centre(3); x += 10) {
        moveTo(x);
        host.time().advance(16ms);
    }
    host.time().advance(300ms);
    release(centre(3));
    EXPECT_TRUE(changes.empty());
}

// The header and shown() answer the press at once, but the owner hears nothing until the release.
TEST_F(VibePickerTest, TheHeaderFollowsThePressBeforeTheRelease)
{
    make(Vibe::joy);
    EXPECT_EQ(headerWord(), QStringLiteral("happy"));
    press(0);
    EXPECT_EQ(headerWord(), QStringLiteral("sad"));
    EXPECT_EQ(picker->shown(), Vibe::sadness);
    EXPECT_TRUE(changes.empty());
    release(centre(0));
    host.time().advance(1s);
    delete std::exchange(picker, nullptr);

    make(Vibe::joy);
    // Pressing the selected slot keeps its word, although releasing there would clear the vibe.
    press(3);
    EXPECT_EQ(headerWord(), QStringLiteral("happy"));
    EXPECT_EQ(picker->shown(), Vibe::joy);
}

TEST_F(VibePickerTest, TheHeaderKeepsItsWidthForEveryWord)
{
    for (Language language : {Language::en, Language::ru}) {
        host.localizations().setLocalizations(
            lookupAppLocalizations(QLocale(language == Language::ru ? QLocale::Russian : QLocale::English)));
        make(std::nullopt);
        // Measured with no vibe selected, then required to stay the same for each of the six words
        // and to be at least as wide as the label needs, so changing vibe does not shift the
        // header.
        const int width = picker->word()->sizeHint().width();
        EXPECT_GT(width, 0);
        for (int slot = 0; slot < 6; ++slot) {
            picker->setSelected(Vibe(slot));
            EXPECT_EQ(picker->word()->sizeHint().width(), width) << int(language) << ' ' << slot;
            EXPECT_GE(width, picker->word()->label()->sizeHint().width()) << int(language) << ' ' << slot;
        }
        // The loop ended on slot 5, so tension is the word still showing.
        EXPECT_EQ(headerWord(), VibeLabelX::localizedLabel(Vibe::tension, language));
        picker->setSelected(std::nullopt);
        EXPECT_EQ(headerWord(), language == Language::ru ? QStringLiteral("без вайба") : QStringLiteral("no vibe"));
        EXPECT_TRUE(hiddenFromAccessibility(picker->header()));
        delete std::exchange(picker, nullptr);
    }
}

// The body's mean reaches 1 on the press itself, with no time advanced, and falls back to 0 when a
// second tap clears the choice. The body must not start ticking or gather agitation.
TEST_F(VibePickerTest, UnderReducedMotionAChoiceEndsInTheSameFrameWithoutMarbling)
{
    host.motion().setDisableAnimations(true);
    make(std::nullopt, true);
    press(3);
    EXPECT_EQ(picker->body().mean(), 1);
    EXPECT_FALSE(picker->body().ticking());
    release(centre(3));
    EXPECT_EQ(changes, std::vector<std::optional<Vibe>>{Vibe::joy});
    EXPECT_EQ(picker->body().mean(), 1);
    host.time().advance(100ms);
    EXPECT_FALSE(picker->body().ticking());
    EXPECT_EQ(picker->body().simulation().agitation(), 0);
    tap(3);
    EXPECT_EQ(picker->selected(), std::nullopt);
    EXPECT_EQ(picker->body().mean(), 0);
}

// With motion on, the body is still ticking 100 ms after the press. Three seconds after the
// release it must rest at exactly 1 and have stopped ticking.
TEST_F(VibePickerTest, AChoiceWithMotionThinsTheBandAndMarblesUnderTheFinger)
{
    make(std::nullopt, true);
    press(3);
    host.time().advance(100ms);
    EXPECT_TRUE(picker->body().ticking());
    EXPECT_GT(picker->body().simulation().agitation(), 0);
    release(centre(3));
    host.time().advance(3s);
    EXPECT_EQ(picker->selected(), Vibe::joy);
    EXPECT_EQ(picker->body().mean(), 1);
    EXPECT_FALSE(picker->body().ticking());
}

TEST_F(VibePickerTest, AZeroSizedPickerPaintsNothing)
{
    make(Vibe::joy);
    for (QSize size : {QSize(0, 0), QSize(0, 40), QSize(200, 0)}) {
        QImage image(QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Painted directly, because this reaches sizes where only one side is zero. The image must
        // stay as transparent as the blank one it is compared with.
        picker->selector()->config().track->paint(painter, size, QRectF(0, 0, 10, 10));
        painter.end();
        EXPECT_EQ(image,
                  [] {
                      QImage empty(QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
                      empty.fill(Qt::transparent);
                      return empty;
                  }())
            << size.width() << 'x' << size.height();
    }
    picker->resize(0, 0);
    picker->grab(); // does not fail
}

// The track at rest: six flat inks inside a band h − 8 thick, nothing above or below it.
TEST_F(VibePickerTest, TheRestingTrackShowsTheSixInksInsideItsBand)
{
    make(std::nullopt);
    auto* track = qobject_cast<VibeTrack*>(picker->selector()->config().track.data());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->height(), 48);
    QImage image(QSize(480, 48), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The rectangle is centred on x = 240, the middle of the track, and spans y = 4 to 44 like the
    // band.
    track->paint(painter, QSizeF(480, 48), QRectF(204, 4, 72, 40));
    painter.end();
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(image.pixel(40 + 80 * slot, 24), vibeInks[slot]) << slot;
        EXPECT_EQ(qAlpha(image.pixel(40 + 80 * slot, 1)), 0) << slot;
    }
    // The band is 48 − 8 = 40 thick and runs from y = 4 to 44, so row 8 is opaque and row 3 is
    // empty.
    EXPECT_EQ(qAlpha(image.pixel(40, 8)), 255);
    EXPECT_EQ(qAlpha(image.pixel(40, 3)), 0);
}

} // namespace
} // namespace qb
