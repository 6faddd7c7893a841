#pragma once

#include <QPointF>
#include <QTextCursor>
#include <optional>

class QMouseEvent;

namespace qb {

class TextAreaEditor;

// The pointer in the editor, as in the stock editor: a press places the caret, or on the selection may start
// a drag of it; a press held and moved selects; a double click selects a word and a third click soon after
// a paragraph, and a selection dragged on from those grows by whole words or paragraphs; the middle button
// pastes the primary selection where it is released.
class TextAreaPointer {
public:
    explicit TextAreaPointer(TextAreaEditor& editor) : _editor(editor) {}

    void press(QMouseEvent* event);
    void move(QMouseEvent* event);
    void release(QMouseEvent* event);
    void doubleClick(QMouseEvent* event);

private:
    // A place the pointer chose; the word or paragraph a double or triple click chose is forgotten unless
    // the selection is kept.
    void pointTo(int position, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    // The pointer held down moved to `point`: it drags the selection out, or selects.
    void dragTo(QPointF point);
    // A selection dragged on from a word a double click chose, or a paragraph a triple click chose.
    void extendByWords(int position, qreal x);
    void extendByParagraphs(int position);
    void keepClicked(const QTextCursor& chosen);

    TextAreaEditor& _editor;
    std::optional<QPoint> _pressedAt;
    bool _mightDrag = false;
    // A press of the pointer selects as it moves.
    bool _selecting = false;
    QTextCursor _clickedWord;
    QTextCursor _clickedParagraph;
    // When (the clock's elapsed time) and where the last double click was: a press soon after, near it, is
    // a triple click.
    std::optional<qint64> _doubleClickAt;
    QPointF _doubleClickPoint;
};

} // namespace qb
