#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"
#include "support/ui/window_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// A note area of one to three lines in a window of its own, its editor holding the focus.
class TextAreaTimes : public ::testing::Test {
protected:
    TextAreaTimes()
    {
        area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
        editor()->setFocus();
    }

    TextAreaEditor* editor() const { return area->editor(); }
    QWidget* viewport() const { return editor()->viewport(); }

    // Whether the caret is drawn: where it stands, right of the text, the text's colour shows (on the pixel
    // of its place or the next, as its place rounds).
    bool caretShown()
    {
        const QRect caret = editor()->cursorRect();
        const QColor text = editor()->palette().color(QPalette::Text);
        return colorsNear(host.probe(viewport(), QPoint(caret.x(), caret.center().y())), text, 60) ||
               colorsNear(host.probe(viewport(), QPoint(caret.x() + 1, caret.center().y())), text, 60);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(editor(), &press);
    }

    KitHost host;
    WindowInput input{&host};
    TextFieldController controller{QStringLiteral("a note ")};
    KitTextArea* area = nullptr;
};

// The caret blinks at half the style's flash time while the field takes keys: a key shows it at once, and
// without the focus, in a field that cannot be typed into, in a window in the background or with no flash
// time, nothing blinks and nothing waits.
TEST_F(TextAreaTimes, TheCaretBlinksOnlyWhereItCanBeTypedAt)
{
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GE(flash, 2);
    const std::chrono::milliseconds half(flash / 2);
    ASSERT_TRUE(editor()->hasFocus());
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(host.time().pendingSleepers(), 1);
    host.time().advance(half);
    EXPECT_FALSE(caretShown());
    host.time().advance(half);
    EXPECT_TRUE(caretShown());
    host.time().advance(half);
    EXPECT_FALSE(caretShown());
    key(Qt::Key_End);
    EXPECT_TRUE(caretShown());

    const struct {
        const char* what;
        std::function<void()> away;
        std::function<void()> back;
    } stills[] = {
        {"without the focus", [&] { editor()->clearFocus(); }, [&] { editor()->setFocus(); }},
        {"read only", [&] { area->setReadOnly(true); }, [&] { area->setReadOnly(false); }},
        {"in a window in the background", [] { QApplication::setActiveWindow(nullptr); },
         [&] { QApplication::setActiveWindow(&host); }},
        {"with no flash time", [] { QGuiApplication::styleHints()->setCursorFlashTime(0); },
         [flash] { QGuiApplication::styleHints()->setCursorFlashTime(flash); }},
    };
    for (const auto& each : stills) {
        SCOPED_TRACE(each.what);
        each.away();
        EXPECT_EQ(host.time().pendingSleepers(), 0);
        const bool shown = caretShown();
        host.time().advance(half);
        EXPECT_EQ(caretShown(), shown);
        each.back();
        ASSERT_TRUE(editor()->hasFocus());
        EXPECT_TRUE(caretShown());
        EXPECT_EQ(host.time().pendingSleepers(), 1);
    }
}

// A selection held past the bottom edge scrolls the note a line at a time, the sooner the further the
// pointer is past it, selecting into each line that comes in; the pointer back inside, or released,
// stops it, and nothing waits on.
TEST_F(TextAreaTimes, ASelectionDraggedPastAnEdgeScrollsALineAtATime)
{
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    controller.setValue(TextFieldValue{.text = lines.join(u'\n')});
    QScrollBar* bar = editor()->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);

    input.press(input.pointOf(viewport(), QPoint(2, 4)));
    input.move(input.pointOf(viewport(), QPoint(2, viewport()->height() + 30)));
    // The move alone selects but does not scroll.
    EXPECT_EQ(bar->value(), 0);
    const int moved = controller.value().caret;
    EXPECT_GT(moved, 0);
    host.time().advance(100ms);
    const int first = bar->value();
    EXPECT_EQ(first, bar->singleStep());
    // Thirty pixels past: a line every 4900 / 30² ms.
    host.time().advance(30ms);
    EXPECT_GT(bar->value(), first + 3 * bar->singleStep());
    EXPECT_EQ(controller.value().anchor, 0);
    EXPECT_GT(controller.value().caret, moved);

    // Back inside, it stops.
    input.move(input.pointOf(viewport(), QPoint(2, 4)));
    const int stopped = bar->value();
    EXPECT_EQ(host.time().pendingSleepers(), 1) << "only the caret's blink waits";
    host.time().advance(200ms);
    EXPECT_EQ(bar->value(), stopped);

    // Past the top, it scrolls back up; released, it stops.
    input.move(input.pointOf(viewport(), QPoint(2, -40)));
    host.time().advance(100ms);
    EXPECT_EQ(bar->value(), stopped - bar->singleStep());
    input.release(input.pointOf(viewport(), QPoint(2, -40)));
    EXPECT_EQ(host.time().pendingSleepers(), 1);
    const int released = bar->value();
    host.time().advance(200ms);
    EXPECT_EQ(bar->value(), released);
}

// A press soon after a double click and near it selects the paragraph, its break included; one after the
// double-click interval, or as far away as a drag starts, places the caret only.
TEST_F(TextAreaTimes, AThirdClickSelectsTheParagraphOnlySoonAfterADoubleClickAndNearIt)
{
    controller.setValue(TextFieldValue{.text = QStringLiteral("one two\nthree four")});
    QTextCursor two(editor()->document());
    two.setPosition(5);
    const QPoint at = input.pointOf(viewport(), editor()->cursorRect(two).center());
    const std::chrono::milliseconds interval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const struct {
        const char* what;
        std::chrono::milliseconds after;
        int away;
        bool paragraph;
    } cases[] = {
        {"soon, on the spot", interval - 1ms, 0, true},
        {"after the interval", interval, 0, false},
        {"as far as a drag starts", 0ms, QApplication::startDragDistance(), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        input.doubleClick(at);
        ASSERT_EQ(controller.value().anchor, 4);
        ASSERT_EQ(controller.value().caret, 7);
        host.time().advance(each.after);
        const QPoint third = at + QPoint(each.away, 0);
        input.click(third);
        const int clicked = editor()->cursorForPosition(viewport()->mapFrom(&host, third)).position();
        EXPECT_EQ(controller.value().anchor, each.paragraph ? 0 : clicked);
        EXPECT_EQ(controller.value().caret, each.paragraph ? 8 : clicked);
    }
}

} // namespace
} // namespace qb
