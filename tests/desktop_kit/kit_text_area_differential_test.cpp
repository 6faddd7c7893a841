#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace qb {
namespace {

// Characters of several code units that a person types as one: an emoji with its variation selector, a
// letter with a combining mark, a character beyond the basic plane, a family joined by ZWJs, a flag, a
// skin tone and a flag of tags.
const QStringList kGraphemes = {
    QStringLiteral("\u2764\ufe0f"),
    QStringLiteral("e\u0301"),
    QString::fromUtf8("\xF0\x9F\x98\x80"),
    QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"),
    QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"),
    QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"),
    QString::fromUtf8("\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE\xF3\xA0\x81\xA7"
                      "\xF3\xA0\x81\xBF"),
};

// One line of twelve thousand characters: words of nine letters and a space, so that a space ends at every
// thousandth character.
QString wordLine()
{
    QString out;
    for (int i = 0; out.size() < 12000; ++i)
        out += QStringLiteral("word%1 ").arg(i, 5, 10, QChar(u'0'));
    return out;
}

// A text told by its length, the place where it first differs from `other`, and what is around that.
std::string told(const QString& text, const QString& other)
{
    qsizetype at = 0;
    while (at < text.size() && at < other.size() && text[at] == other[at])
        ++at;
    QString near = text.mid(std::max<qsizetype>(0, at - 8), 16);
    near.replace(u'\n', u'|');
    return std::to_string(text.size()) + " characters, at " + std::to_string(at) + " \"" + near.toStdString() + "\"";
}

// A stock editor beside the kit's text area, given the same edits: the area's value, text and selection
// both, must be what the stock editor holds after each.
class BesidePlainEditor : public ::testing::Test {
protected:
    BesidePlainEditor()
    {
        area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
        area->editor()->setFocus();
        stock.resize(area->editor()->size());
    }

    TextAreaEditor* own() const { return area->editor(); }

    void setText(const QString& text)
    {
        controller.setText(text);
        stock.setPlainText(text);
        stock.moveCursor(QTextCursor::End);
    }

    // The program's selection in the area, a person's in the stock editor.
    void select(int anchor, int caret)
    {
        controller.setSelection(anchor, caret);
        QTextCursor cursor = stock.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        stock.setTextCursor(cursor);
    }

    void both(const std::function<void(QAbstractScrollArea*)>& act)
    {
        act(&stock);
        act(own());
    }

    static void key(QAbstractScrollArea* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(editor, &press);
    }
    static void type(QAbstractScrollArea* editor, const QString& text) { key(editor, 0, Qt::NoModifier, text); }
    // An input method composes `preedit` over `replaced` characters before the caret (none: at the caret),
    // then commits `commit` in its place.
    static void compose(QAbstractScrollArea* editor, const QString& preedit, const QString& commit, int replaced = 0)
    {
        if (!preedit.isEmpty()) {
            QInputMethodEvent composing(
                preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1)});
            QCoreApplication::sendEvent(editor, &composing);
        }
        QInputMethodEvent done;
        done.setCommitString(commit, -replaced, replaced);
        QCoreApplication::sendEvent(editor, &done);
    }
    static void paste(QAbstractScrollArea* editor, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QMetaObject::invokeMethod(editor, "paste");
    }
    // A drop of `text` from another application at `at` in the editor's viewport, as the window system
    // delivers one: the drag enters, moves and drops.
    static void drop(TextAreaEditor* editor, QPoint at, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &move);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &event);
    }
    // What the stock editor's drop of `text` at `position` leaves, which it cannot always be asked for:
    // it asks for the caret's line inside the drop's edit, from a paragraph not laid out again yet, and
    // may crash. Its point is not asked either: the stock editor scrolled within a paragraph can map a
    // point a line away from where it shows the caret.
    void stockDrop(int position, const QString& text)
    {
        QTextCursor insertion(stock.document());
        insertion.setPosition(position);
        insertion.beginEditBlock();
        insertion.insertFragment(QTextDocumentFragment::fromPlainText(text));
        insertion.endEditBlock();
        stock.setTextCursor(insertion);
    }
    // A drop in the area's editor at a point, as the window system delivers one, where the stock editor
    // takes it at `position`.
    void dropBoth(int position, const std::function<QPoint(TextAreaEditor*)>& at, const QString& text)
    {
        stockDrop(position, text);
        drop(own(), at(own()), text);
    }
    // Where the caret of `position` stands in the editor's viewport; nothing while it is out of view.
    static std::optional<QPoint> spot(TextAreaEditor* editor, int position)
    {
        QTextCursor cursor(editor->document());
        cursor.setPosition(position);
        const QPoint at = editor->cursorRect(cursor).center();
        return editor->viewport()->rect().contains(at) ? std::optional(at) : std::nullopt;
    }
    // A point in the viewport on the caret's row, right of everything on it.
    static QPoint rightOfCaret(TextAreaEditor* editor)
    {
        return QPoint(editor->viewport()->width() - 2, editor->cursorRect().center().y());
    }

    // Where the caret of `position` stands in either editor's viewport.
    static QRect caretOf(QAbstractScrollArea* editor, int position)
    {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
            QTextCursor cursor(plain->document());
            cursor.setPosition(position);
            return plain->cursorRect(cursor);
        }
        auto* own = static_cast<TextAreaEditor*>(editor);
        QTextCursor cursor(own->document());
        cursor.setPosition(position);
        return own->cursorRect(cursor);
    }
    // A pointer event at the place of `position` in the editor's viewport, `dx` to its right.
    static void pointer(QAbstractScrollArea* editor, QEvent::Type type, int position, qreal dx = 0,
                        Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect caret = caretOf(editor, position);
        pointerAt(editor, type, QPointF(caret.x() + dx, caret.center().y()), button, modifiers);
    }
    // A pointer event at a point of the editor's viewport.
    static void pointerAt(QAbstractScrollArea* editor, QEvent::Type type, QPointF at,
                          Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::LeftButton)
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, at, editor->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QCoreApplication::sendEvent(editor->viewport(), &event);
    }

    // The stock editor shown below the area, wrapping its text at the area's width in the area's font, its
    // text at its viewport's left edge: a point of either viewport falls on the same place of the same line.
    void lineUp()
    {
        host.place(&stock, QPoint(20, 160), QSize(300, 180));
        stock.setFrameShape(QFrame::NoFrame);
        stock.document()->setDocumentMargin(0);
        stock.setFont(own()->font());
        QApplication::sendPostedEvents();
        // The same width to wrap at: the stock editor's whole viewport, the area's less the caret's pixel.
        stock.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stock.resize(own()->viewport()->width() - 1, 180);
        QApplication::sendPostedEvents();
    }
    // The line of display the stock editor shows a caret of `position` on.
    int stockLine(int position) const
    {
        const QTextBlock block = stock.document()->findBlock(position);
        return block.firstLineNumber() + block.layout()->lineForTextPosition(position - block.position()).lineNumber();
    }
    // The caret stands where the stock editor's stands: on the same line, within a pixel of the same x.
    ::testing::AssertionResult caretBeside() const
    {
        const QRect expected = stock.cursorRect();
        const QRect actual = own()->cursorRect();
        const int line = qRound((actual.y() + own()->verticalScrollBar()->value()) / own()->lineHeight());
        const int expectedLine = stockLine(stock.textCursor().position());
        if (line == expectedLine && std::abs(actual.x() - expected.x()) <= 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the caret stands on line " << line << " at " << actual.x() << ", the stock editor's on line "
               << expectedLine << " at " << expected.x();
    }

    // An input method composes `text` at the caret, its caret `cursor` characters into it, with `formats`.
    static void composing(QAbstractScrollArea* editor, const QString& text, int cursor,
                          const QList<QInputMethodEvent::Attribute>& formats = {})
    {
        QInputMethodEvent event(text,
                                QList{QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1)} + formats);
        QCoreApplication::sendEvent(editor, &event);
    }
    // The text an input method composes in the paragraph of the editor's caret.
    static QString composed(QAbstractScrollArea* editor)
    {
        const auto* plain = qobject_cast<QPlainTextEdit*>(editor);
        const QTextCursor cursor = plain ? plain->textCursor() : static_cast<TextAreaEditor*>(editor)->textCursor();
        return cursor.block().layout()->preeditAreaText();
    }
    // What an input method reads of the editor that has the focus, as it asks: the caret and the anchor
    // among the text about the caret, the selection, and the line and x where the caret stands.
    struct Reading {
        int caret = 0;
        int anchor = 0;
        QString surrounding;
        QString selection;
        int line = 0;
        int x = 0;
        bool operator==(const Reading&) const = default;
    };
    // Two readings alike, the caret's x within the pixel each editor rounds it to.
    static ::testing::AssertionResult alike(const Reading& actual, const Reading& expected)
    {
        Reading moved = actual;
        moved.x = expected.x;
        if (std::abs(actual.x - expected.x) <= 1 && moved == expected)
            return ::testing::AssertionSuccess();
        const auto told = [](const Reading& r) {
            return "caret " + std::to_string(r.caret) + ", anchor " + std::to_string(r.anchor) + " in \"" +
                   r.surrounding.toStdString() + "\", \"" + r.selection.toStdString() + "\" selected, on line " +
                   std::to_string(r.line) + " at " + std::to_string(r.x);
        };
        return ::testing::AssertionFailure()
               << "it reads " << told(actual) << "; of the stock editor " << told(expected);
    }
    // The window takes the platform's focus, as a person's click on it gives it: only then is an input method
    // told of the widget that has the focus.
    void activate()
    {
        host.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusWindow(), host.windowHandle());
    }
    // `editor` takes the focus, as a click on it gives it.
    static void focus(QAbstractScrollArea* editor)
    {
        editor->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QGuiApplication::focusObject(), editor);
    }
    Reading reading() const
    {
        const auto ask = [](Qt::InputMethodQuery query) { return QInputMethod::queryFocusObject(query, {}); };
        const QRect rect = ask(Qt::ImCursorRectangle).toRect();
        return {ask(Qt::ImCursorPosition).toInt(),      ask(Qt::ImAnchorPosition).toInt(),
                ask(Qt::ImSurroundingText).toString(),  ask(Qt::ImCurrentSelection).toString(),
                qRound(rect.y() / own()->lineHeight()), rect.x()};
    }
    // What `viewport` shows, as the window paints it.
    QImage shown(QWidget* viewport)
    {
        return host.grab(QRect(viewport->mapTo(&host, QPoint()), viewport->size())).toImage();
    }

    // Chooses the action of the editor's context menu named `name`, as a person would with the pointer.
    static void choose(QAbstractScrollArea* editor, const char* name)
    {
        const QPoint at = editor->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(editor->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String(name) && action->isEnabled())
                action->trigger();
        }
        menu->close();
    }

    // The value, and what assistive technology reads of the area, are the stock editor's text and selection.
    ::testing::AssertionResult same() const
    {
        const QTextCursor cursor = stock.textCursor();
        const TextFieldValue expected{stock.toPlainText(), cursor.anchor(), cursor.position()};
        const TextFieldValue actual = controller.value();
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(own());
        QAccessibleTextInterface* text = read->textInterface();
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        const int caret = text->cursorPosition();
        const int anchor = text->selectionCount() == 0 ? caret : start == caret ? end : start;
        const TextFieldValue heard{read->text(QAccessible::Value), anchor, caret};
        if (actual == expected && heard == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the area holds " << told(actual.text, expected.text) << " selected " << actual.anchor << "–"
               << actual.caret << " (read as " << told(heard.text, expected.text) << " selected " << heard.anchor << "–"
               << heard.caret << "), the stock editor " << told(expected.text, actual.text) << " selected "
               << cursor.anchor() << "–" << cursor.position();
    }

    KitHost host;
    TextFieldController controller;
    KitTextArea* area = nullptr;
    QPlainTextEdit stock;
};

// The short sequences that once changed a note of one long line: each is a case of its own, over a line of
// twelve thousand characters whose places at 4000 and 8000 are where such a line was cut.
TEST_F(BesidePlainEditor, ShortSequencesAroundTheCutsOfALongLine)
{
    const QString line = wordLine();
    const QString emoji = kGraphemes[5];
    const auto enter = [](QAbstractScrollArea* e) { key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); };
    const auto backspace = [](QAbstractScrollArea* e) { key(e, Qt::Key_Backspace); };
    const auto del = [](QAbstractScrollArea* e) { key(e, Qt::Key_Delete); };
    const auto undo = [](QAbstractScrollArea* e) { key(e, Qt::Key_Z, Qt::ControlModifier); };
    const auto left = [](QAbstractScrollArea* e) { key(e, Qt::Key_Left); };
    const auto typed = [](const QString& text) { return [text](QAbstractScrollArea* e) { type(e, text); }; };
    const auto committed = [](const QString& text) { return [text](QAbstractScrollArea* e) { compose(e, {}, text); }; };
    using Act = std::function<void(QAbstractScrollArea*)>;
    struct Case {
        const char* what;
        QString text;
        int anchor;
        int caret;
        QList<Act> acts;
    };
    const QString withEmoji = QString(line).insert(8010, emoji);
    const Case cases[] = {
        {"Return twice before a cut", line, 4000, 4000, {enter, enter}},
        {"an input method's character before a cut", line, 4000, 4000, {committed(QStringLiteral("x"))}},
        {"an input method's character after a cut", line, 4001, 4001, {left, committed(QStringLiteral("x"))}},
        {"an input method's character inside the piece after a cut",
         line,
         6000,
         6000,
         {committed(QStringLiteral("x"))}},
        {"an input method composing, then committing, before a cut", line, 4000, 4000, {[](QAbstractScrollArea* e) {
             compose(e, QStringLiteral("ni"), QStringLiteral("你"));
         }}},
        {"a selection from one cut back to the one before typed over with a line and an emoji",
         line,
         8000,
         4000,
         {enter, typed(QStringLiteral("a")), typed(kGraphemes[0]), typed(QStringLiteral("b"))}},
        {"Delete at a cut, then Undo", line, 4000, 4000, {del, undo}},
        {"Backspace after a cut, then Undo", line, 4001, 4001, {left, backspace, undo}},
        {"Delete three times at a cut, then Undo", line, 4000, 4000, {del, del, del, undo}},
        {"Backspace three times after a cut, then Undo",
         line,
         4001,
         4001,
         {left, backspace, backspace, backspace, undo}},
        {"a selection over a cut deleted, then a line typed",
         line,
         3995,
         4005,
         {del, typed(QStringLiteral("new")), enter, typed(QStringLiteral("line"))}},
        {"lines pasted before a cut", line, 4000, 4000, {[](QAbstractScrollArea* e) {
             paste(e, QStringLiteral("a\n\nb"));
         }}},
        {"a selection over two cuts deleted, then Delete into an emoji", withEmoji, 3990, 8010, {backspace, del}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        setText(each.text);
        select(each.anchor, each.caret);
        for (const Act& act : each.acts) {
            both(act);
            ASSERT_TRUE(same());
        }
    }
}

// Deletions by key, each sequence then undone step by step and done again: the steps are the stock
// editor's, whose document merges a deletion into the one before where their characters lay side by side in
// its store (after an undo too, or across a Backspace then a Delete) and not where they lay apart (text
// typed in between, a paragraph break).
TEST_F(BesidePlainEditor, DeletionsFallIntoTheUndoStepsOfAPlainEditor)
{
    using Act = std::function<void(QAbstractScrollArea*)>;
    const auto press = [](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [code, modifiers](QAbstractScrollArea* e) { key(e, code, modifiers); };
    };
    const Act del = press(Qt::Key_Delete);
    const Act backspace = press(Qt::Key_Backspace);
    const Act left = press(Qt::Key_Left);
    const Act right = press(Qt::Key_Right);
    const Act undo = press(Qt::Key_Z, Qt::ControlModifier);
    const Act wordBack = press(Qt::Key_Backspace, Qt::ControlModifier);
    const Act wordOn = press(Qt::Key_Delete, Qt::ControlModifier);
    const Act enter = [](QAbstractScrollArea* e) { key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); };
    const auto typed = [](const QString& text) { return [text](QAbstractScrollArea* e) { type(e, text); }; };
    const QString words = QStringLiteral("one two three\nfour five six");
    const QString emoji = kGraphemes.join(QString()) + QStringLiteral(" tail");
    struct Case {
        const char* what;
        QString text;
        int caret;
        QList<Act> acts;
    };
    const Case cases[] = {
        {"Delete three times", words, 4, {del, del, del}},
        {"Delete, undo, then Delete twice", words, 4, {del, undo, del, del}},
        {"Backspace three times", words, 7, {backspace, backspace, backspace}},
        {"Backspace, then Delete", words, 7, {backspace, del, del}},
        {"Delete, then Backspace", words, 7, {del, backspace}},
        {"Delete into text typed in between", words, 4, {typed(QStringLiteral("ab")), left, left, del, del, del, del}},
        {"Backspace out of text typed in between",
         words,
         4,
         {typed(QStringLiteral("ab")), backspace, backspace, backspace, backspace}},
        {"Delete at a paragraph's end, then on", words, 13, {del, del, del}},
        {"Backspace at a paragraph's start, then on", words, 14, {backspace, backspace, backspace}},
        {"Delete over characters of several code units", emoji, 0, {del, del, del, del, del, del, del, del}},
        {"Backspace over characters of several code units",
         emoji,
         int(emoji.size()) - 5,
         {backspace, backspace, backspace, backspace, backspace}},
        {"Delete after a Delete left behind", words, 8, {del, left, left, del, right, del}},
        {"words back and on", words, 8, {wordBack, wordOn, wordBack, del, wordOn}},
        {"Return, then Backspace", words, 3, {enter, backspace, backspace, enter}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        setText(each.text);
        select(each.caret, each.caret);
        for (const Act& act : each.acts) {
            both(act);
            ASSERT_TRUE(same());
        }
        for (int step = 0; step < int(each.acts.size()) + 1; ++step) {
            both(undo);
            ASSERT_TRUE(same()) << "undo " << step;
        }
        for (int step = 0; step < int(each.acts.size()) + 1; ++step) {
            both(press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
            ASSERT_TRUE(same()) << "redo " << step;
        }
    }
}

// A long line with a run of characters of several code units where it was once cut, at 4000: Delete and
// Backspace at each place there take what they take in a stock editor, never half of a character.
TEST_F(BesidePlainEditor, DeletionsInALongLineOfEmojiTakeWholeCharacters)
{
    for (const QString& grapheme : kGraphemes) {
        SCOPED_TRACE(grapheme.toStdString());
        const int size = int(grapheme.size());
        const int from = 3600 / size * size;
        const QString line = wordLine().replace(from, 600, grapheme.repeated(600 / size + 1));
        for (int at = 4000 - size - 1; at <= 4000 + size + 1; ++at) {
            setText(line);
            select(at, at);
            both([](QAbstractScrollArea* e) { key(e, Qt::Key_Delete); });
            both([](QAbstractScrollArea* e) { key(e, Qt::Key_Backspace); });
            ASSERT_TRUE(same()) << at;
        }
    }
}

// A text from another application dropped onto the last line of a note of one paragraph that scrolls, and
// a text set by the program with each kind of line break: the area ends with the stock editor's text and
// caret.
TEST_F(BesidePlainEditor, ADropOntoTheLastLineAndATextWithLineBreaksLeaveWhatAPlainEditorLeaves)
{
    QString note;
    for (int i = 0; note.size() < 200; ++i)
        note += QStringLiteral("word%1 ").arg(i);
    note.truncate(200);
    setText(note);
    const int at = int(note.size()) - 10;
    select(at, at);
    const QString dropped = QStringLiteral("dropped ").repeated(13).left(100);
    dropBoth(
        at, [](TextAreaEditor* e) { return e->cursorRect().center(); }, dropped);
    ASSERT_TRUE(same());
    EXPECT_EQ(stock.textCursor().position(), at + 100);

    for (const QString& lineBreak : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                     QStringLiteral("\u2028"), QStringLiteral("\u2029")}) {
        SCOPED_TRACE(QString(lineBreak).toUtf8().toHex().toStdString());
        setText(QStringLiteral("one%1two%1%1three").arg(lineBreak));
        EXPECT_TRUE(same());
    }
}

// The pointer selects as in the stock editor: a double click a word and, dragged on, whole words; a third
// click a paragraph and, dragged on, whole paragraphs; shift and a click extend what was chosen.
TEST_F(BesidePlainEditor, DoubleAndTripleClicksSelectWordsAndParagraphs)
{
    host.place(&stock, QPoint(20, 160), QSize(300, 180));
    stock.setFont(own()->font());
    setText(QStringLiteral("first paragraph here\nsecond one with words\nthird\nfourth line of it\nfifth"));
    select(0, 0);
    const auto both = [&](QEvent::Type type, int position, qreal dx = 0,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pointer(&stock, type, position, dx, Qt::LeftButton, modifiers);
        pointer(own(), type, position, dx, Qt::LeftButton, modifiers);
    };
    const auto doubleClick = [&](int position) {
        both(QEvent::MouseButtonPress, position);
        both(QEvent::MouseButtonRelease, position);
        both(QEvent::MouseButtonDblClick, position);
    };
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a double click in a word", [&] { doubleClick(32); }},
        {"held and dragged into a later word", [&] { both(QEvent::MouseMove, 40, 2); }},
        {"into an earlier word", [&] { both(QEvent::MouseMove, 23); }},
        {"to a line below, past its words", [&] { both(QEvent::MouseMove, 45); }},
        {"released", [&] { both(QEvent::MouseButtonRelease, 45); }},
        {"a click elsewhere",
         [&] {
             both(QEvent::MouseButtonPress, 3);
             both(QEvent::MouseButtonRelease, 3);
         }},
        {"a double click and a third click",
         [&] {
             doubleClick(28);
             both(QEvent::MouseButtonPress, 28);
         }},
        {"dragged down two paragraphs", [&] { both(QEvent::MouseMove, 55); }},
        {"dragged up above the paragraph", [&] { both(QEvent::MouseMove, 5); }},
        {"back into the paragraph", [&] { both(QEvent::MouseMove, 30); }},
        {"released", [&] { both(QEvent::MouseButtonRelease, 30); }},
        {"shift and a click",
         [&] {
             both(QEvent::MouseButtonPress, 60, 0, Qt::ShiftModifier);
             both(QEvent::MouseButtonRelease, 60, 0, Qt::ShiftModifier);
         }},
        {"a double click on the last paragraph, then shift and a click before it",
         [&] {
             doubleClick(72);
             both(QEvent::MouseButtonPress, 50, 0, Qt::ShiftModifier);
             both(QEvent::MouseButtonRelease, 50, 0, Qt::ShiftModifier);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_TRUE(same());
    }
}

// Points right of a line's end and beyond it, on each line of a paragraph that wraps at spaces, between
// emoji and between letters with combining marks: a click, Shift and a click, a drag from the start and a
// drop there, and Up and Down from there, each followed by a key, leave the stock editor's text, and the
// caret stands where the stock editor's does. A place there inside a character would split it.
TEST_F(BesidePlainEditor, PointsRightOfALinesEndLeaveWhatAPlainEditorLeaves)
{
    // Three lines high whatever it holds, so every line of a note stays in view as the edits shorten it.
    area->setLines(3, 3);
    lineUp();
    const QFontMetricsF metrics(own()->font());
    const qreal width = own()->viewport()->width() - 1;
    // A paragraph of three lines of `grapheme` in words: a full line, a short one that breaks at a space
    // before a word too long for its rest, and that word.
    const auto shaped = [&](const QString& grapheme) {
        const auto word = [&](int count) { return grapheme.repeated(count); };
        int across = 1;
        while (metrics.horizontalAdvance(word(across + 1)) <= width)
            ++across;
        return word(across) + u' ' + word(2) + u' ' + word(across - 1);
    };
    // A paragraph of `unit`s just past two lines.
    const auto run = [&](const std::function<QString(int)>& unit) {
        QString out;
        int i = 0;
        while (metrics.horizontalAdvance(out) < width * 2.4)
            out += unit(i++);
        return out;
    };
    const struct {
        const char* what;
        QString text;
    } notes[] = {
        {"words", run([](int i) { return QStringLiteral("w%1 ").arg(i); })},
        {"emoji", run([](int) { return kGraphemes[2]; })},
        {"letters with combining marks",
         run([](int i) { return i % 2 ? QStringLiteral("e\u0301") : QStringLiteral("a\u0308\u0301"); })},
        {"words of emoji",
         run([](int i) { return kGraphemes[i % kGraphemes.size()] + QString(i % 4 == 3 ? 1 : 0, u' '); })},
        {"letters in lines long and short", shaped(QStringLiteral("m"))},
        {"emoji in lines long and short", shaped(kGraphemes[2])},
        {"combining marks in lines long and short", shaped(kGraphemes[1])},
        {"skin tones in lines long and short", shaped(kGraphemes[5])},
        // Rows that end in a character of several code points, each row as full as the next.
        {"skin tones", run([](int) { return kGraphemes[5]; })},
        {"flags", run([](int) { return kGraphemes[4]; })},
        {"letters with two combining marks", run([](int) { return QStringLiteral("e\u0301\u0323"); })},
    };
    const auto typeAKey = [](QAbstractScrollArea* e) { type(e, QStringLiteral("Z")); };
    for (const auto& note : notes) {
        SCOPED_TRACE(note.what);
        setText(note.text);
        QApplication::sendPostedEvents();
        // Each line's middle and the width of its text, its spaces at the end left out, as the stock
        // editor lays it out; its layout goes with each new text.
        QList<std::pair<qreal, qreal>> lines;
        const QTextLayout* laid = stock.document()->firstBlock().layout();
        for (int number = 0; number < laid->lineCount(); ++number) {
            const QTextLine line = laid->lineAt(number);
            lines.append({line.y() + line.height() / 2, line.naturalTextWidth()});
        }
        ASSERT_EQ(lines.size(), 3) << "the note does not fill the area's three lines";
        const int size = int(note.text.size());
        for (int number = 0; number < lines.size(); ++number) {
            const auto [y, textWidth] = lines[number];
            // In the right half of the last character, just past the text, and at the viewport's edge.
            for (const qreal x : {textWidth - 1, textWidth + 1, width - 1}) {
                const QPointF at(x, y);
                const auto click = [&](Qt::KeyboardModifiers modifiers) {
                    return [at, modifiers](QAbstractScrollArea* e) {
                        pointerAt(e, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
                        pointerAt(e, QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
                    };
                };
                using Act = std::function<void(QAbstractScrollArea*)>;
                struct Way {
                    const char* what;
                    const char* key;
                    std::function<void()> before;
                    QList<Act> acts;
                };
                const Way ways[] = {
                    {"a click", "", [] {}, {click(Qt::NoModifier)}},
                    {"Shift and a click, then Delete",
                     "",
                     [&] { select(size, size); },
                     {click(Qt::ShiftModifier), [](QAbstractScrollArea* e) { key(e, Qt::Key_Delete); }}},
                    {"a drag from the start",
                     "",
                     [&] { select(0, 0); },
                     {[](QAbstractScrollArea* e) { pointerAt(e, QEvent::MouseButtonPress, QPointF(1, 1)); },
                      [at](QAbstractScrollArea* e) { pointerAt(e, QEvent::MouseMove, at); },
                      [at](QAbstractScrollArea* e) { pointerAt(e, QEvent::MouseButtonRelease, at); }}},
                    {"a drop", "", [] {}, {[&](QAbstractScrollArea* e) {
                         if (e == &stock)
                             stockDrop(stock.cursorForPosition(at.toPoint()).position(), QStringLiteral("D"));
                         else
                             drop(own(), at.toPoint(), QStringLiteral("D"));
                     }}},
                };
                // A click, then a key that moves the caret a line or a page, or selects by one.
                QList<Way> all(std::begin(ways), std::end(ways));
                for (const auto& [name, code] :
                     {std::pair("Up", Qt::Key_Up), std::pair("Down", Qt::Key_Down),
                      std::pair("Page Up", Qt::Key_PageUp), std::pair("Page Down", Qt::Key_PageDown)}) {
                    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
                        all.append({modifiers != Qt::NoModifier ? "a click, then Shift and " : "a click, then ",
                                    name,
                                    [] {},
                                    {click(Qt::NoModifier),
                                     [code, modifiers](QAbstractScrollArea* e) { key(e, code, modifiers); }}});
                    }
                }
                for (const Way& way : all) {
                    SCOPED_TRACE(testing::Message() << way.what << way.key << " on line " << number << " at x " << x);
                    setText(note.text);
                    // Laid out as a person would find it, three lines high and as wide as the stock editor.
                    QApplication::sendPostedEvents();
                    ASSERT_EQ(own()->viewport()->width() - 1, stock.viewport()->width());
                    ASSERT_LT(y, own()->viewport()->height());
                    way.before();
                    for (const Act& act : way.acts)
                        both(act);
                    ASSERT_TRUE(same());
                    ASSERT_TRUE(caretBeside());
                    both(typeAKey);
                    ASSERT_TRUE(same());
                }
            }
        }
    }
}

// The context menu is the stock editor's: its actions, their shortcuts and icons from the desktop's theme,
// and which of them can be chosen, for a field empty, with a selection, after an edit and one taken back,
// and read only.
TEST_F(BesidePlainEditor, TheContextMenuIsThePlainEditors)
{
    // A theme that has an icon for each of the menu's actions.
    QTemporaryDir themes;
    const QString folder = themes.filePath(QStringLiteral("menu/16x16/actions"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile index(themes.filePath(QStringLiteral("menu/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=menu\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\n");
    index.close();
    for (const char* name :
         {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete", "edit-select-all"}) {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkCyan);
        ASSERT_TRUE(icon.save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png")));
    }
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("menu"));
    ASSERT_FALSE(QIcon::fromTheme(QStringLiteral("edit-undo")).isNull());

    // Each action told by its name, text, icon and whether it can be chosen.
    const auto menuOf = [](QMenu* menu) {
        QStringList out;
        for (const QAction* action : menu->actions()) {
            out.append(action->isSeparator()
                           ? QStringLiteral("---")
                           : QStringList{action->objectName(), action->text(), action->icon().name(),
                                         action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")}
                                 .join(u' '));
        }
        delete menu;
        return out.join(u'\n').toStdString();
    };
    const auto readOnly = [&](bool on) {
        stock.setReadOnly(on);
        area->setReadOnly(on);
    };
    const struct {
        const char* what;
        std::function<void()> state;
    } states[] = {
        {"empty, an empty clipboard",
         [&] {
             setText({});
             QApplication::clipboard()->clear();
         }},
        {"a selection, text on the clipboard",
         [&] {
             setText(QStringLiteral("some words"));
             select(0, 4);
             QApplication::clipboard()->setText(QStringLiteral("pasted"));
         }},
        {"after an edit", [&] { both([](QAbstractScrollArea* e) { type(e, QStringLiteral("x")); }); }},
        {"after it was taken back",
         [&] { both([](QAbstractScrollArea* e) { key(e, Qt::Key_Z, Qt::ControlModifier); }); }},
        {"read only, with a selection",
         [&] {
             select(0, 4);
             readOnly(true);
         }},
    };
    for (const auto& each : states) {
        SCOPED_TRACE(each.what);
        each.state();
        EXPECT_EQ(menuOf(own()->createStandardContextMenu()), menuOf(stock.createStandardContextMenu()));
    }
    readOnly(false);
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(searchPaths);
}

// Paragraphs that run right to left, alone or mixed with left-to-right words and numbers, and wrapped, lie
// as in the stock editor: each place's caret on the same line, at the same spot.
TEST_F(BesidePlainEditor, RightToLeftParagraphsLieAsInAPlainEditor)
{
    const QString hebrew = QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");
    const QString arabic = QString::fromUtf8("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7");
    const QStringList paragraphs = {
        hebrew + QStringLiteral(" ") + arabic,
        hebrew + QStringLiteral(" world 42 ") + arabic + QStringLiteral(" 7.5"),
        QStringLiteral("hello ") + hebrew + QStringLiteral(" again"),
        QStringLiteral("123 ") + arabic,
        (QStringLiteral("alpha ") + hebrew + u' ' + arabic + QStringLiteral(" 2024 ")).repeated(12),
    };
    setText(paragraphs.join(u'\n'));
    select(0, 0);
    lineUp();
    ASSERT_EQ(own()->verticalScrollBar()->value(), 0);
    const int size = int(stock.toPlainText().size());
    for (int at = 0; at <= size; ++at) {
        const QRect expected = caretOf(&stock, at);
        const QRect actual = caretOf(own(), at);
        SCOPED_TRACE(at);
        EXPECT_EQ(qRound(actual.y() / own()->lineHeight()), stockLine(at));
        EXPECT_NEAR(actual.x(), expected.x(), 1);
    }
}

// Along a typed sequence the input method is told to read again wherever what it reads changes, as by the
// stock editor, and reads what it reads there: the caret, the anchor and the text about them, the selection,
// and where the caret stands.
TEST_F(BesidePlainEditor, TheInputMethodIsToldOfEachChangeAsByAPlainEditor)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    setText(QStringLiteral("one two\nthree"));
    select(4, 4);
    lineUp();
    int told = 0;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, &host, [&] { ++told; });
    const auto keyed = [](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [code, modifiers](QAbstractScrollArea* e) { key(e, code, modifiers); };
    };
    const auto typed = [](const QString& text) { return [text](QAbstractScrollArea* e) { type(e, text); }; };
    const struct {
        const char* what;
        std::function<void(QAbstractScrollArea*)> act;
    } steps[] = {
        {"a letter", typed(QStringLiteral("a"))},
        {"another", typed(QStringLiteral("b"))},
        {"an emoji", typed(kGraphemes[2])},
        {"Return", [](QAbstractScrollArea* e) { key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
        {"Left", keyed(Qt::Key_Left)},
        {"Shift and Left", keyed(Qt::Key_Left, Qt::ShiftModifier)},
        {"Backspace", keyed(Qt::Key_Backspace)},
        {"Delete", keyed(Qt::Key_Delete)},
        {"Up", keyed(Qt::Key_Up)},
        {"End", keyed(Qt::Key_End)},
        {"Down", keyed(Qt::Key_Down)},
        {"Home at the start", keyed(Qt::Key_Home, Qt::ControlModifier)},
        {"Left at the start", keyed(Qt::Key_Left)},
        {"a click",
         [](QAbstractScrollArea* e) {
             pointer(e, QEvent::MouseButtonPress, 9);
             pointer(e, QEvent::MouseButtonRelease, 9);
         }},
        {"a paste", [](QAbstractScrollArea* e) { paste(e, QStringLiteral("pasted")); }},
        {"an input method's text composed", [](QAbstractScrollArea* e) { composing(e, QStringLiteral("ni"), 2); }},
        {"and committed", [](QAbstractScrollArea* e) { compose(e, {}, QStringLiteral("你")); }},
        {"undo", keyed(Qt::Key_Z, Qt::ControlModifier)},
    };
    int toldInAll = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(focus(&stock));
        const Reading before = reading();
        told = 0;
        step.act(&stock);
        const Reading expected = reading();
        const int stockTold = told;
        ASSERT_NO_FATAL_FAILURE(focus(own()));
        told = 0;
        step.act(own());
        EXPECT_TRUE(alike(reading(), expected));
        if (expected != before) {
            EXPECT_GT(told, 0) << "the stock editor told it " << stockTold << " times";
        }
        toldInAll += told;
        ASSERT_TRUE(same());
    }
    EXPECT_GE(toldInAll, int(std::size(steps)) - 2);
}

// Scrolled by its bar, the note moves its caret on screen: the input method is told where it went, as by the
// stock editor.
TEST_F(BesidePlainEditor, AScrollTellsTheInputMethodWhereTheCaretWent)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    setText(QStringLiteral("a line\n").repeated(20));
    select(0, 0);
    lineUp();
    int told = 0;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, &host, [&] { ++told; });
    for (QAbstractScrollArea* editor :
         {static_cast<QAbstractScrollArea*>(&stock), static_cast<QAbstractScrollArea*>(own())}) {
        SCOPED_TRACE(editor == &stock ? "the stock editor" : "the area");
        ASSERT_NO_FATAL_FAILURE(focus(editor));
        const QRect before = QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect();
        told = 0;
        editor->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_GT(told, 0);
        const QRect after = QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect();
        EXPECT_NEAR(before.y() - after.y(), own()->lineHeight(), 1);
    }
}

// An input method composing near a line's end, its text in formats (underlined, the part being converted
// highlighted): its text wraps with the line as in the stock editor, drawn in its formats, and the input
// method is told the caret stands where it is within that text.
TEST_F(BesidePlainEditor, TextComposedNearALinesEndWrapsAndShowsItsFormatsAsInAPlainEditor)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    area->setLines(3, 3);
    lineUp();
    // Room at the line's end for "one two " of the composed text, not for "three" after it.
    const QFontMetricsF metrics(own()->font());
    const int across = int(stock.viewport()->width() / metrics.horizontalAdvance(u'w'));
    setText(QString(across - 10, u'w') + u' ');
    QApplication::sendPostedEvents();
    const QString preedit = QStringLiteral("one two three four");
    QTextCharFormat underlined;
    underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    QTextCharFormat converting = underlined;
    converting.setBackground(QColor(255, 200, 0));
    using Attribute = QInputMethodEvent::Attribute;
    const QList<Attribute> formats = {Attribute(QInputMethodEvent::TextFormat, 0, 8, underlined),
                                      Attribute(QInputMethodEvent::TextFormat, 8, 5, converting),
                                      Attribute(QInputMethodEvent::TextFormat, 13, 5, underlined)};
    // Where the composed text starts, and its caret within "three".
    std::map<QAbstractScrollArea*, QRect> starts;
    std::map<QAbstractScrollArea*, Reading> readings;
    for (QAbstractScrollArea* editor :
         {static_cast<QAbstractScrollArea*>(&stock), static_cast<QAbstractScrollArea*>(own())}) {
        ASSERT_NO_FATAL_FAILURE(focus(editor));
        starts[editor] = QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect();
        composing(editor, preedit, 11, formats);
        readings[editor] = reading();
    }
    EXPECT_TRUE(alike(readings[own()], readings[&stock]));
    EXPECT_EQ(readings[own()].line, 1) << "the composed text does not wrap";

    for (QAbstractScrollArea* editor :
         {static_cast<QAbstractScrollArea*>(&stock), static_cast<QAbstractScrollArea*>(own())}) {
        SCOPED_TRACE(editor == &stock ? "the stock editor" : "the area");
        const QImage image = shown(editor->viewport());
        const int height = qCeil(own()->lineHeight());
        const QColor ground = image.pixelColor(image.width() - 3, height / 2);
        const auto ink = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue()) >
                   90;
        };
        // Some pixel row under the letters is inked from one end of a span to the other.
        const auto underlinedAt = [&](int left, int right, int line) {
            for (int y = line * height + height / 2; y < (line + 1) * height; ++y) {
                int inked = 0;
                for (int x = left; x < right; ++x)
                    inked += ink(x, y);
                if (inked >= (right - left) * 9 / 10)
                    return true;
            }
            return false;
        };
        const int start = starts[editor].x();
        EXPECT_TRUE(underlinedAt(start + 2, start + int(metrics.horizontalAdvance(QStringLiteral("one two"))) - 2, 0));
        EXPECT_TRUE(underlinedAt(int(metrics.horizontalAdvance(QStringLiteral("three "))) + 2,
                                 int(metrics.horizontalAdvance(QStringLiteral("three four"))) - 2, 1));
        // The part being converted on its highlight, at the next line's start.
        EXPECT_TRUE(colorsNear(image.pixelColor(int(metrics.horizontalAdvance(QStringLiteral("th"))), height + 1),
                               converting.background().color(), 8));
        // Nothing runs past the line's end.
        for (int y = 0; y < height; ++y)
            EXPECT_FALSE(ink(editor->viewport()->width() - 3, y)) << y;
    }
}

// A press, a double click or a drag while an input method composes: what it composes is committed before
// the pointer acts (with no input method to commit it, it goes), as in the stock editor; a click on the
// composed text itself is the input method's.
TEST_F(BesidePlainEditor, APointerWhileComposingCommitsFirstAsInAPlainEditor)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    lineUp();
    const auto at = [](int position, QEvent::Type type) {
        return [position, type](QAbstractScrollArea* e) { pointer(e, type, position); };
    };
    const auto onComposed = [](QEvent::Type type) {
        return [type](QAbstractScrollArea* e) {
            const QRect caret = QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect();
            pointerAt(e, type, QPointF(caret.x() - 4, caret.center().y()));
        };
    };
    using Act = std::function<void(QAbstractScrollArea*)>;
    const struct {
        const char* what;
        QList<Act> acts;
    } ways[] = {
        {"a click elsewhere", {at(10, QEvent::MouseButtonPress), at(10, QEvent::MouseButtonRelease)}},
        {"a double click elsewhere",
         {at(10, QEvent::MouseButtonPress), at(10, QEvent::MouseButtonRelease), at(10, QEvent::MouseButtonDblClick),
          at(10, QEvent::MouseButtonRelease)}},
        {"a drag from elsewhere",
         {at(1, QEvent::MouseButtonPress), at(10, QEvent::MouseMove), at(10, QEvent::MouseButtonRelease)}},
        {"a click on the composed text",
         {onComposed(QEvent::MouseButtonPress), onComposed(QEvent::MouseButtonRelease)}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        setText(QStringLiteral("one two three four"));
        select(4, 4);
        for (QAbstractScrollArea* editor :
             {static_cast<QAbstractScrollArea*>(&stock), static_cast<QAbstractScrollArea*>(own())}) {
            ASSERT_NO_FATAL_FAILURE(focus(editor));
            composing(editor, QStringLiteral("nihao"), 5);
            for (const Act& act : way.acts)
                act(editor);
        }
        EXPECT_EQ(composed(own()), composed(&stock));
        ASSERT_TRUE(same());
        both([](QAbstractScrollArea* e) { type(e, QStringLiteral("Z")); });
        ASSERT_TRUE(same());
    }
}

// An input method that selects through the text it was told of, deep in a paragraph longer than it is told
// of whole, selects what it meant, as in the stock editor.
TEST_F(BesidePlainEditor, AnInputMethodsSelectionDeepInALongParagraphIsWhereItMeant)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    lineUp();
    const QString text = wordLine().left(3000);
    setText(text);
    const auto ask = [](Qt::InputMethodQuery query) { return QInputMethod::queryFocusObject(query, {}); };
    for (const int caret : {20, 1500, 2990}) {
        SCOPED_TRACE(caret);
        select(caret, caret);
        for (QAbstractScrollArea* editor :
             {static_cast<QAbstractScrollArea*>(&stock), static_cast<QAbstractScrollArea*>(own())}) {
            ASSERT_NO_FATAL_FAILURE(focus(editor));
            // It selects the word before the caret, from what it reads.
            const QString around = ask(Qt::ImSurroundingText).toString();
            const int at = ask(Qt::ImCursorPosition).toInt();
            const int start = int(around.lastIndexOf(u' ', at - 2)) + 1;
            QInputMethodEvent selecting(
                {}, {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, start, at - 1 - start)});
            QCoreApplication::sendEvent(editor, &selecting);
            // And reads the word selected, where it reads the selection.
            const QString selected = ask(Qt::ImCurrentSelection).toString();
            EXPECT_EQ(selected, text.mid(caret - 10, 9));
            const int anchor = ask(Qt::ImAnchorPosition).toInt();
            const int now = ask(Qt::ImCursorPosition).toInt();
            EXPECT_EQ(ask(Qt::ImSurroundingText).toString().mid(std::min(anchor, now), std::abs(now - anchor)),
                      selected);
        }
        ASSERT_TRUE(same());
    }
}

// Narrowed and widened, a field whose caret stands in view in a paragraph after the one at its top keeps the
// caret's line in view, on the line the stock editor wraps it onto at that width.
TEST_F(BesidePlainEditor, TheCaretInALaterParagraphStaysInViewAsTheWidthChanges)
{
    lineUp();
    QString paragraph;
    for (int i = 0; paragraph.size() < 200; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    paragraph.truncate(200);
    const QString text = paragraph + u'\n' + paragraph;
    const int size = int(text.size());
    for (const int caret : {size, size - 100, 210}) {
        SCOPED_TRACE(caret);
        area->resize(320, area->height());
        QApplication::sendPostedEvents();
        setText(text);
        select(caret, caret);
        QApplication::sendPostedEvents();
        ASSERT_TRUE(own()->viewport()->rect().contains(own()->cursorRect().center()));
        for (const int width : {260, 200, 320, 280, 400, 240, 320}) {
            SCOPED_TRACE(width);
            area->resize(width, area->height());
            QApplication::sendPostedEvents();
            stock.resize(own()->viewport()->width() - 1, stock.height());
            QApplication::sendPostedEvents();
            EXPECT_TRUE(own()->viewport()->rect().contains(own()->cursorRect().center()))
                << "the caret stands at " << own()->cursorRect().y() << " in a viewport " << own()->viewport()->height()
                << " high";
            EXPECT_TRUE(caretBeside());
        }
    }
}

// What an input method reads of a note with a line separator and no-break spaces in it is what it reads of
// the stock editor, asked as a platform asks (by an event) and as a program asks (by the method, with
// and without a length): the document's own characters, not the value's line feed and spaces.
TEST_F(BesidePlainEditor, TheInputMethodReadsTheDocumentsOwnCharacters)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    lineUp();
    const QString nbsp(QChar::Nbsp);
    const QString separator(QChar::LineSeparator);
    setText(QStringLiteral("one") + separator + QStringLiteral("two") + nbsp + QStringLiteral("three\nfour five") +
            nbsp + QStringLiteral("six") + separator + QStringLiteral("seven\n\nlast") + nbsp + u'!');
    const Qt::InputMethodQuery queries[] = {
        Qt::ImSurroundingText,  Qt::ImCursorPosition,   Qt::ImAnchorPosition,  Qt::ImCurrentSelection,
        Qt::ImAbsolutePosition, Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor,
    };
    const auto asked = [](Qt::InputMethodQuery query) {
        QInputMethodQueryEvent event(query);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
        return event.value(query);
    };
    const auto read = [&](QAbstractScrollArea* editor) {
        QStringList out;
        focus(editor);
        for (const Qt::InputMethodQuery query : queries) {
            // Each separator and space told by its name, to be read in a failure.
            const auto told = [&](const char* how, const QVariant& value) {
                QString text = value.toString();
                text.replace(QChar::LineSeparator, QStringLiteral("<LS>"));
                text.replace(QChar::ParagraphSeparator, QStringLiteral("<PS>"));
                text.replace(QChar::Nbsp, QStringLiteral("<NBSP>"));
                text.replace(u'\n', QStringLiteral("<LF>"));
                out.append(QStringLiteral("%1 %2: %3").arg(QString::number(query), QLatin1String(how), text));
            };
            told("asked", asked(query));
            told("called", QInputMethod::queryFocusObject(query, {}));
            told("called for 4", QInputMethod::queryFocusObject(query, 4));
        }
        return out;
    };
    const std::pair<int, int> selections[] = {{0, 0},  {5, 5},   {4, 9},   {16, 16}, {18, 27},
                                              {2, 30}, {34, 34}, {41, 41}, {33, 41}};
    for (const auto& [anchor, caret] : selections) {
        SCOPED_TRACE(testing::Message() << anchor << "–" << caret);
        select(anchor, caret);
        const QString expected = read(&stock).join(u'\n');
        EXPECT_EQ(read(own()).join(u'\n').toStdString(), expected.toStdString());
    }
}

// The input method hears where the caret stands whenever that changes on screen: as the box grows with the
// lines typed (and so moves in the field), and as the width changes the caret's line with the scroll left
// as it was; what it read when last told is where the caret stands.
TEST_F(BesidePlainEditor, TheInputMethodHearsWhereTheCaretGoesAsTheBoxGrowsAndTheWidthChanges)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    setText(QString());
    ASSERT_NO_FATAL_FAILURE(focus(own()));
    QInputMethod* method = QGuiApplication::inputMethod();
    QRectF heard = method->cursorRectangle();
    QObject::connect(method, &QInputMethod::cursorRectangleChanged, &host, [&] { heard = method->cursorRectangle(); });
    const auto keyed = [this](int code, const QString& text = {}) {
        return [this, code, text] { key(own(), code, Qt::NoModifier, text); };
    };
    const auto resized = [this](int width) { return [this, width] { area->resize(width, area->height()); }; };
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a word", [this] { type(own(), QStringLiteral("one two three four")); }},
        {"Return", keyed(Qt::Key_Return, QStringLiteral("\r"))},
        {"another word", [this] { type(own(), QStringLiteral("five six seven eight")); }},
        {"Return again", keyed(Qt::Key_Return, QStringLiteral("\r"))},
        {"a third line", [this] { type(own(), QStringLiteral("nine")); }},
        {"Up", keyed(Qt::Key_Up)},
        {"narrowed", resized(120)},
        {"widened", resized(300)},
        {"Home", keyed(Qt::Key_Home)},
        {"narrowed again", resized(110)},
        {"widened again", resized(320)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const QPoint before = own()->viewport()->mapTo(&host, own()->cursorRect().topLeft());
        step.act();
        QApplication::sendPostedEvents();
        const QRect caret = own()->cursorRect();
        const QPoint now = own()->viewport()->mapTo(&host, caret.topLeft());
        const auto told = [](QPointF at) { return std::pair(qRound(at.x()), qRound(at.y())); };
        EXPECT_EQ(told(heard.topLeft()), told(now)) << "the caret went from " << before.y() << " to " << now.y();
        EXPECT_EQ(told(method->cursorRectangle().topLeft()), told(now));
    }
}

// Thousands of random edits of every kind, over notes of short lines and of lines far longer, typed with
// characters of several code units: after each, the area holds what the stock editor holds. A failure
// names its seed and the edits that led to it.
TEST_F(BesidePlainEditor, RandomEditsLeaveWhatAPlainEditorLeaves)
{
    // Notes of short lines, or with a line of twelve thousand characters in words, or of six thousand
    // letters with no space to wrap at.
    enum class Long { none, words, letters };
    struct Run {
        unsigned seed;
        Long lines;
        int edits;
    };
    const Run runs[] = {{1, Long::none, 600},  {2, Long::none, 600},    {3, Long::words, 300},  {4, Long::words, 300},
                        {5, Long::words, 300}, {6, Long::letters, 300}, {7, Long::letters, 300}};
    int drops = 0;
    int made = 0;
    for (const Run& run : runs) {
        std::mt19937 random(run.seed);
        const auto below = [&](qsizetype n) { return int(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
        const auto word = [&] {
            QString out;
            for (int i = below(6) + 1; i > 0; --i)
                out += below(5) == 0 ? kGraphemes[below(kGraphemes.size())] : QString(QChar(u'a' + below(26)));
            return out;
        };
        const auto words = [&](int count, bool lines) {
            QString out;
            for (int i = 0; i < count; ++i)
                out += word() + (lines && below(6) == 0 ? u'\n' : u' ');
            return out;
        };
        const auto letters = [&](int count) {
            QString out;
            while (out.size() < count)
                out += word();
            return out;
        };
        const auto note = [&] {
            QString out = words(below(30), true);
            if (run.lines == Long::words)
                out += wordLine().insert(below(12000), words(40, false)) + u'\n' + words(below(20), true);
            if (run.lines == Long::letters)
                out += letters(6000) + u'\n' + words(below(20), true);
            return out;
        };
        // Places near the ends of lines and near the thousands of long ones are where edits went wrong.
        const auto place = [&] {
            const QString text = stock.toPlainText();
            const int size = int(text.size());
            if (below(2) == 0) {
                const int line = int(text.lastIndexOf(u'\n', below(size + 1) - 1)) + 1;
                const int at = line + 4000 * below(4) + below(9) - 4;
                if (at >= 0 && at <= size)
                    return at;
            }
            return below(size + 1);
        };
        // The place itself, or the start of the character it falls inside: a drop lands between characters.
        const auto whole = [&](int at) {
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, stock.toPlainText());
            graphemes.setPosition(at);
            return graphemes.isAtBoundary() ? at : int(graphemes.toPreviousBoundary());
        };
        const auto near = [&](int at) {
            return std::clamp(at + below(2) * (below(40) - 20) + below(3) * below(9000), 0,
                              int(stock.toPlainText().size()));
        };

        using Act = std::function<void(QAbstractScrollArea*)>;
        QStringList done;
        setText(note());
        for (int step = 0; step < run.edits; ++step) {
            QString what;
            Act act;
            switch (below(16)) {
            case 0:
                if (below(20) == 0) {
                    const QString text = note();
                    what = QStringLiteral("a new note of %1").arg(text.size());
                    setText(text);
                } else {
                    const int anchor = place();
                    const int caret = below(3) == 0 ? anchor : near(anchor);
                    what = QStringLiteral("select %1–%2").arg(anchor).arg(caret);
                    select(anchor, caret);
                }
                break;
            case 1:
            case 2: {
                const QString text = below(3) == 0 ? kGraphemes[below(kGraphemes.size())] : word().left(1);
                what = QStringLiteral("type \"%1\"").arg(text);
                act = [text](QAbstractScrollArea* e) { type(e, text); };
                break;
            }
            case 3:
                what = QStringLiteral("Return");
                act = [](QAbstractScrollArea* e) { key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); };
                break;
            case 4:
            case 5: {
                static const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Backspace, Qt::NoModifier},
                                                                             {Qt::Key_Delete, Qt::NoModifier},
                                                                             {Qt::Key_Backspace, Qt::ControlModifier},
                                                                             {Qt::Key_Delete, Qt::ControlModifier}};
                const auto [code, modifiers] = keys[below(4)];
                what = QStringLiteral("key %1 %2").arg(code, 0, 16).arg(int(modifiers), 0, 16);
                act = [code, modifiers](QAbstractScrollArea* e) { key(e, code, modifiers); };
                break;
            }
            case 6: {
                static const std::pair<int, Qt::KeyboardModifiers> moves[] = {
                    {Qt::Key_Left, Qt::NoModifier},
                    {Qt::Key_Right, Qt::NoModifier},
                    {Qt::Key_Left, Qt::ShiftModifier},
                    {Qt::Key_Right, Qt::ShiftModifier},
                    {Qt::Key_Left, Qt::ControlModifier},
                    {Qt::Key_Right, Qt::ControlModifier},
                    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}};
                const auto [code, modifiers] = moves[below(7)];
                what = QStringLiteral("move %1 %2").arg(code, 0, 16).arg(int(modifiers), 0, 16);
                act = [code, modifiers](QAbstractScrollArea* e) { key(e, code, modifiers); };
                break;
            }
            case 7:
            case 8: {
                const QString preedit = below(2) == 0 ? QString() : word();
                const QString commit = below(8) == 0 ? QString() : word().left(below(3) + 1);
                const int replaced = below(4) == 0 ? 1 : 0;
                what = QStringLiteral("compose \"%1\" commit \"%2\" over %3").arg(preedit, commit).arg(replaced);
                act = [=](QAbstractScrollArea* e) { compose(e, preedit, commit, replaced); };
                break;
            }
            case 9: {
                QString text = words(below(4) + 1, true);
                if (below(3) == 0)
                    text.replace(u'\n', QStringLiteral("\r\n"));
                if (below(4) == 0)
                    text += QStringLiteral("\n\n");
                what = QStringLiteral("paste \"%1\"").arg(text);
                act = [text](QAbstractScrollArea* e) { paste(e, text); };
                break;
            }
            case 10: {
                QString text = words(below(3) + 1, true);
                if (below(4) == 0)
                    text = words(20, below(2) == 0);
                if (below(4) == 0)
                    text.replace(u'\n', QStringLiteral("\r\n"));
                // Where it lands: at a place, right of a line's end, below the text's end, or into a selection.
                const QString now = stock.toPlainText();
                std::function<QPoint(TextAreaEditor*)> point = [](TextAreaEditor* e) {
                    return e->cursorRect().center();
                };
                int at = 0;
                switch (below(4)) {
                case 0:
                    at = whole(place());
                    what = QStringLiteral("at %1").arg(at);
                    select(at, at);
                    break;
                case 1: {
                    const qsizetype end = now.indexOf(u'\n', below(int(now.size()) + 1));
                    at = end < 0 ? int(now.size()) : int(end);
                    what = QStringLiteral("right of the line end at %1").arg(at);
                    select(at, at);
                    point = [](TextAreaEditor* e) {
                        return QPoint(e->viewport()->width() - 2, e->cursorRect().center().y());
                    };
                    break;
                }
                case 2:
                    at = int(now.size());
                    what = QStringLiteral("below the end");
                    select(at, at);
                    point = [](TextAreaEditor* e) {
                        return QPoint(e->viewport()->width() - 2, e->viewport()->height() - 2);
                    };
                    break;
                default: {
                    const int anchor = whole(place());
                    const int caret = whole(std::clamp(anchor + below(41) - 20, 0, int(now.size())));
                    select(anchor, caret);
                    // Into the middle of the selection where the area shows it, else at its caret.
                    const int middle = whole((anchor + caret) / 2);
                    at = spot(own(), middle) ? middle : caret;
                    what = QStringLiteral("into the selection %1–%2 at %3")
                               .arg(QString::number(anchor), QString::number(caret), QString::number(at));
                    point = [at](TextAreaEditor* e) { return spot(e, at).value_or(QPoint()); };
                    break;
                }
                }
                what = QStringLiteral("drop \"%1\" %2").arg(text, what);
                // Qt's lines map some points within a flag of tag characters to a place further on than the one
                // they show there (the stock editor alike): a drop whose point does not mean its place is not
                // made.
                ++drops;
                if (own()->cursorForPosition(point(own())).position() != at) {
                    what += QStringLiteral(" (not made)");
                    break;
                }
                ++made;
                act = [this, text, at, point](QAbstractScrollArea* e) {
                    if (e == &stock)
                        stockDrop(at, text);
                    else
                        drop(own(), point(own()), text);
                };
                break;
            }
            case 11:
                what = QStringLiteral("cut");
                act = [](QAbstractScrollArea* e) { QMetaObject::invokeMethod(e, "cut"); };
                break;
            case 12:
            case 13:
                what = QStringLiteral("undo");
                act = [](QAbstractScrollArea* e) { key(e, Qt::Key_Z, Qt::ControlModifier); };
                break;
            case 14:
                what = QStringLiteral("redo");
                act = [](QAbstractScrollArea* e) { key(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); };
                break;
            default: {
                const char* name = below(3) == 0 ? "edit-redo" : "edit-undo";
                what = QStringLiteral("menu %1").arg(QLatin1String(name));
                act = [name](QAbstractScrollArea* e) { choose(e, name); };
                break;
            }
            }
            done.append(what);
            if (done.size() > 12)
                done.removeFirst();
            if (act)
                both(act);
            ASSERT_TRUE(same()) << "seed " << run.seed << ", edit " << step << "; the last edits:\n  "
                                << done.join(QStringLiteral("\n  ")).toStdString();
        }
    }
    // Drops stay a real part of the walk.
    EXPECT_GT(made, drops * 9 / 10) << made << " of " << drops << " drops made";
}

} // namespace
} // namespace qb
