/*
 * Holds the text area to Qt's own editing behaviour in two ways. In the fixture's test, an edit is
 * a callable that can be applied to any editor widget; `both` gives it to a QPlainTextEdit and to
 * the area's editor, and `same` then compares the controller's value with the stock editor's text
 * and selection. Undo history builds up in both editors through a case, so a case starts by
 * setting the text anew and its edits run in list order. The second test needs no widget: it
 * compares the static cursor moves with those of a QTextLayout over the same string.
 */
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_characters.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

// An edit given to an editor, as a key, a paste or an input method's commit.
using Edit = std::function<void(QAbstractScrollArea*)>;

// Captures by copy, since the returned edit is run after this call has ended, and more than once:
// `both` applies it to two editors and the tables reuse it. The event can live on the stack
// because sendEvent delivers it before returning.
Edit keyed(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    return [=](QAbstractScrollArea* editor) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(editor, &press);
    };
}

// Sends one key press per UTF-16 unit, with key code 0, so the editor has only the event's text to
// go by. Typing "ab" is thus two separate insertions, and whether they merge into one undo step is
// left to the editor.
Edit typed(const QString& text)
{
    return [=](QAbstractScrollArea* editor) {
        for (const QChar c : text)
            keyed(0, Qt::NoModifier, QString(c))(editor);
    };
}

Edit pasted(const QString& text)
{
    return [=](QAbstractScrollArea* editor) {
        // Set on each run, not once when the edit is built, so that a case with several edits
        // pastes its own text whatever the clipboard held before.
        QApplication::clipboard()->setText(text);
        // Called by name because QAbstractScrollArea, the base the two editors share here,
        // declares no paste; each editor must therefore expose it as a slot or invokable method.
        QMetaObject::invokeMethod(editor, "paste");
    };
}

// Delivers the text whole in a single event with no preedit, unlike `typed`, which splits it into
// key presses.
Edit committed(const QString& text)
{
    return [=](QAbstractScrollArea* editor) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(editor, &commit);
    };
}

// The area beside a stock editor given the same edits: typed text falls into the same undo steps, so each
// undo takes back what the stock editor's takes back, and each redo brings it again.
class TypingBesidePlainEditor : public ::testing::Test {
protected:
    TypingBesidePlainEditor()
    {
        area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
        area->editor()->setFocus();
    }

    void both(const Edit& edit)
    {
        edit(&stock);
        edit(area->editor());
    }

    ::testing::AssertionResult same() const
    {
        const QTextCursor cursor = stock.textCursor();
        // The stock editor's plain text reads a line separator as a newline, just as it does a
        // paragraph break, so the area's value must do so too. The anchor is compared along with
        // the caret, which catches a selection that has the right caret but the wrong extent.
        const TextFieldValue expected{stock.toPlainText(), cursor.anchor(), cursor.position()};
        if (controller.value() == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the area holds \"" << controller.text().toStdString() << "\" at " << controller.value().caret
               << ", the stock editor \"" << expected.text.toStdString() << "\" at " << expected.caret;
    }

    KitHost host;
    TextFieldController controller;
    KitTextArea* area = nullptr;
    QPlainTextEdit stock;
};

TEST_F(TypingBesidePlainEditor, TypedTextFallsIntoTheUndoStepsOfAPlainEditor)
{
    const Edit undo = keyed(Qt::Key_Z, Qt::ControlModifier);
    const Edit redo = keyed(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const Edit left = keyed(Qt::Key_Left);
    const Edit right = keyed(Qt::Key_Right);
    const Edit backspace = keyed(Qt::Key_Backspace);
    const Edit shiftLeft = keyed(Qt::Key_Left, Qt::ShiftModifier);
    // Each case lists edits applied left to right from "some words" with the caret at 10. Typing
    // over a selection, for example, presses Shift+Left twice to select "ds" from 10 back to 8,
    // then types "xyz" to give "some worxyz"; undo must then bring back the same states in both
    // editors.
    const struct {
        const char* what;
        QList<Edit> edits;
    } cases[] = {
        {"a word typed", {typed(QStringLiteral("hello"))}},
        {"typing on after moving away and back",
         {typed(QStringLiteral("ab")), left, right, typed(QStringLiteral("c"))}},
        {"typing elsewhere", {typed(QStringLiteral("ab")), left, typed(QStringLiteral("c"))}},
        {"typing on after a Backspace taken back",
         {typed(QStringLiteral("ab")), backspace, undo, typed(QStringLiteral("c"))}},
        {"typing on after the typing was taken back and done again",
         {typed(QStringLiteral("ab")), undo, redo, typed(QStringLiteral("c"))}},
        {"typing after the typing was taken back", {typed(QStringLiteral("ab")), undo, typed(QStringLiteral("c"))}},
        {"typing on after a paste", {pasted(QStringLiteral("xy")), typed(QStringLiteral("z"))}},
        {"typing after a paste of lines", {pasted(QStringLiteral("x\ny")), typed(QStringLiteral("z"))}},
        {"typing after a paste ending in a line break", {pasted(QStringLiteral("xy\n")), typed(QStringLiteral("z"))}},
        {"typing on after an input method's commit", {committed(QStringLiteral("ni")), typed(QStringLiteral("a"))}},
        {"typing after an input method's commit of lines",
         {committed(QStringLiteral("n\ni")), typed(QStringLiteral("a"))}},
        {"typing over a selection, then on", {shiftLeft, shiftLeft, typed(QStringLiteral("xyz"))}},
        {"a line separator typed between words",
         {typed(QStringLiteral("a")), keyed(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r")),
          typed(QStringLiteral("b"))}},
        {"a paragraph typed between words",
         {typed(QStringLiteral("a")), keyed(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")),
          typed(QStringLiteral("b"))}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QString start = QStringLiteral("some words");
        controller.setText(start);
        // Setting plain text also clears the stock editor's undo history, so steps from the
        // previous case cannot leak into this one. It leaves the cursor at 0, hence the move to
        // the end, where the check below expects the controller's caret to be as well.
        stock.setPlainText(start);
        stock.moveCursor(QTextCursor::End);
        ASSERT_TRUE(same());
        for (const Edit& edit : each.edits) {
            both(edit);
            // Stops the whole test at the first difference, as later edits would run on texts that
            // have already parted.
            ASSERT_TRUE(same());
        }
        // Undone step by step to the start, then done again to the end.
        for (int step = 0; step < 8; ++step) {
            // Eight is more than the cases can need: even if "hello" took a step per letter, that
            // would be five. The surplus presses check that an undo with nothing left to take back
            // changes nothing in either editor.
            both(undo);
            ASSERT_TRUE(same()) << "undo " << step;
        }
        // Agreement with the stock editor alone would not show that the history was used up; this
        // pins the text to where the case began.
        EXPECT_EQ(controller.text(), start);
        for (int step = 0; step < 8; ++step) {
            both(redo);
            ASSERT_TRUE(same()) << "redo " << step;
        }
    }
}

// The character and word moves found from the text about a place are those the stock editor finds from the
// whole paragraph: at every place, inside a surrogate pair too, after runs of characters that join over a long
// stretch (regional indicators pair from the run's start), and in text with no ASCII in it (CJK, emoji).
TEST(TextAreaCharacters, MovesAreThoseOfTheWholeParagraph)
{
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
    // An indicator is a surrogate pair, so two units are one whole indicator and the flag is four.
    const QString indicator = flag.left(2);
    // The odd repeat counts leave one indicator unpaired at the end of its run. With 33 at the
    // start of a text, 16 pairs fill units 0 to 64 and the last indicator stands alone from 64 to
    // 66, so a move that began counting in mid-run could pair them wrongly.
    const QStringList texts = {
        QStringLiteral("plain words, and more"),
        QStringLiteral("x") + indicator.repeated(41) + QStringLiteral("y") + flag,
        indicator.repeated(33) + QStringLiteral(" ok"),
        QStringLiteral("e\u0301\u0302\u0303 a") + QStringLiteral("\u0301").repeated(40) + QStringLiteral("b"),
        QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 and "
                          "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE"
                          "\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF!")
            .repeated(5),
        QStringLiteral("one\ntwo\u2028three"),
        QString::fromUtf8("\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB"),
        QString::fromUtf8("春眠不覺曉，處處聞啼鳥。夜來風雨聲，花落知多少。").repeated(4),
        QString::fromUtf8("😀🌧️👍🏽👩‍👩‍👧🇩🇪🎵").repeated(6),
        QString::fromUtf8("한국어 텍스트입니다 ").repeated(3) + QString::fromUtf8("\xE1\x84\x92\xE1\x85\xA1가"),
        QStringLiteral("(words), [more]... \"quoted\" -- e-mail@host.org  end\u00a0!"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // No lines are laid out: the cursor positions come from the text's character attributes,
        // so neither width nor wrapping plays a part.
        QTextLayout paragraph(text);
        // The end position is included, so the moves are also compared where nothing lies ahead,
        // as they are at 0 where nothing lies behind.
        for (int at = 0; at <= text.size(); ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(TextAreaCharacters::next(text, at), paragraph.nextCursorPosition(at));
            EXPECT_EQ(TextAreaCharacters::previous(text, at), paragraph.previousCursorPosition(at));
            EXPECT_EQ(TextAreaCharacters::nextWord(text, at), paragraph.nextCursorPosition(at, QTextLayout::SkipWords));
            EXPECT_EQ(TextAreaCharacters::previousWord(text, at),
                      paragraph.previousCursorPosition(at, QTextLayout::SkipWords));
        }
    }
}

} // namespace
} // namespace qb
