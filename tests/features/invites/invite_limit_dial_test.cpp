// The invite limit dial under synthetic input and stepped time.
#include "core/utils/process_service.h"
#include "desktop_kit/kit_text_field.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"
#include "toolkit/content_effect.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Value = InviteLimitDial::Value;

constexpr int kWidth = 400;
constexpr int kMiddle = kWidth / 2;

class LimitDial : public ::testing::Test {
protected:
    LimitDial()
    {
        auto* box = host.place(new QWidget);
        dial = new InviteLimitDial([this](Value value) { reports.append(value); }, 1, box);
        dial->setGeometry(0, 100, kWidth, InviteLimitDial::itemExtent);
        dial->show();
        host.time().flush();
    }
    ~LimitDial() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QPoint at(int x) const { return input.pointOf(dial, QPoint(x, InviteLimitDial::itemExtent / 2)); }
    void tap(int x) { input.click(at(x)); }
    int ticks() const { return int(haptics.performed.count(HapticFeedback::selectionClick)); }
    QString accessibleValue() const { return QAccessible::queryAccessibleInterface(dial)->text(QAccessible::Value); }
    QLineEdit* field() const { return dial->editor()->editor(); }
    // Opens the field, types `text` and submits it; the wheel jumps after the next frame.
    void commit(const QString& text)
    {
        tap(kMiddle);
        field()->selectAll();
        input.key(Qt::Key_Backspace);
        input.typeText(text);
        input.key(Qt::Key_Return);
        host.time().advance(16ms);
    }

    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride{haptics};
    TestHost host;
    WindowInput input{&host};
    InviteLimitDial* dial = nullptr;
    QList<Value> reports;
};

TEST_F(LimitDial, StartsOnOneInTheMiddleAndSaysSo)
{
    EXPECT_EQ(dial->value(), 1);
    EXPECT_EQ(dial->item(), 1);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(dial);
    EXPECT_EQ(node->role(), QAccessible::Slider);
    EXPECT_EQ(node->text(QAccessible::Name), "How many people can use this invite");
    EXPECT_EQ(accessibleValue(), "1 person");
    EXPECT_TRUE(dial->focusPolicy() & Qt::TabFocus);
}

TEST_F(LimitDial, ATapOnAnotherItemAnimatesThereWithoutTicksReportingEachNumberPassed)
{
    tap(kMiddle + InviteLimitDial::itemExtent);
    host.time().advance(96ms);
    EXPECT_EQ(dial->item(), 2) << "an ease-out reaches the next item early";
    host.time().advance(112ms);
    EXPECT_EQ(reports, QList<Value>({2}));
    EXPECT_EQ(accessibleValue(), "2 people");

    tap(kWidth - 2);
    host.time().advance(200ms);
    EXPECT_EQ(reports, QList<Value>({2, 3, 4, 5, 6}));
    EXPECT_EQ(ticks(), 0);
    EXPECT_FALSE(dial->isEditing());

    // Near the far end a tap never goes past 100.
    commit("98");
    reports.clear();
    tap(kWidth - 2);
    host.time().advance(200ms);
    EXPECT_EQ(reports, QList<Value>({99, 100}));
}

TEST_F(LimitDial, ATapLeftOfTheNoLimitItemStaysOnIt)
{
    tap(kMiddle - 2 * InviteLimitDial::itemExtent);
    host.time().advance(200ms);
    EXPECT_EQ(reports, QList<Value>({std::nullopt}));
    EXPECT_EQ(accessibleValue(), "No limit");
    tap(kMiddle - 3 * InviteLimitDial::itemExtent);
    host.time().advance(200ms);
    EXPECT_EQ(dial->value(), std::nullopt);
    EXPECT_EQ(reports, QList<Value>({std::nullopt}));
    // The same item: the field, empty for no limit.
    EXPECT_TRUE(dial->isEditing());
    EXPECT_EQ(field()->text(), "");
}

TEST_F(LimitDial, ADragSnapsWithOneTickAndOneReportPerItem)
{
    input.drag(at(kMiddle), at(kMiddle - 100), 10);
    host.time().advance(1000ms);
    EXPECT_EQ(dial->item(), 3);
    EXPECT_EQ(reports, QList<Value>({2, 3}));
    EXPECT_EQ(ticks(), 2);
    EXPECT_FALSE(dial->isEditing());

    // To the right: smaller numbers.
    input.drag(at(kMiddle), at(kMiddle + 200), 10);
    host.time().advance(1000ms);
    EXPECT_EQ(dial->value(), std::nullopt);
}

TEST_F(LimitDial, AWheelNotchDownMovesToLargerNumbersAndSettlesAfterTheLastNotch)
{
    input.wheel(at(kMiddle), QPoint(0, -120));
    EXPECT_EQ(reports, QList<Value>({2}));
    EXPECT_EQ(ticks(), 1);
    host.time().advance(64ms);
    input.wheel(at(kMiddle), QPoint(0, -60));
    // Half a notch: the wheel stands between 2 and 3 until it settles 80 ms after this step.
    host.time().advance(64ms);
    EXPECT_EQ(host.time().pendingSleepers(), 1);
    host.time().advance(500ms);
    EXPECT_EQ(host.time().pendingSleepers(), 0);
    EXPECT_EQ(dial->item(), 3);
    EXPECT_EQ(reports, QList<Value>({2, 3}));

    input.wheel(at(kMiddle), QPoint(0, 120));
    host.time().advance(500ms);
    EXPECT_EQ(dial->value(), 2);
}

TEST_F(LimitDial, TrackpadScrollingDoesNothing)
{
    const QPointF local(kMiddle, 24);
    QWheelEvent scrolled(local, dial->mapToGlobal(local), QPoint(0, -30), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(dial, &scrolled);
    host.time().advance(500ms);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(dial->item(), 1);
}

TEST_F(LimitDial, TheMiddleOrEnterOpensTheFieldWithTheNumberSelected)
{
    tap(kMiddle);
    ASSERT_TRUE(dial->isEditing());
    EXPECT_TRUE(dial->editor()->isVisible());
    EXPECT_EQ(field()->text(), "1");
    EXPECT_EQ(field()->selectedText(), "1");
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->placeholderText(), "1-100");
    input.key(Qt::Key_Return);
    host.time().advance(16ms);
    EXPECT_FALSE(dial->isEditing());
    EXPECT_TRUE(reports.isEmpty()) << "committing the value shown reports nothing";

    dial->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    EXPECT_TRUE(dial->isEditing());
    input.key(Qt::Key_Escape);
    field()->clearFocus();
    EXPECT_FALSE(dial->isEditing());
    dial->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(dial->isEditing());
}

TEST_F(LimitDial, TheFieldKeepsThreeDigitsAndCommitsWithinOneToAHundred)
{
    struct Case {
        QString typed;
        QString shown;
        Value value;
    };
    for (const Case& c :
         {Case{"2500", "250", 100}, Case{"0", "0", 1}, Case{"7", "7", 7}, Case{"ab", "", 7}, Case{"", "", 7}}) {
        SCOPED_TRACE(c.typed.toStdString());
        tap(kMiddle);
        field()->selectAll();
        input.key(Qt::Key_Backspace);
        input.typeText(c.typed);
        EXPECT_EQ(field()->text(), c.shown);
        input.key(Qt::Key_Return);
        EXPECT_FALSE(dial->isEditing());
        host.time().advance(16ms);
        EXPECT_EQ(dial->value(), c.value);
        EXPECT_EQ(dial->item(), c.value.value_or(0));
    }
    // 1 → 100 → 1 → 7: one tick and one report each; the rest reported nothing.
    EXPECT_EQ(reports, QList<Value>({100, 1, 7}));
    EXPECT_EQ(ticks(), 3);
}

TEST_F(LimitDial, OnlyTheVisibleItemsArePainted)
{
    // In perspective the items further out leave the dial's sides long before they turn away.
    dial->grab();
    const int atOne = dial->paintedItems();
    EXPECT_GE(atOne, 6);
    EXPECT_LE(atOne, 10);
    commit("50");
    dial->grab();
    EXPECT_GT(dial->paintedItems(), atOne) << "items on both sides now";
    EXPECT_LE(dial->paintedItems(), 15);
    dial->resize(160, InviteLimitDial::itemExtent);
    dial->grab();
    EXPECT_LT(dial->paintedItems(), atOne);
}

// The wheel draws its items as a list wheel does, whatever it stands on: only those whose slot lies
// within its length, the furthest still clear of their neighbours (not crowded into a smudge at an end),
// and the two sides of the middle mirror each other.
TEST(LimitDialWheel, BothEndsDrawTheFarItemsApartAndAlike)
{
    constexpr double extent = InviteLimitDial::itemExtent;
    for (const double width : {160.0, 400.0, 640.0}) {
        for (const int middle : {0, 1, 50, 99, 100}) {
            SCOPED_TRACE(testing::Message() << width << " px on item " << middle);
            const QList<InviteLimitDial::PlacedItem> placed =
                InviteLimitDial::placedItems(middle * extent, QSizeF(width, extent));
            const int reach = int(std::ceil(width / 2 / extent - 0.5));
            EXPECT_EQ(placed.first().index, std::max(0, middle - reach));
            EXPECT_EQ(placed.last().index, std::min(InviteLimitDial::count - 1, middle + reach));
            QList<double> centres;
            for (const InviteLimitDial::PlacedItem& item : placed)
                centres.append(item.transform.map(QPointF()).x());
            for (qsizetype i = 1; i < centres.size(); ++i)
                EXPECT_GT(centres[i] - centres[i - 1], extent / 2) << "items " << placed[i].index;
            EXPECT_GT(centres.first(), -extent / 2);
            EXPECT_LT(centres.last(), width + extent / 2);
            for (const InviteLimitDial::PlacedItem& item : placed) {
                const int mirror = 2 * middle - item.index;
                const auto other = std::find_if(placed.begin(), placed.end(),
                                                [mirror](const auto& each) { return each.index == mirror; });
                if (other != placed.end()) {
                    EXPECT_NEAR(item.transform.map(QPointF()).x() - width / 2,
                                width / 2 - other->transform.map(QPointF()).x(), 1e-9);
                }
            }
        }
    }
}

// A press while the wheel moves holds it; letting go without a drag lets it come to rest on an item.
TEST_F(LimitDial, ATapWhileTheWheelMovesLetsItComeToRestOnAnItem)
{
    tap(kWidth - 2);
    host.time().advance(48ms);
    const double moving = dial->position();
    ASSERT_GT(moving, 1);
    ASSERT_LT(moving, 5);
    ASSERT_NE(moving, std::round(moving)) << "caught between two items";
    tap(kMiddle);
    ASSERT_TRUE(dial->isEditing());
    field()->selectAll();
    input.key(Qt::Key_Backspace);
    input.key(Qt::Key_Return);
    host.time().advance(1000ms);
    EXPECT_FALSE(dial->isEditing());
    EXPECT_EQ(dial->position(), std::round(dial->position()));
    EXPECT_EQ(dial->position(), dial->item());
    EXPECT_EQ(dial->value(), InviteLimitDial::values()[dial->item()]);
}

// The wheel and the field cross-fade over 150 ms each way; the field leaves once faded.
TEST_F(LimitDial, TheWheelAndTheFieldCrossFade)
{
    const auto fieldOpacity = [this] {
        return static_cast<ContentEffect*>(dial->editor()->graphicsEffect())->opacity();
    };
    const auto wheelPainted = [this] {
        dial->grab();
        return dial->paintedItems() > 0;
    };
    tap(kMiddle);
    ASSERT_TRUE(dial->isEditing());
    host.time().advance(64ms);
    EXPECT_GT(fieldOpacity(), 0);
    EXPECT_LT(fieldOpacity(), 1);
    EXPECT_TRUE(wheelPainted()) << "the wheel fades out";
    host.time().advance(112ms);
    EXPECT_EQ(fieldOpacity(), 1);
    EXPECT_FALSE(wheelPainted());

    input.key(Qt::Key_Return);
    host.time().advance(64ms);
    EXPECT_TRUE(dial->editor()->isVisible()) << "the field fades out";
    EXPECT_LT(fieldOpacity(), 1);
    EXPECT_TRUE(wheelPainted());
    host.time().advance(112ms);
    EXPECT_FALSE(dial->editor()->isVisible());
}

// From the keyboard and assistive technology: the keys turn the wheel as the mouse wheel does, a
// screen reader sets the value, and the focus outline shows only after the keyboard gave the focus.
TEST_F(LimitDial, KeysAndAssistiveTechnologyTurnTheWheel)
{
    QApplication::setActiveWindow(&host);
    dial->clearFocus();
    dial->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        Value value;
    } steps[] = {{Qt::Key_Right, 2},          {Qt::Key_Down, 3},   {Qt::Key_Left, 2},  {Qt::Key_Up, 1},
                 {Qt::Key_PageDown, 11},      {Qt::Key_PageUp, 1}, {Qt::Key_End, 100}, {Qt::Key_Home, std::nullopt},
                 {Qt::Key_Left, std::nullopt}};
    for (const auto& step : steps) {
        SCOPED_TRACE(int(step.key));
        input.key(step.key);
        host.time().advance(500ms);
        EXPECT_EQ(dial->value(), step.value);
        EXPECT_EQ(dial->position(), dial->item());
    }
    EXPECT_FALSE(dial->isEditing());

    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(dial)->valueInterface();
    ASSERT_TRUE(value);
    value->setCurrentValue(42);
    EXPECT_EQ(dial->value(), 42);
    EXPECT_EQ(accessibleValue(), "42 people");
    EXPECT_EQ(reports.last(), 42);

    // The outline: painted along the dial's top edge while the keyboard gave it focus, not after a press.
    const auto topEdge = [this] { return dial->grab().toImage().copy(0, 0, kWidth, 2); };
    const QImage focused = topEdge();
    input.press(at(kMiddle));
    const QImage pressed = topEdge();
    input.release(at(kMiddle));
    EXPECT_NE(focused, pressed);
}

} // namespace
} // namespace qb
