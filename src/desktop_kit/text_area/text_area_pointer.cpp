/*
 * Turns mouse events into caret places, selections, drags and pastes in the editor it refers to. A
 * press decides what the gesture is and leaves that in _mightDrag, _selecting and the clicked word
 * or paragraph; moves pass their point to dragTo(), which reads that state, and the release ends
 * the gesture. A double click records the word, time and place by which the next press is known as
 * a triple click. The input method may take an event before the caret is touched, and moved() is
 * handed the caret and anchor from before the change.
 */
#include "desktop_kit/text_area/text_area_pointer.h"

#include "core/utils/async/clock.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMouseEvent>
#include <QStyleHints>

namespace qb {

// Moving the anchor starts a new selection, so the clicked word and paragraph no longer apply;
// with KeepAnchor they stay, and a later drag can still grow from them.
void TextAreaPointer::pointTo(int position, QTextCursor::MoveMode mode)
{
    _editor._cursor.setPosition(position, mode);
    if (mode != QTextCursor::KeepAnchor) {
        _clickedWord = QTextCursor();
        _clickedParagraph = QTextCursor();
    }
}

void TextAreaPointer::press(QMouseEvent* event)
{
    QTextCursor& cursor = _editor._cursor;
    // Noted before the input method may take the press, since dragTo() needs the place if the
    // pointer is dragged off the composed text.
    _pressedAt = event->position().toPoint();
    _mightDrag = false;
    if (_editor._inputMethod.takesPointer(event))
        return;
    if (event->button() != Qt::LeftButton) {
        // Nothing it composes is committed by another button, but what a menu or a paste then does would
        // change the text under it.
        _editor._inputMethod.drop();
        event->ignore();
        return;
    }
    _editor._inputMethod.commit();
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    _selecting = true;
    const qint64 now = Clock::current().elapsed();
    // The interval is in milliseconds and is multiplied by 1000 to match the clock's count: 400 ms
    // allow a gap below 400000.
    const bool tripleClick =
        _doubleClickAt &&
        now - *_doubleClickAt < qint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 1000 &&
        (event->position() - _doubleClickPoint).toPoint().manhattanLength() < QApplication::startDragDistance();
    if (tripleClick) {
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Takes in the paragraph's break as well; in the last paragraph there is no next
        // character, and the selection ends with the text.
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        _clickedParagraph = cursor;
        // Cleared so that a fourth quick press counts as a plain one.
        _doubleClickAt.reset();
    } else {
        const int at = _editor._geometry.position(event->position());
        if (event->modifiers() == Qt::ShiftModifier) {
            if (_clickedParagraph.hasSelection())
                extendByParagraphs(at);
            else if (_clickedWord.hasSelection())
                extendByWords(at, event->position().x());
            else
                pointTo(at, QTextCursor::KeepAnchor);
        } else if (cursor.hasSelection() && at >= cursor.selectionStart() && at <= cursor.selectionEnd()) {
            // The selection must survive until it is known whether this is a drag or a click, so
            // the caret stays put; release() places it if no drag came of it. Both ends of the
            // selection count as on it.
            _mightDrag = true;
            return;
        } else {
            pointTo(at);
        }
    }
    _editor._keys.forgetX();
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

void TextAreaPointer::move(QMouseEvent* event)
{
    _editor._edgeScroll.pointerAt(event->position().toPoint());
    if (!(event->buttons() & Qt::LeftButton) || _editor._inputMethod.takesPointer(event))
        return;
    dragTo(event->position());
    // Moves synthesized from other input, such as touch, do not start the scrolling at the edges.
    if (event->source() == Qt::MouseEventNotSynthesized)
        _editor._edgeScroll.follow();
}

void TextAreaPointer::dragTo(QPointF point)
{
    QTextCursor& cursor = _editor._cursor;
    if (_mightDrag) {
        // The distance must be exceeded: with a start distance of 10, a move by (6, 4) still waits
        // and one by (7, 4) starts the drag.
        if (!_pressedAt || (point.toPoint() - *_pressedAt).manhattanLength() <= QApplication::startDragDistance())
            return;
        // The gesture is ended before exec(), which returns only when the drag is over, so nothing
        // of it is left to act on afterwards.
        _mightDrag = false;
        _selecting = false;
        _pressedAt.reset();
        const bool readOnly = _editor._readOnly;
        auto* drag = new QDrag(&_editor);
        drag->setMimeData(_editor._clipboard.createMimeDataFromSelection());
        const Qt::DropAction action = drag->exec(readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction,
                                                 readOnly ? Qt::CopyAction : Qt::MoveAction);
        // The text is removed here only when it was moved to another target; a drop on this editor
        // or its viewport is left out.
        if (action == Qt::MoveAction && drag->target() != _editor.viewport() && drag->target() != &_editor)
            cursor.removeSelectedText();
        return;
    }
    if (!(_selecting || !_editor._readOnly || _clickedWord.hasSelection() || _clickedParagraph.hasSelection()))
        return;
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    // Pressed on what the input method composes and dragged off it: that is committed, and the drag selects
    // from where it was pressed.
    if (_editor._inputMethod.composing() && _pressedAt) {
        _editor._inputMethod.commit();
        // Looked up after the commit, as the positions must be those of the text as it now stands.
        pointTo(_editor._geometry.position(*_pressedAt));
        // A press the input method took returned before setting this.
        _selecting = true;
    }
    const int at = _editor._geometry.position(point);
    if (_clickedParagraph.hasSelection())
        extendByParagraphs(at);
    else if (_clickedWord.hasSelection())
        extendByWords(at, point.x());
    else if (_selecting)
        pointTo(at, QTextCursor::KeepAnchor);
    // The caret is not scrolled to as the pointer moves: past an edge the text scrolls a line at a time.
    _editor._keys.forgetX();
    _editor.moved(oldPosition, oldAnchor, true);
}

void TextAreaPointer::release(QMouseEvent* event)
{
    if (_editor._inputMethod.takesPointer(event))
        return;
    const QTextCursor& cursor = _editor._cursor;
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    if (_mightDrag && event->button() == Qt::LeftButton) {
        _selecting = false;
        // The press on the selection never became a drag, so it was a click: the selection is
        // dropped and the caret goes where the button came up.
        pointTo(_editor._geometry.position(event->position()));
    }
    // Kept for moved() below, as the flag itself is cleared first.
    const bool selected = _selecting;
    if (_selecting) {
        _selecting = false;
        _editor._clipboard.offerSelection();
    } else if (event->button() == Qt::MiddleButton && !_editor._readOnly &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // The middle button pastes the primary selection where it is released.
        pointTo(_editor._geometry.position(event->position()));
        if (const QMimeData* primary = QGuiApplication::clipboard()->mimeData(QClipboard::Selection))
            _editor._clipboard.insertFromMimeData(primary);
        _editor.ensureCursorVisible();
    }
    _mightDrag = false;
    _pressedAt.reset();
    if (cursor.position() != oldPosition)
        _editor._keys.forgetX();
    _editor.moved(oldPosition, oldAnchor, selected);
    if (event->source() == Qt::MouseEventNotSynthesized && _editor._edgeScroll.running()) {
        _editor._edgeScroll.stop();
        // Dragging did not scroll to the caret, so it is brought into view once the edge scrolling
        // ends.
        _editor.ensureCursorVisible();
    }
}

void TextAreaPointer::doubleClick(QMouseEvent* event)
{
    if (_editor._inputMethod.takesPointer(event))
        return;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QTextCursor& cursor = _editor._cursor;
    _mightDrag = false;
    _editor._inputMethod.commit();
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    pointTo(_editor._geometry.position(event->position()));
    // A word is chosen only on a line with text.
    const TextAreaLines::Line line = _editor._lines.lineAt(cursor.position());
    const bool word = line.to > line.from;
    if (word)
        cursor.select(QTextCursor::WordUnderCursor);
    // On an empty line this holds no selection, so a drag from there does not grow by words.
    _clickedWord = cursor;
    // Set on an empty line too, so a third click still chooses the paragraph.
    _doubleClickAt = Clock::current().elapsed();
    _doubleClickPoint = event->position();
    _editor._keys.forgetX();
    if (word)
        _editor._clipboard.offerSelection();
    _editor.moved(oldPosition, oldAnchor);
}

// Back within what a double or triple click chose, the selection is that again.
void TextAreaPointer::keepClicked(const QTextCursor& chosen)
{
    _editor._cursor = chosen;
    // The caret shows only where typing is possible: with focus and not read-only.
    _editor._caret.setOn(_editor.hasFocus() && !_editor._readOnly);
    _editor.ensureCursorVisible();
}

// As the stock editor: past the word a double click chose, the selection takes whole words, to the start
// or the end of the word under the pointer, whichever is nearer; within that word it stays.
void TextAreaPointer::extendByWords(int position, qreal x)
{
    if (position >= _clickedWord.selectionStart() && position <= _clickedWord.selectionEnd()) {
        keepClicked(_clickedWord);
        return;
    }
    const TextAreaGeometry& geometry = _editor._geometry;
    QTextCursor word = _clickedWord;
    word.setPosition(position, QTextCursor::KeepAnchor);
    if (!word.movePosition(QTextCursor::StartOfWord))
        return;
    const int start = word.position();
    const TextAreaLines::Line line = _editor._lines.lineAt(start);
    const qreal startX = geometry.xOf(line, start);
    if (!word.movePosition(QTextCursor::EndOfWord))
        return;
    const int end = word.position();
    // The x comparison below needs both ends of the word on one display line; a word that wraps
    // leaves the selection as it was.
    if (_editor._lines.lineAt(end).from != line.from || end == start)
        return;
    const qreal endX = geometry.xOf(line, end);
    if (x < startX || x > endX)
        return;
    // The word first chosen stays chosen, whichever way the selection grows.
    _editor._cursor.setPosition(position < _clickedWord.position() ? _clickedWord.selectionEnd()
                                                                   : _clickedWord.selectionStart());
    // With the word from x 40 to 70, a pointer at 50 takes the start and one at 55 or beyond the
    // end. The anchor was set on the cursor directly because pointTo() would have forgotten the
    // clicked word.
    pointTo(x - startX < endX - x ? start : end, QTextCursor::KeepAnchor);
    _editor._clipboard.offerSelection();
}

// As the stock editor: past the paragraph a triple click chose, the selection takes whole paragraphs.
void TextAreaPointer::extendByParagraphs(int position)
{
    if (position >= _clickedParagraph.selectionStart() && position <= _clickedParagraph.selectionEnd()) {
        keepClicked(_clickedParagraph);
        return;
    }
    QTextCursor& cursor = _editor._cursor;
    if (position < _clickedParagraph.position()) {
        // The anchor goes to the far end of the clicked paragraph so that it stays selected. In
        // "ab", "cd", "ef" with "cd" chosen (3 to 6), a pointer at 1 selects from 6 back to 0, and
        // one at 7 from 3 to 8.
        cursor.setPosition(_clickedParagraph.selectionEnd());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(_clickedParagraph.selectionStart());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    _editor._clipboard.offerSelection();
}

} // namespace qb
