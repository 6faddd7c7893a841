#include "desktop_kit/document_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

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

class TextAreaWrapping : public ::testing::Test {
protected:
    KitHost host{Brightness::light, QSize(1000, 800)};
    TextFieldController controller;
};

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

} // namespace
} // namespace qb
