#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace qb {

// A value of tens of thousands of characters, told by its length, its ends and its selection.
void PrintTo(const TextFieldValue& value, std::ostream* out)
{
    const auto shown = [](const QString& part) { return QString(part).replace(u'\n', u'|').toStdString(); };
    *out << value.text.size() << " characters \"" << shown(value.text.left(12)) << "…" << shown(value.text.right(12))
         << "\" selected " << value.anchor << "–" << value.caret;
}

namespace {

// One line of words, far longer than a paragraph of the document may be.
QString longLine(qsizetype length)
{
    QString out;
    for (int i = 0; out.size() < length; ++i)
        out += QStringLiteral("word%1 ").arg(i);
    return out;
}

void key(QWidget* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(editor, &press);
}

// The area beside a stock editor given the same edits at the same places of a text with a line of tens of
// thousands of characters: the stock editor's plain text is what the area's value must read.
class LongLinesTest : public ::testing::Test {
protected:
    LongLinesTest()
    {
        area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
        model.setPlainText(start);
        controller.setText(start);
        area->editor()->setFocus();
    }

    TextAreaEditor* editor() const { return area->editor(); }

    // Places every four thousand characters into the long line, where edits of such a line once went wrong.
    static int softBreak(int n) { return 4000 * (n + 1); }

    // Places both selections at text positions.
    void select(int anchor, int caret)
    {
        QTextCursor cursor = model.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        model.setTextCursor(cursor);
        controller.setSelection(anchor, caret);
    }

    void both(const std::function<void(QAbstractScrollArea*)>& act)
    {
        act(&model);
        act(editor());
    }

    // What a copy of each selection puts on the clipboard.
    std::pair<QString, QString> copies()
    {
        model.copy();
        const QString fromModel = QApplication::clipboard()->text();
        editor()->copy();
        return {fromModel, QApplication::clipboard()->text()};
    }

    const QString start = longLine(25000) + QStringLiteral("\nshort line");
    KitHost host;
    TextFieldController controller;
    KitTextArea* area = nullptr;
    QPlainTextEdit model;
};

TEST_F(LongLinesTest, EditsAroundSoftBreaksChangeTheTextAsInAPlainEditor)
{
    const auto typed = [](const QString& what) {
        return [what](QAbstractScrollArea* e) {
            for (const QChar c : what)
                key(e, 0, Qt::NoModifier, QString(c));
        };
    };
    const auto paste = [](const QString& what) {
        return [what](QAbstractScrollArea* e) {
            QApplication::clipboard()->setText(what);
            QMetaObject::invokeMethod(e, "paste");
        };
    };
    const auto undo = [&] { both([](QAbstractScrollArea* e) { QMetaObject::invokeMethod(e, "undo"); }); };
    const auto redo = [&] { both([](QAbstractScrollArea* e) { QMetaObject::invokeMethod(e, "redo"); }); };
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"typing at a soft break",
         [&] {
             select(softBreak(0), softBreak(0));
             both(typed(QStringLiteral("ab")));
         }},
        {"typing just past a soft break",
         [&] {
             select(softBreak(1), softBreak(1));
             both(typed(QStringLiteral("c")));
         }},
        {"Backspace just past a soft break",
         [&] {
             select(softBreak(2), softBreak(2));
             both([](QAbstractScrollArea* e) { key(e, Qt::Key_Backspace); });
         }},
        {"Delete just before a soft break",
         [&] {
             select(softBreak(2), softBreak(2));
             both([](QAbstractScrollArea* e) { key(e, Qt::Key_Delete); });
         }},
        {"a line break typed at a soft break",
         [&] {
             select(softBreak(0), softBreak(0));
             both([](QAbstractScrollArea* e) { key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); });
         }},
        {"Backspace over that line break", [&] { both([](QAbstractScrollArea* e) { key(e, Qt::Key_Backspace); }); }},
        {"undo", undo},
        {"undo again", undo},
        {"redo", redo},
        {"a selection across a soft break typed over",
         [&] {
             select(softBreak(1) - 5, softBreak(1) + 5);
             both(typed(QStringLiteral("z")));
         }},
        {"a paste of lines across two soft breaks",
         [&] {
             select(softBreak(1) - 3, softBreak(2) + 3);
             both(paste(QStringLiteral("one\ntwo\r\nthree")));
         }},
        {"a line far longer than a paragraph pasted",
         [&] {
             select(softBreak(0) - 2, softBreak(0) - 2);
             both(paste(longLine(30000)));
         }},
        {"undo of the paste", undo},
        {"undo of the lines", undo},
        {"redo of the lines", redo},
        {"redo of the paste", redo},
        {"a cut across a soft break",
         [&] {
             select(softBreak(3) - 4, softBreak(3) + 4);
             model.cut();
             const QString fromModel = QApplication::clipboard()->text();
             editor()->cut();
             EXPECT_EQ(QApplication::clipboard()->text(), fromModel);
         }},
        {"undo of the cut", undo},
        {"everything set anew",
         [&] {
             controller.setText(start);
             model.setPlainText(start);
             model.moveCursor(QTextCursor::End);
         }},
    };
    for (const auto& each : edits) {
        SCOPED_TRACE(each.what);
        each.edit();
        const QTextCursor cursor = model.textCursor();
        EXPECT_EQ(controller.value(), (TextFieldValue{model.toPlainText(), cursor.anchor(), cursor.position()}));
    }

    // A copied selection across soft breaks is the text's, with none of them.
    select(softBreak(0) - 10, softBreak(2) + 10);
    const auto [fromModel, fromArea] = copies();
    EXPECT_EQ(fromArea, fromModel);
}

// However a line of a hundred thousand characters comes in, the value reads it whole, and the document
// holds it as the one paragraph it is: set by the program, pasted, put straight into the editor, or grown
// by one typed key.
TEST_F(LongLinesTest, ALongLineIsOneParagraphReadWhole)
{
    const QString huge = longLine(100'000);
    const struct {
        const char* what;
        std::function<void()> edit;
        QString text;
    } ways[] = {
        {"set", [&] { controller.setText(huge); }, huge},
        {"pasted",
         [&] {
             controller.setText(QStringLiteral("ab"));
             controller.setSelection(1, 1);
             QApplication::clipboard()->setText(huge);
             editor()->paste();
         },
         QStringLiteral("a") + huge + QStringLiteral("b")},
        {"put into the editor", [&] { editor()->setPlainText(huge); }, huge},
        {"grown by a key",
         [&] {
             controller.setText(huge);
             key(editor(), 0, Qt::NoModifier, QStringLiteral("y"));
         },
         huge + u'y'},
    };
    for (const auto& each : ways) {
        SCOPED_TRACE(each.what);
        each.edit();
        EXPECT_EQ(controller.text(), each.text);
        EXPECT_EQ(editor()->document()->blockCount(), 1);
    }
}

// Assistive technology reads and edits the text at the text's positions, with none of the soft breaks.
TEST_F(LongLinesTest, AssistiveTechnologyReadsTheText)
{
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(editor());
    ASSERT_TRUE(read && read->textInterface() && read->editableTextInterface());
    EXPECT_EQ(read->role(), QAccessible::EditableText);
    EXPECT_EQ(read->text(QAccessible::Value), start);
    QAccessibleTextInterface* text = read->textInterface();
    EXPECT_EQ(text->characterCount(), start.size());

    const int at = softBreak(1);
    text->setSelection(0, at - 3, at + 3);
    EXPECT_EQ(controller.value(), (TextFieldValue{start, at - 3, at + 3}));
    int from = 0;
    int to = 0;
    text->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(at - 3, at + 3));
    EXPECT_EQ(text->text(from, to), start.mid(at - 3, 6));

    read->editableTextInterface()->replaceText(at - 3, at + 3, QStringLiteral("|"));
    const QString replaced = QString(start).replace(at - 3, 6, QStringLiteral("|"));
    EXPECT_EQ(controller.text(), replaced);
    EXPECT_EQ(read->text(QAccessible::Value), replaced);
}

} // namespace
} // namespace qb
