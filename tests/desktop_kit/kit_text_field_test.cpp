/*
 * Drives the single-line field and the growing text area with synthetic key, wheel, click and
 * clipboard input, then checks what their shared controller holds. Input goes in at the editor and
 * is read back from the controller, and other steps set the controller and read the editor, so
 * both directions are covered. The field tests take a host and a controller from a fixture, while
 * the area tests build their own. Events are sent synchronously, so values can be compared at
 * once, but scroll bars and geometry are read after `sendPostedEvents()` has let the pending
 * layout work run.
 */
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_scroll_bar.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"
#include "toolkit/scroll/scrollbar_look.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Types by sending one key press per UTF-16 unit straight to the widget, so no window system is
// involved. The key code is 0 and only the event's text carries the character, which means an
// editor must insert from the text. `sendEvent` returns after the press is handled, so the caller
// can check the result on the next line.
void type(QWidget* editor, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
    }
}

// Holds one host and one controller for each test. The fields made by `field()` all write to that
// controller, so a test that needs two independent fields must bring a second controller of its
// own.
class KitTextFieldTest : public ::testing::Test {
protected:
    KitTextField* field(KitTextField::Size size = KitTextField::Size::medium)
    {
        auto* out = host.place(new KitTextField(&controller, size), QPoint(20, 20), QSize(300, 80));
        // Focus is given here so that tests start with a field ready for input; the focus test
        // relies on it to have somewhere to move from.
        out->editor()->setFocus();
        return out;
    }

    KitHost host;
    TextFieldController controller;
};

TEST_F(KitTextFieldTest, EveryChangeOfTheValueIsReportedOnce)
{
    KitTextField* f = field();
    int changes = 0;
    QObject::connect(&controller, &TextFieldController::valueChanged, [&] { ++changes; });

    // The steps run in order on one field, each starting from the value the last one left: the
    // caret moves within the "hello" that the second step set.
    struct Step {
        const char* what;
        std::function<void()> act;
        // Text, then anchor, then caret. `QLineEdit::setSelection(1, 3)` takes a start and a
        // length, so it ends as anchor 1 and caret 4, while the controller's `setSelection(0, 1)`
        // takes the two ends themselves.
        TextFieldValue after;
    };
    const Step steps[] = {
        {"typing", [&] { type(f->editor(), QStringLiteral("a")); }, {QStringLiteral("a"), 1, 1}},
        {"setting the text", [&] { controller.setText(QStringLiteral("hello")); }, {QStringLiteral("hello"), 5, 5}},
        {"moving the caret", [&] { f->editor()->setCursorPosition(2); }, {QStringLiteral("hello"), 2, 2}},
        {"selecting", [&] { f->editor()->setSelection(1, 3); }, {QStringLiteral("hello"), 1, 4}},
        {"the program's selection", [&] { controller.setSelection(0, 1); }, {QStringLiteral("hello"), 0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Counted afresh for each step, so a change reported twice, once by the editor and once by
        // the controller, shows up as 2 under the step that caused it.
        changes = 0;
        step.act();
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(controller.value(), step.after);
        EXPECT_EQ(f->editor()->text(), step.after.text);
    }
}

TEST_F(KitTextFieldTest, TheClearButtonEmptiesTheFieldAndReportsOnce)
{
    KitTextField* f = field();
    f->setClearable(true);
    // Asking for a clear button is not enough to show it: it stays hidden until there is text to
    // clear.
    EXPECT_FALSE(f->clearButton()->isVisible());
    type(f->editor(), QStringLiteral("query"));
    EXPECT_TRUE(f->clearButton()->isVisible());
    int changes = 0;
    // Connected after the typing, so the five key presses of "query" are not counted and the click
    // alone must give exactly one report.
    QObject::connect(&controller, &TextFieldController::valueChanged, [&] { ++changes; });
    host.click(f->clearButton());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(controller.text(), QString());
    EXPECT_FALSE(f->clearButton()->isVisible());
}

TEST_F(KitTextFieldTest, ASmallDigitsFieldTakesAtMostThreeDigits)
{
    KitTextField* f = field(KitTextField::Size::small);
    f->setInputKind(KitTextField::InputKind::digits, 3);
    // The keys arrive one by one: 1 is taken, a refused, 2 taken, b refused, 3 taken, and 4
    // refused because three digits are in. Refused letters do not use up the limit, so the result
    // is "123" rather than what is left of the first three keys.
    type(f->editor(), QStringLiteral("1a2b34"));
    EXPECT_EQ(controller.text(), QStringLiteral("123"));
    EXPECT_TRUE(f->editor()->inputMethodHints() & Qt::ImhDigitsOnly);
    EXPECT_EQ(f->box()->height(), host.theme().textFieldStyle.smallHeight);
}

TEST_F(KitTextFieldTest, APasswordLeavesNeitherByCopyNorByTheAccessibleValue)
{
    KitTextField* f = field();
    f->setLabel(QStringLiteral("Password"));
    f->setObscured(true);
    // A known text goes on the clipboard first, so that a copy which did go through would be seen
    // to replace it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    type(f->editor(), QStringLiteral("secret"));
    f->editor()->selectAll();
    f->editor()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f->editor());
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Password"));
    EXPECT_FALSE(a->text(QAccessible::Value).contains(QStringLiteral("secret")));
    // Only the ways out are closed: the program still reads the real text from the controller.
    EXPECT_EQ(controller.text(), QStringLiteral("secret"));
}

TEST_F(KitTextFieldTest, TheErrorShowsInTheDestructiveLabelStyleUntilCleared)
{
    KitTextField* f = field();
    f->setLabel(QStringLiteral("Email"));
    f->setError(QStringLiteral("Enter a valid email"));
    const KitFormFieldStyle& form = host.theme().style.formFieldStyle;
    EXPECT_TRUE(f->errorText()->isVisible());
    EXPECT_EQ(*f->errorText()->resolvedStyle(), form.error);
    EXPECT_EQ(*f->labelText()->resolvedStyle(), form.labelError);
    // The field stays disabled to the end of the test, so clearing the error below must lead to
    // the disabled label style, not the ordinary one.
    f->setEnabled(false);
    EXPECT_EQ(*f->errorText()->resolvedStyle(), form.errorDisabled);
    f->setError({});
    EXPECT_FALSE(f->errorText()->isVisible());
    EXPECT_EQ(*f->labelText()->resolvedStyle(), form.labelDisabled);
}

TEST_F(KitTextFieldTest, TheHintIsPlainText)
{
    KitTextField* f = field();
    f->setHint(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(f->editor()->placeholderText(), QStringLiteral("<b>x</b>"));
    f->setHugWidth(40, 400);
    // Measured in the editor's own font, as a width taken in another font would not compare with
    // the size hint. Had the tags been read as markup, a hint as wide as a lone "x" would fall
    // short of this.
    const QFontMetricsF metrics(f->editor()->font());
    // The hugging width counts the literal tags.
    EXPECT_GT(f->sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("<b>x</b>")));
}

TEST_F(KitTextFieldTest, NextMovesFocusAndSubmitReportsTheText)
{
    KitTextField* first = field();
    TextFieldController other;
    auto* second = host.place(new KitTextField(&other), QPoint(20, 120), QSize(300, 80));
    first->setAction(KitTextField::Action::next);
    QStringList submitted;
    QObject::connect(first, &KitTextField::submitted, [&](const QString& text) { submitted.append(text); });
    type(first->editor(), QStringLiteral("me@x.org"));
    KitHost::key(first->editor(), Qt::Key_Return);
    // Return does both things under the `next` action: it reports the text once and moves the
    // focus on.
    EXPECT_EQ(submitted, QStringList({QStringLiteral("me@x.org")}));
    EXPECT_TRUE(second->editor()->hasFocus());
    // From here the focus is driven by the controllers instead of keys, each acting on the field
    // it belongs to.
    other.unfocus();
    EXPECT_FALSE(second->editor()->hasFocus());
    controller.requestFocus();
    EXPECT_TRUE(first->editor()->hasFocus());
}

// Whether the scrolling part takes a wheel turn; one it leaves is handed by Qt to its ancestors.
bool takesWheel(QWidget* viewport, int dy)
{
    const QPointF at = QRectF(viewport->rect()).center();
    // The pixel delta is left empty and the turn is given as an angle, where 120 is one notch of a
    // common wheel. A positive `dy` turns upwards, towards the start of the text.
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
    // An ancestor that accepted the turn could make this true as well, so the area under test sits
    // in a plain `QWidget`, which ignores wheel events.
    return event.isAccepted();
}

// The area's value follows its editor edit by edit; whatever the edit, it reads as the editor's whole
// text would, separators and non-breaking spaces as plain text gives them.
TEST(KitTextArea, TheValueFollowsEveryKindOfEdit)
{
    KitHost host;
    TextFieldController controller(QStringLiteral("first line\nsecond"));
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* editor = area->editor();
    editor->setFocus();
    // Selects from `anchor` to `caret` through the editor's cursor, keeping the direction, since
    // the value compared below tells the two ends apart.
    const auto at = [&](int anchor, int caret) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    };
    const auto key = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(editor, &press);
    };
    // Each edit works on the text the one before it left, so the positions given to `at` hold only
    // in this order.
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"typing at the end", [&] { type(editor, QStringLiteral("!")); }},
        {"a line break", [&] { key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
        {"backspace over a line break", [&] { key(Qt::Key_Backspace); }},
        {"typing over two lines",
         [&] {
             // With "!" typed at the end the text is "first line\nsecond!", and 3 to 14 covers "st
             // line\nsec". The "x" takes its place across the line break and leaves "firxond!".
             at(3, 14);
             type(editor, QStringLiteral("x"));
         }},
        {"a paste of lines and a non-breaking space",
         [&] {
             // Replaces the "i" of "firxond!" with text that mixes both kinds of line ending and a
             // non-breaking space.
             at(1, 2);
             QApplication::clipboard()->setText(QStringLiteral("one\ntwo\u00a0three\r\nfour"));
             editor->paste();
         }},
        {"undo", [&] { editor->undo(); }},
        {"redo", [&] { editor->redo(); }},
        {"a cut across lines",
         [&] {
             // After the redo the text begins "fone\ntwo three", with the non-breaking space at 8,
             // so this cut takes in both a line break and that space.
             at(2, 9);
             editor->cut();
         }},
        {"a word deleted", [&] { key(Qt::Key_Backspace, Qt::ControlModifier); }},
        {"everything replaced", [&] { editor->setPlainText(QStringLiteral("anew\n\nthree lines")); }},
        {"the text set by the program", [&] { controller.setText(QStringLiteral("set")); }},
        {"everything deleted",
         [&] {
             editor->selectAll();
             key(Qt::Key_Delete);
         }},
    };
    for (const auto& each : edits) {
        SCOPED_TRACE(each.what);
        each.edit();
        const QTextCursor cursor = editor->textCursor();
        // Anchor and caret are compared along with the text, so an undo or a cut that left the
        // controller with an old caret would fail even where the text matched. `toPlainText()`
        // gives line breaks as "\n" and non-breaking spaces as plain ones.
        EXPECT_EQ(controller.value(), (TextFieldValue{editor->toPlainText(), cursor.anchor(), cursor.position()}));
    }
}

// What the clipboard holds goes in as its plain text, also where it leads with Markdown or HTML.
TEST(KitTextArea, PastesPlainTextOnly)
{
    KitHost host;
    TextFieldController controller;
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/markdown"), "**loud**");
    mime->setHtml(QStringLiteral("<b>loud</b>"));
    mime->setText(QStringLiteral("**loud**"));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    area->editor()->paste();
    EXPECT_EQ(controller.text(), "**loud**");
    EXPECT_EQ(area->editor()->document()->begin().charFormat().fontWeight(), QFont::Normal);
}

// Once it scrolls, the area shows the kit's thin scroll bar beside its text, never over it, and wraps every
// line, a word longer than the field too, at the width it shows: typed at a line's end, it never scrolls
// sideways.
TEST(KitTextArea, ScrollsWithTheKitsThinBarAndWrapsAtTheWidthItShows)
{
    KitHost host;
    TextFieldController controller;
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* editor = area->editor();
    editor->setFocus();
    // Two hundred letters without a space cannot fit in a field 300 wide, so the middle paragraph
    // has to break inside the word.
    controller.setText(QStringLiteral("one\n") + QString(200, u'w') + QStringLiteral("\nthree words here"));
    for (const QChar letter : QStringLiteral(" and some more words typed at the end of the line"))
        type(editor, QString(letter));
    // Lets the posted layout work run, so that the bar and the viewport have their final places
    // before they are measured.
    QApplication::sendPostedEvents();

    auto* bar = qobject_cast<KitScrollBar*>(editor->verticalScrollBar());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->width(), ScrollbarLook::thickness);
    // Both rectangles are mapped into the editor's coordinates, as the bar and the viewport each
    // have their own origin. `QRect::right()` is the last column inside, so a viewport ending
    // where the bar begins gives a value one below `barAt.left()`.
    const QRect barAt(bar->mapTo(editor, QPoint()), bar->size());
    const QRect textAt(editor->viewport()->mapTo(editor, QPoint()), editor->viewport()->size());
    EXPECT_LE(textAt.right(), barAt.left());
    EXPECT_EQ(editor->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(editor->horizontalScrollBar()->value(), 0);
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), editor->viewport()->width());
    }
}

// The keys that move by line follow the lines the area shows: End stops before the space a wrapped line
// broke at, Home goes back to the line's start, Down and Up keep the caret's column, and a click lands
// where it points.
TEST(KitTextArea, LineKeysAndClicksFollowTheWrappedLinesShown)
{
    KitHost host;
    TextFieldController controller;
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* editor = area->editor();
    editor->setFocus();
    QString text;
    for (int i = 0; text.size() < 2000; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    // Only the text is given, so the caret keeps its default place, and the checks below expect
    // that to be on the first line.
    controller.setValue(TextFieldValue{.text = text});
    const auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &event);
        return controller.value().caret;
    };

    const int end = press(Qt::Key_End);
    ASSERT_GT(end, 0);
    EXPECT_LT(end, 60);
    // The caret stands before the space, not after it: the position after the space already
    // belongs to the next line's start, and End would seem to have jumped down a line.
    EXPECT_EQ(text.at(end), u' ');
    EXPECT_EQ(editor->cursorRect().top(), 0);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    // Pressed from the start of the first line, so the caret must land beyond that line's end, and
    // Up must bring it back to exactly 0.
    const int below = press(Qt::Key_Down);
    EXPECT_GT(below, end);
    EXPECT_GT(editor->cursorRect().top(), 0);
    EXPECT_EQ(press(Qt::Key_Up), 0);
    // Down three times scrolls the fourth line into view.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    EXPECT_GT(editor->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->cursorRect().center()));

    // A round trip while the text is scrolled: the caret's rectangle is in viewport coordinates,
    // and a point in it must lead back to the same position, which fails if the scroll offset is
    // left out one way.
    const QTextCursor at = editor->cursorForPosition(editor->cursorRect().center());
    EXPECT_EQ(at.position(), controller.value().caret);
}

TEST(KitTextArea, GrowsToItsMaximumThenScrollsAndPassesSpareWheelTurnsOn)
{
    KitHost host;
    auto* sink = host.place(new QWidget, QPoint(0, 0), QSize(400, 300));
    TextFieldController controller;
    auto* area = new KitTextArea(&controller, 1, 3, sink);
    auto* column = new QVBoxLayout(sink);
    column->addWidget(area);
    // The stretch takes the spare height of the 300 pixel column, so the area is given the height
    // it asks for and its growth can be seen.
    column->addStretch();
    QApplication::sendPostedEvents();
    const int oneLine = area->box()->height();
    EXPECT_EQ(area->visibleLines(), 1);

    controller.setText(QStringLiteral("one\ntwo"));
    // Read with no events run in between: the line count must follow the text at once.
    EXPECT_EQ(area->visibleLines(), 2);
    controller.setText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    EXPECT_EQ(area->visibleLines(), 3);
    EXPECT_GT(area->box()->height(), oneLine);
    QApplication::sendPostedEvents();
    QScrollBar* bar = area->editor()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    // Its three lines exactly, inside the box's padding: scrolled anywhere, no part of a fourth shows.
    QWidget* viewport = area->editor()->viewport();
    const qreal line = area->editor()->lineHeight();
    // One pixel is allowed, as the line height is fractional and the viewport's height a whole
    // number.
    EXPECT_NEAR(viewport->height(), 3 * line, 1.0);

    // Scrolled to the top: a turn upwards is the ancestors', a turn downwards the text's.
    bar->setValue(0);
    EXPECT_FALSE(takesWheel(viewport, 120));
    EXPECT_TRUE(takesWheel(viewport, -120));
    EXPECT_GT(bar->value(), 0);
    bar->setValue(bar->maximum());
    EXPECT_FALSE(takesWheel(viewport, -120));
    EXPECT_EQ(bar->value(), bar->maximum());
    // Text that fits has nothing to scroll and leaves every turn to the ancestors.
    for (const QString& fits : {QStringLiteral("short"), QStringLiteral("one\ntwo\nthree")}) {
        // Three lines is the limit case, just filling the tallest box. The bar stood at its
        // maximum for five lines before this, so its range must also shrink back to nothing.
        controller.setText(fits);
        QApplication::sendPostedEvents();
        EXPECT_EQ(bar->maximum(), 0) << fits.toStdString();
        EXPECT_FALSE(takesWheel(viewport, -120));
    }
}

} // namespace
} // namespace qb
