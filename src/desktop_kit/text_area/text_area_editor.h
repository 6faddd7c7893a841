#pragma once

#include "desktop_kit/text_area/text_area_caret.h"
#include "desktop_kit/text_area/text_area_clipboard.h"
#include "desktop_kit/text_area/text_area_drop.h"
#include "desktop_kit/text_area/text_area_edge_scroll.h"
#include "desktop_kit/text_area/text_area_geometry.h"
#include "desktop_kit/text_area/text_area_input_method.h"
#include "desktop_kit/text_area/text_area_keys.h"
#include "desktop_kit/text_area/text_area_lines.h"
#include "desktop_kit/text_area/text_area_pointer.h"
#include "desktop_kit/text_area/text_area_typing.h"
#include "desktop_kit/text_area/text_area_view.h"

#include <QAbstractScrollArea>
#include <QTextCursor>

class QMenu;
class QTextDocument;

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
// The editor holds the document, the cursor and the lines; each of its jobs is a part of its own:
// TextAreaKeys and TextAreaInputMethod edit, TextAreaPointer and TextAreaEdgeScroll point and select,
// TextAreaClipboard and TextAreaDrop carry text in and out, TextAreaGeometry places the text in the
// viewport, TextAreaView scrolls and paints it, and TextAreaCaret blinks.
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
    // As the stock editor's: asked of a point, or for a length of text before or after the caret.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

public Q_SLOTS:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();

Q_SIGNALS:
    // The lines were wrapped anew, to a new width or font: a field as tall as its lines fits them again.
    void rewrapped();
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TextAreaGeometry;
    friend class TextAreaView;
    friend class TextAreaCaret;
    friend class TextAreaKeys;
    friend class TextAreaInputMethod;
    friend class TextAreaPointer;
    friend class TextAreaEdgeScroll;
    friend class TextAreaClipboard;
    friend class TextAreaDrop;

    // The caret moved, the selection changed or both, against the value they had before.
    void moved(int oldPosition, int oldAnchor, bool forceSelection = false);
    // An undo, or a redo (`redo`), with the caret where the step leaves it.
    void step(bool redo);
    void contentsChanged(int position, int removed, int added);

    QTextDocument* _document;
    DocumentText* _text;
    mutable TextAreaLines _lines;
    QTextCursor _cursor;
    TextAreaTyping _typing;
    QString _placeholder;
    bool _readOnly = false;
    TextAreaGeometry _geometry;
    TextAreaView _view;
    TextAreaCaret _caret;
    TextAreaKeys _keys;
    TextAreaInputMethod _inputMethod;
    TextAreaEdgeScroll _edgeScroll;
    TextAreaPointer _pointer;
    TextAreaClipboard _clipboard;
    TextAreaDrop _drop;
};

} // namespace qb
