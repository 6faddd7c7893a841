#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"
#include "plain_editor_pair.h"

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

const QStringList kGraphemes = severalUnitCharacters();

// Counts, while it lives, Qt's warnings that a place asked of a document lies past its text: an editor that
// reads only what is there asks for none.
class PlacesOutOfRange {
public:
    PlacesOutOfRange() { _before = qInstallMessageHandler(note); }
    ~PlacesOutOfRange() { qInstallMessageHandler(_before); }
    int count() const { return _count; }

private:
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("out of range")))
            ++_count;
        _before(type, context, message);
    }

    static inline int _count = 0;
    static inline QtMessageHandler _before = nullptr;
};

// A stock editor beside the kit's text area, given the same edits: the area's value, text and selection
// both, must be what the stock editor holds after each.
class BesidePlainEditor : public ::testing::Test, public PlainEditorPair {
protected:
    BesidePlainEditor() : PlainEditorPair(std::make_unique<KitHost>()), host(static_cast<KitHost&>(*window())) {}

    // A drop in the area's editor at a point, as the window system delivers one, where the stock editor
    // takes it at `position`.
    void dropBoth(int position, const std::function<QPoint(TextAreaEditor*)>& at, const QString& text)
    {
        stockDrop(position, text);
        drop(own(), at(own()), text);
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
    static void choose(QAbstractScrollArea* editor, const char* name) { ASSERT_TRUE(chooseFromMenu(editor, name)); }

    // The value, and what assistive technology reads of the area, are the stock editor's text and selection.
    ::testing::AssertionResult same() const
    {
        if (const std::optional<std::string> differs = difference())
            return ::testing::AssertionFailure() << *differs;
        return ::testing::AssertionSuccess();
    }

    KitHost& host;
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
// as in the stock editor: each place's caret on the same line, at the same spot. Among them, in a paragraph
// that runs left to right, lines of marks alone between right-to-left words, which run right to left as
// the words about them do.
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
        QStringLiteral("go ") + hebrew + u' ' + QString(150, u'!') + u' ' + arabic,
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

// A composition still held when the program replaces the text (its own text, or the clear button's), or when
// an undo is chosen from the menu (a right click commits nothing, and the clear button takes no focus):
// each returns, ends the composition, and leaves the stock editor's text and caret, painted.
TEST_F(BesidePlainEditor, AChangeMadeWhileComposingReturnsWithThePlainEditorsText)
{
    StepBound bound(60);
    area->setClearable(true);
    QString thousands;
    while (thousands.size() < 5000)
        thousands += QStringLiteral("note of many words ");
    using Act = std::function<void()>;
    const struct {
        const char* what;
        Act act;
    } changes[] = {
        {"the clear button",
         [&] {
             stock.setPlainText(QString());
             host.click(area->clearButton());
         }},
        {"the program's empty text",
         [&] {
             controller.setText(QString());
             stock.setPlainText(QString());
         }},
        {"the program's shorter text",
         [&] {
             controller.setText(QStringLiteral("hi"));
             stock.setPlainText(QStringLiteral("hi"));
             stock.moveCursor(QTextCursor::End);
         }},
        {"an undo from the menu", [&] { both([](QAbstractScrollArea* e) { choose(e, "edit-undo"); }); }},
        {"an undo and a redo from the menu",
         [&] {
             both([](QAbstractScrollArea* e) { choose(e, "edit-undo"); });
             both([](QAbstractScrollArea* e) { choose(e, "edit-redo"); });
         }},
    };
    for (const QString& note : {QStringLiteral("hello world"), thousands}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.what) + " over " + std::to_string(note.size()));
            setText(note);
            both([](QAbstractScrollArea* e) { type(e, QStringLiteral("s")); });
            both([](QAbstractScrollArea* e) { composing(e, QStringLiteral("nihaonihao"), 10); });
            bound.starting(change.what);
            change.act();
            bound.returned();
            ASSERT_TRUE(same());
            EXPECT_EQ(composed(own()), QString());
            (void)host.grab();
            // Typing goes on where the stock editor's does.
            both([](QAbstractScrollArea* e) { type(e, QStringLiteral("Z")); });
            ASSERT_TRUE(same());
            (void)host.grab();
        }
    }
}

// A long note of two paragraphs, a composition held at its end, then the program's selection, a line break
// and a flag typed over it, and a move up a line that selects: the move returns.
TEST_F(BesidePlainEditor, AMoveByLineAfterEditsWhileComposingReturns)
{
    StepBound bound(60);
    const PlacesOutOfRange outOfRange;
    lineUp();
    const QString note = wordLine() + u'\n' + wordLine().left(9952);
    ASSERT_EQ(note.size(), 21953);
    const QString flag = kGraphemes[4];
    const std::pair<int, int> selections[] = {{21953, 21953}, {12000, 12000}, {100, 21953}, {21953, 12005}, {0, 0}};
    for (const auto& [anchor, caret] : selections) {
        SCOPED_TRACE(std::to_string(anchor) + "–" + std::to_string(caret));
        setText(note);
        both([](QAbstractScrollArea* e) { composing(e, QStringLiteral("nihao"), 5); });
        select(anchor, caret);
        both([](QAbstractScrollArea* e) { key(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); });
        both([&](QAbstractScrollArea* e) { type(e, flag); });
        ASSERT_TRUE(same());
        for (const int code : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp}) {
            bound.starting("a move by line");
            key(own(), code, Qt::ShiftModifier);
            bound.returned();
        }
        (void)host.grab();
    }
    EXPECT_EQ(outOfRange.count(), 0);
}

// Words deleted, the deletion undone from the menu, a composition held where the caret is and dropped by a
// click (no input method commits it), then a redo: the redo deletes what it deleted in the stock editor,
// and the paint after reads only paragraphs that are there.
TEST_F(BesidePlainEditor, ACompositionDroppedLeavesTheEditHistoryAsItWas)
{
    const PlacesOutOfRange outOfRange;
    setText(QStringLiteral("hello world\nfoo bar baz"));
    for (int i = 0; i < 3; ++i)
        both([](QAbstractScrollArea* e) { key(e, Qt::Key_Backspace, Qt::ControlModifier); });
    both([](QAbstractScrollArea* e) { choose(e, "edit-undo"); });
    ASSERT_TRUE(same());
    both([](QAbstractScrollArea* e) { composing(e, QStringLiteral("123456789"), 9); });
    (void)host.grab();
    both([](QAbstractScrollArea* e) {
        pointerAt(e, QEvent::MouseButtonPress, QPointF(1, 1));
        pointerAt(e, QEvent::MouseButtonRelease, QPointF(1, 1));
    });
    ASSERT_TRUE(same());
    EXPECT_EQ(composed(own()), QString());
    both([](QAbstractScrollArea* e) { key(e, Qt::Key_Y, Qt::ControlModifier); });
    ASSERT_TRUE(same());
    (void)host.grab();
    both([](QAbstractScrollArea* e) { key(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_TRUE(same());
    (void)host.grab();
    EXPECT_EQ(outOfRange.count(), 0);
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
// characters of several code units, with an input method's composition held across the other steps: after
// each, the area holds what the stock editor holds. A failure names its seed and the edits that led to it;
// a step that does not return ends the run, naming them too.
TEST_F(BesidePlainEditor, RandomEditsLeaveWhatAPlainEditorLeaves)
{
    using Long = PlainEditorWalk::Long;
    struct Run {
        unsigned seed;
        Long lines;
        int edits;
    };
    const Run runs[] = {{1, Long::none, 600},  {2, Long::none, 600},    {3, Long::words, 300},  {4, Long::words, 300},
                        {5, Long::words, 300}, {6, Long::letters, 300}, {7, Long::letters, 300}};
    StepBound bound(60);
    int drops = 0;
    int made = 0;
    for (const Run& run : runs) {
        std::mt19937 random(run.seed);
        PlainEditorWalk walk(
            *this, [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }, run.lines);
        walk.start();
        QStringList done;
        for (int step = 0; step < run.edits; ++step) {
            bound.starting("seed " + std::to_string(run.seed) + ", edit " + std::to_string(step) + " after:\n  " +
                           done.join(QStringLiteral("\n  ")).toStdString());
            done.append(walk.step());
            bound.returned();
            if (done.size() > 12)
                done.removeFirst();
            ASSERT_TRUE(same()) << "seed " << run.seed << ", edit " << step << "; the last edits:\n  "
                                << done.join(QStringLiteral("\n  ")).toStdString();
        }
        drops += walk.drops;
        made += walk.made;
    }
    // Drops stay a real part of the walk.
    EXPECT_GT(made, drops * 9 / 10) << made << " of " << drops << " drops made";
}

} // namespace
} // namespace qb
