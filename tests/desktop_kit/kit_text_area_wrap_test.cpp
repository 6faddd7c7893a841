#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"
#include "support/ui/window_input.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qb {
namespace {

// A stock editor laid out as the area's editor is: no frame, no margin, the same font, wrapping at the
// width the area's lines take (its viewport less the caret's pixel).
void likeTheArea(QPlainTextEdit& stock, const TextAreaEditor* own)
{
    stock.setFrameShape(QFrame::NoFrame);
    stock.document()->setDocumentMargin(0);
    stock.setFont(own->font());
    stock.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The paragraph whose text stands at the top of an editor's viewport.
int topParagraph(QAbstractScrollArea* editor)
{
    const QPoint corner(2, 2);
    if (auto* stock = qobject_cast<QPlainTextEdit*>(editor))
        return stock->cursorForPosition(corner).blockNumber();
    return static_cast<TextAreaEditor*>(editor)->cursorForPosition(corner).blockNumber();
}

// Whether the caret's line shows in the viewport (most of it, as a line may stand a pixel into the edge).
bool caretShown(QAbstractScrollArea* editor)
{
    const QRect caret = qobject_cast<QPlainTextEdit*>(editor) ? static_cast<QPlainTextEdit*>(editor)->cursorRect()
                                                              : static_cast<TextAreaEditor*>(editor)->cursorRect();
    return caret.center().y() >= 0 && caret.center().y() < editor->viewport()->height();
}

// The lines `text` takes at `width`.
int linesOf(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    return layout.lineCount();
}

class TextAreaWrapping : public ::testing::Test {
protected:
    // A new area above `stock`, both 400 by 300 and holding two hundred paragraphs that wrap, scrolled to
    // the same paragraph's first line about the middle.
    TextAreaEditor* scrolledAlike(QPlainTextEdit& stock)
    {
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("paragraph %1 of words that wrap onto more lines as the field narrows\n").arg(i);
        auto* own = host.place(new TextAreaEditor, QPoint(0, 0), QSize(400, 300));
        own->setPlainText(text);
        host.place(&stock, QPoint(0, 400), QSize(400, 300));
        likeTheArea(stock, own);
        stock.setPlainText(text);
        QApplication::processEvents();
        stock.verticalScrollBar()->setValue(stock.verticalScrollBar()->maximum() / 2);
        QTextCursor start(own->document()->findBlockByNumber(topParagraph(&stock)));
        own->verticalScrollBar()->setValue(own->verticalScrollBar()->value() + own->cursorRect(start).top());
        QApplication::processEvents();
        return own;
    }

    KitHost host{Brightness::light, QSize(1000, 800)};
    TextFieldController controller;
};

// The text at the top of the field stays there as the field widens and narrows, as in the stock editor,
// which keeps its top paragraph: the lines re-wrap below and above it, not under a scroll offset kept in
// pixels.
TEST_F(TextAreaWrapping, TheTextAtTheTopStaysAsTheWidthChanges)
{
    QPlainTextEdit stock;
    auto* own = scrolledAlike(stock);
    const int top = topParagraph(&stock);
    ASSERT_GT(top, 50);
    ASSERT_EQ(topParagraph(own), top);

    for (const int width : {700, 250, 400}) {
        SCOPED_TRACE(width);
        own->resize(width, 300);
        stock.resize(width, 300);
        QApplication::sendPostedEvents();
        EXPECT_EQ(topParagraph(&stock), top);
        EXPECT_EQ(topParagraph(own), top);
    }
}

// Through an edit before the text at the top of the field the field shows the lines it showed, as the stock
// editor, which keeps its offset: a paragraph put in or taken out above. Text taken out through the top
// line shows where the removal was, where the caret it leaves stands, rather than the text that falls at
// the offset megabytes of wrapping further on.
TEST_F(TextAreaWrapping, AnEditBeforeTheTopKeepsTheOffsetOrShowsARemovalThroughIt)
{
    const auto startOf = [](QTextDocument* document, int paragraph, int into) {
        return document->findBlockByNumber(paragraph).position() + into;
    };
    // Paragraphs counted back from the top one; the paragraph shown at the top after, counted back too,
    // or none where it is the stock editor's.
    const struct {
        const char* what;
        int back;
        int into;
        int removedToBack;
        int removedInto;
        QString put;
        std::optional<int> shownBack;
    } edits[] = {
        {"a paragraph put in before", 40, 0, 40, 0, QStringLiteral("a new paragraph\n"), {}},
        {"paragraphs taken out before", 40, 0, 30, 0, {}, {}},
        {"text taken out through the top line", 10, 5, 0, 20, {}, 10},
        {"text put in place of text through the top line", 3, 0, 0, 4, QStringLiteral("put\nin"), 3},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        QPlainTextEdit stock;
        std::unique_ptr<TextAreaEditor> own(scrolledAlike(stock));
        const int top = topParagraph(&stock);
        ASSERT_GT(top, 50);
        ASSERT_EQ(topParagraph(own.get()), top);

        for (QTextDocument* document : {own->document(), stock.document()}) {
            QTextCursor cursor(document);
            cursor.setPosition(startOf(document, top - edit.back, edit.into));
            cursor.setPosition(startOf(document, top - edit.removedToBack, edit.removedInto), QTextCursor::KeepAnchor);
            cursor.insertText(edit.put);
        }
        QApplication::processEvents();
        EXPECT_EQ(topParagraph(own.get()), edit.shownBack ? top - *edit.shownBack : topParagraph(&stock));
    }
}

// A caret in view stays in view as the lines re-wrap under it: narrowed, a note of one long paragraph with
// the caret at its end shows the caret's line, not a part of the text the offset falls on.
TEST_F(TextAreaWrapping, ACaretInViewStaysInViewAsTheWidthChanges)
{
    auto* own = host.place(new TextAreaEditor, QPoint(0, 0), QSize(900, 700));
    own->setPlainText(QStringLiteral("round and round the rainy walk home ").repeated(100'000 / 36));
    own->moveCursor(QTextCursor::End);
    ASSERT_TRUE(caretShown(own));
    for (const int width : {500, 900, 300}) {
        SCOPED_TRACE(width);
        own->resize(width, 700);
        QApplication::sendPostedEvents();
        EXPECT_TRUE(caretShown(own));
    }
}

// The box is as tall as the lines of the text it holds, whether the program set the text before the field
// was laid out, while it was shown, or the field's width changed under it; the stock editor wraps the same
// text into as many lines at that width.
TEST_F(TextAreaWrapping, TheBoxFitsItsLinesWhateverChangedThem)
{
    // A note field as the composer's: with the clear button, which comes with the text.
    const auto field = [&](int width) {
        auto* area = new KitTextArea(&controller, 1, 3);
        area->setClearable(true);
        return host.place(area, QPoint(20, 20), QSize(width, 120));
    };
    // A note of three lines beside the clear button, and of two without it: the button's coming alone
    // takes it to three.
    KitTextArea* probe = field(300);
    const QFont font = probe->editor()->font();
    const int alone = probe->editor()->width() - 1;
    controller.setText(QStringLiteral("x"));
    QApplication::sendPostedEvents();
    const int beside = probe->editor()->width() - 1;
    delete probe;
    ASSERT_LT(beside, alone);
    QString note;
    for (int i = 0; linesOf(note, font, beside) < 3 || linesOf(note, font, alone) > 2; ++i) {
        ASSERT_LE(linesOf(note, font, alone), 2) << "no note fits";
        note += QStringLiteral(" w%1").arg(i);
    }
    const struct {
        const char* what;
        std::function<KitTextArea*()> make;
    } ways[] = {
        {"set before it was laid out",
         [&] {
             controller.setText(note);
             return field(300);
         }},
        {"set while shown",
         [&] {
             KitTextArea* area = field(300);
             controller.setText(note);
             return area;
         }},
        {"narrowed under it",
         [&] {
             controller.setText(note);
             KitTextArea* area = field(600);
             area->resize(300, area->height());
             return area;
         }},
    };
    for (const auto& each : ways) {
        SCOPED_TRACE(each.what);
        controller.setText({});
        KitTextArea* area = each.make();
        QApplication::sendPostedEvents();
        TextAreaEditor* own = area->editor();
        QPlainTextEdit stock;
        likeTheArea(stock, own);
        stock.setPlainText(note);
        // The width the lines take without a scroll bar.
        host.place(&stock, QPoint(20, 400), QSize(own->width() - 1, 120));
        QApplication::sendPostedEvents();
        ASSERT_EQ(stock.document()->firstBlock().layout()->lineCount(), 3);
        EXPECT_EQ(area->visibleLines(), 3);
        EXPECT_EQ(own->verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(own->verticalScrollBar()->isVisible());
        delete area;
    }
}

// A note the program sets into a one-line box, three lines at the box's width but four beside a scroll bar:
// the bar the first line brings goes as the box grows to three lines, and the lines wrap at the whole width
// again, as in a stock editor as wide.
TEST_F(TextAreaWrapping, ABarThatNarrowedTheLinesGoesWhenTheyFitWithoutIt)
{
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* own = area->editor();
    QApplication::sendPostedEvents();
    const QFont font = own->font();
    const int whole = own->viewport()->width() - 1;
    const int beside = whole - own->verticalScrollBar()->sizeHint().width();
    const QString words = QStringLiteral("a bb ccc dddd eeeee ffffff ggggggg hhhhhhhh ").repeated(10);
    QString note;
    for (int n = 1; n < words.size() && !(linesOf(note, font, whole) == 3 && linesOf(note, font, beside) == 4); ++n)
        note = words.left(n);
    ASSERT_EQ(linesOf(note, font, beside), 4) << "no note fits";
    controller.setText(note);
    QApplication::sendPostedEvents();
    QPlainTextEdit stock;
    likeTheArea(stock, own);
    stock.setPlainText(note);
    host.place(&stock, QPoint(20, 400), QSize(whole, 120));
    QApplication::sendPostedEvents();
    ASSERT_EQ(stock.document()->firstBlock().layout()->lineCount(), 3);
    EXPECT_EQ(area->visibleLines(), 3);
    EXPECT_EQ(own->viewport()->width() - 1, whole);
    EXPECT_FALSE(own->verticalScrollBar()->isVisible());
}

// Typing on past the last line the box shows brings the scroll bar in, and the caret stays in view at
// once, before the bar is shown and after, as in a stock editor as tall.
TEST_F(TextAreaWrapping, TheCaretStaysInViewAsTypingBringsTheBarIn)
{
    auto* area = new KitTextArea(&controller, 1, 3);
    area->setClearable(true);
    host.place(area, QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* own = area->editor();
    QPlainTextEdit stock;
    likeTheArea(stock, own);
    stock.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    host.place(&stock, QPoint(20, 400), own->size());
    const QString words = QStringLiteral("one more word typed after another until the note runs past the "
                                         "three lines its box shows and then some more words again");
    WindowInput input(&host);
    own->setFocus();
    bool scrolled = false;
    for (const QChar c : words) {
        SCOPED_TRACE(controller.text().size());
        input.typeText(c);
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QCoreApplication::sendEvent(&stock, &key);
        // The stock editor as tall as the area's editor is now.
        stock.resize(own->size());
        scrolled |= own->verticalScrollBar()->value() > 0;
        EXPECT_TRUE(caretShown(own));
        QApplication::sendPostedEvents();
        EXPECT_TRUE(caretShown(own));
        EXPECT_TRUE(caretShown(&stock));
    }
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(own->verticalScrollBar()->isVisible());
}

// Words joined by a no-break space stay on one line, as in the stock editor; the value reads the space as
// a space, as the stock editor's plain text does.
TEST_F(TextAreaWrapping, WordsJoinedByNoBreakSpacesWrapTogether)
{
    auto* area = host.place(new KitTextArea(&controller, 1, 30), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* own = area->editor();
    // Runs of words of each length before "10 km", so that a line ends inside it in some of them.
    QString text;
    for (int i = 1; i < 24; ++i)
        text += QString(i, u'w') + QStringLiteral(" 10\u00a0km ");
    controller.setText(text);
    QApplication::sendPostedEvents();
    ASSERT_FALSE(own->verticalScrollBar()->isVisible());
    const qreal width = own->viewport()->width() - 1;
    QPlainTextEdit stock;
    likeTheArea(stock, own);
    stock.setPlainText(text);
    host.place(&stock, QPoint(20, 400), QSize(int(width), 300));
    QApplication::sendPostedEvents();

    // With plain spaces a line would begin at "km".
    QTextLayout spaced(QString(text).replace(QChar::Nbsp, u' '), own->font());
    spaced.beginLayout();
    bool split = false;
    for (QTextLine line = spaced.createLine(); line.isValid(); line = spaced.createLine()) {
        line.setLineWidth(width);
        split |= text.mid(line.textStart(), 2) == QLatin1String("km");
    }
    spaced.endLayout();
    ASSERT_TRUE(split);

    const QTextLayout* laid = stock.document()->firstBlock().layout();
    for (int at = 0; at <= text.size(); ++at) {
        SCOPED_TRACE(at);
        QTextCursor cursor(own->document());
        cursor.setPosition(at);
        const int y = own->cursorRect(cursor).y() + own->verticalScrollBar()->value();
        EXPECT_EQ(qRound(y / own->lineHeight()), laid->lineForTextPosition(at).lineNumber());
    }
    EXPECT_EQ(controller.text(), stock.toPlainText());
    EXPECT_FALSE(controller.text().contains(QChar::Nbsp));
}

// The characters the lines are laid out from are the document's own, no-break spaces in their places, after
// each kind of edit before, over and after them.
TEST_F(TextAreaWrapping, TheLinesReadTheDocumentsOwnCharactersThroughEdits)
{
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* own = area->editor();
    own->setFocus();
    const auto key = [&](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(own, &press);
    };
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"set", [&] { controller.setText(QStringLiteral("10\u00a0km, 20\u00a0km and 5\u00a0m")); }},
        {"typed before them",
         [&] {
             controller.setSelection(0, 0);
             key(0, Qt::NoModifier, QStringLiteral("~"));
         }},
        {"typed between them",
         [&] {
             controller.setSelection(8, 8);
             key(0, Qt::NoModifier, QStringLiteral("\u00a0"));
         }},
        {"one deleted",
         [&] {
             controller.setSelection(3, 4);
             key(Qt::Key_Delete);
         }},
        {"taken back", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"pasted over two",
         [&] {
             controller.setSelection(2, 13);
             QApplication::clipboard()->setText(QStringLiteral("\u00a0a\u00a0b "));
             own->paste();
         }},
        {"taken back", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"done again", [&] { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
    };
    for (const auto& each : edits) {
        SCOPED_TRACE(each.what);
        each.edit();
        const QString raw = own->document()->toRawText();
        EXPECT_EQ(own->text()->characters(0, int(raw.size())), raw);
        EXPECT_EQ(controller.text(), own->document()->toPlainText());
    }
}

// The paint events an editor's viewport gets.
class Painted : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    QList<QRegion> regions;
};

// A blink of the caret repaints the caret's rect alone (with the marks of direction beside it), as the
// stock editor's does, not the whole field.
TEST_F(TextAreaWrapping, ABlinkRepaintsTheCaretAlone)
{
    controller.setText(QStringLiteral("a note of a few words\nand a second line"));
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* own = area->editor();
    own->setFocus();
    own->moveCursor(QTextCursor::Down);
    QApplication::sendPostedEvents();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GE(flash, 2);
    // The field's own look settles on the focus first.
    host.time().advance(std::chrono::milliseconds(flash));
    Painted painted;
    own->viewport()->installEventFilter(&painted);
    for (int blink = 0; blink < 2; ++blink) {
        SCOPED_TRACE(blink);
        painted.regions.clear();
        host.time().advance(std::chrono::milliseconds(flash / 2));
        ASSERT_EQ(painted.regions.size(), 1);
        const QRect repainted = painted.regions.front().boundingRect();
        EXPECT_TRUE(own->cursorRect().adjusted(-5, -2, 5, 2).contains(repainted))
            << repainted.x() << "," << repainted.y();
        EXPECT_LE(repainted.width(), 12);
    }
}

// A key repaints what it changed and nothing more, as a field of colour emoji takes long to paint: a move
// of the caret its old and new places, a selection's step the row it grew on, a typed key the rows from its
// own on (a paragraph's rows above it stay as they were).
TEST_F(TextAreaWrapping, AKeyRepaintsOnlyWhatItChanged)
{
    controller.setText(QStringLiteral("a note of a few words\nand a second line\nand a third"));
    auto* area = host.place(new KitTextArea(&controller, 1, 3), QPoint(20, 20), QSize(300, 120));
    TextAreaEditor* own = area->editor();
    own->setFocus();
    controller.setSelection(40, 40);
    QApplication::processEvents();
    const qreal line = own->lineHeight();
    ASSERT_EQ(qRound(own->cursorRect().y() / line), 2);
    Painted painted;
    own->viewport()->installEventFilter(&painted);
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        painted.regions.clear();
        const QRect before = own->cursorRect();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(own, &event);
        QApplication::processEvents();
        QRegion all;
        for (const QRegion& region : painted.regions)
            all += region;
        return std::pair(all, before.united(own->cursorRect()));
    };
    {
        SCOPED_TRACE("an arrow");
        const auto [repainted, carets] = press(Qt::Key_Right);
        EXPECT_TRUE(carets.adjusted(-5, -2, 5, 2).contains(repainted.boundingRect()));
        EXPECT_LE(repainted.boundingRect().width(), 24);
    }
    {
        SCOPED_TRACE("a selection's step");
        const auto [repainted, carets] = press(Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_GE(repainted.boundingRect().top(), qFloor(2 * line) - 2);
        EXPECT_LE(repainted.boundingRect().bottom(), qCeil(3 * line) + 2);
    }
    {
        SCOPED_TRACE("a typed key");
        const auto [repainted, carets] = press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        EXPECT_FALSE(repainted.isEmpty());
        EXPECT_GE(repainted.boundingRect().top(), qFloor(2 * line) - 2);
    }
}

} // namespace
} // namespace qb
