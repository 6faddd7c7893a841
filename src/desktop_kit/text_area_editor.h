#pragma once

#include "desktop_kit/text_area_lines.h"
#include "desktop_kit/text_area_repeat.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QTextCursor>
#include <optional>

class QMenu;
class QMimeData;
class QTextDocument;
class QTextLayout;

namespace qb {

class DocumentText;

// The editor inside KitTextArea: a plain text editor whose document is edited as a stock QPlainTextEdit
// edits its own (the same cursor operations for the same keys, input method events, pastes, drops, undo
// and redo), but which is never laid out whole: TextAreaLines wraps only the lines shown and those asked
// for, so a key costs the same in a note of any length. Pastes and drops take the plain text only; what is
// copied, cut or dragged is the plain text alone; assistive technology reads the text DocumentText follows.
// The pointer selects as in the stock editor (a double click a word, a triple click a paragraph, held and
// dragged past the edges it scrolls), the selection is offered as the window system's primary selection
// and a middle click pastes that, and the caret blinks as the style hints say.
class TextAreaEditor : public QAbstractScrollArea {
    Q_OBJECT
public:
    TextAreaEditor();

    QTextDocument* document() const { return _document; }
    DocumentText* text() const { return _text; }
    QString toPlainText() const;
    // Replaces the text, with a new edit history, and puts the caret at its start.
    void setPlainText(const QString& text);

    QTextCursor textCursor() const { return _cursor; }
    void setTextCursor(const QTextCursor& cursor);
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);

    QString placeholderText() const { return _placeholder; }
    void setPlaceholderText(const QString& text);
    bool isReadOnly() const { return _readOnly; }
    void setReadOnly(bool readOnly);

    // Where a cursor's caret stands in the viewport, and the cursor at a point of it.
    QRect cursorRect(const QTextCursor& cursor) const;
    QRect cursorRect() const { return cursorRect(_cursor); }
    QTextCursor cursorForPosition(const QPoint& point) const;
    void ensureCursorVisible();
    // Lines of display up to `most`, measured.
    int linesUpTo(int most);
    qreal lineHeight() const { return _lines.lineHeight(); }

    QMenu* createStandardContextMenu();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public Q_SLOTS:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();

Q_SIGNALS:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The caret moved, the selection changed or both, against the value they had before.
    void moved(int oldPosition, int oldAnchor, bool forceSelection = false);
    // An undo, or a redo (`redo`), with the caret where the step leaves it.
    void step(bool redo);
    // Takes a drag that carries text it can insert, showing where it would drop; refuses any other.
    void offerDrop(QDragMoveEvent* event);
    bool moveKey(QKeyEvent* event);
    void insertFromMimeData(const QMimeData* source);
    QMimeData* createMimeDataFromSelection() const;
    void pasteFrom(QClipboard::Mode mode);
    // Offers a selection as the window system's primary selection, where it has one.
    void offerSelection();
    // The caret's blink: it blinks while the field can be typed into and holds the focus.
    void setCaretBlinks(bool blinks);
    void restartBlink();
    // A place the pointer chose; the word or paragraph a double or triple click chose is forgotten unless
    // the selection is kept.
    void pointTo(int position, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    // The pointer held down moved to `point`: it drags the selection out, or selects.
    void dragTo(QPointF point);
    // A selection dragged on from a word a double click chose, or a paragraph a triple click chose.
    void extendByWords(int position, qreal x);
    void extendByParagraphs(int position);
    void keepClicked(const QTextCursor& chosen);
    // Scrolls a line while the pointer holding a selection, or carrying a drop, is past an edge; the wait
    // before the next line, or nothing to keep the last.
    std::optional<std::chrono::milliseconds> scrollAtTheEdge();
    void contentsChanged(int position, int removed, int added);
    void refit();
    void adjustScrollBar();
    int position(QPointF point) const;
    // The line at a vertical offset in the content, and its top.
    TextAreaLines::Line lineAtY(qreal y) const;
    qreal top(const TextAreaLines::Line& line) const;
    // `line` laid out as its layout's last line, with the input method's text where the caret is; the
    // layout's position of its start.
    int layLine(QTextLayout& layout, const TextAreaLines::Line& line) const;
    qreal xOf(const TextAreaLines::Line& line, int position) const;
    // The place on a line nearest to `x`.
    int positionAt(const TextAreaLines::Line& line, qreal x) const;
    void moveVertically(int lines, QTextCursor::MoveMode mode);

    QTextDocument* _document;
    DocumentText* _text;
    mutable TextAreaLines _lines;
    QTextCursor _cursor;
    QString _placeholder;
    bool _readOnly = false;
    std::optional<QTextCursor> _dropCaret;
    std::optional<QPoint> _pressedAt;
    bool _mightDrag = false;
    std::optional<qreal> _x;
    int _preeditCursor = 0;
    bool _hideCaret = false;
    // The caret shows now (its blink's on phase); it blinks.
    bool _caretOn = false;
    bool _caretBlinks = false;
    TextAreaRepeat _blink;
    // A press of the pointer selects as it moves.
    bool _selecting = false;
    QTextCursor _clickedWord;
    QTextCursor _clickedParagraph;
    // When (the clock's elapsed time) and where the last double click was: a press soon after, near it, is
    // a triple click.
    std::optional<qint64> _doubleClickAt;
    QPointF _doubleClickPoint;
    // Where the pointer was last seen, and whether it carries a drop rather than a selection.
    QPoint _pointer;
    bool _inDrag = false;
    TextAreaRepeat _edgeScroll;
};

} // namespace qb
