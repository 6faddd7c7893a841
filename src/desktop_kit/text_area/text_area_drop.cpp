/*
 * Follows a drag over the editor from its entry to its leaving or drop. Each stage informs
 * _edgeScroll, and _caret holds the landing place only while a drop is possible there or until the
 * drag ends. The drop itself edits through the editor's own cursor inside one edit block, and
 * reports the caret's move after it.
 */
#include "desktop_kit/text_area/text_area_drop.h"

#include "desktop_kit/text_area/text_area_editor.h"

#include <QDropEvent>

namespace qb {

void TextAreaDrop::enter(QDragEnterEvent* event)
{
    // Marks the drag before any scrolling starts, so that the scroll's ticks do not extend the
    // selection as they do for a held mouse button.
    _editor._edgeScroll.dropEntered();
    offer(event);
}

void TextAreaDrop::move(QDragMoveEvent* event)
{
    _editor._edgeScroll.dropAt(event->position().toPoint());
    offer(event);
}

void TextAreaDrop::offer(QDragMoveEvent* event)
{
    if (_editor._readOnly || !TextAreaClipboard::insertable(event->mimeData())) {
        event->ignore();
        return;
    }
    _caret = _editor.cursorForPosition(event->position().toPoint());
    event->acceptProposedAction();
    _editor.viewport()->update();
}

void TextAreaDrop::leave()
{
    _editor._edgeScroll.dropEnded();
    _caret.reset();
    _editor.viewport()->update();
}

// As the stock drop: one edit that takes a text moved within the editor from where it was and puts the
// dropped text at the point, the caret after it.
void TextAreaDrop::drop(QDropEvent* event)
{
    // Done before the drop is judged: no leave event follows a drop, so a refused one must end the
    // drag's display too.
    _editor._edgeScroll.dropEnded();
    _caret.reset();
    if (_editor._readOnly || !TextAreaClipboard::insertable(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextCursor& cursor = _editor._cursor;
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    // Taken before the removal, as a cursor that shifts with the text: when 2 to 5 is moved to 10,
    // the removal brings the place to 7.
    QTextCursor insertion = _editor.cursorForPosition(event->position().toPoint());
    insertion.beginEditBlock();
    if (event->dropAction() == Qt::MoveAction && event->source() == &_editor)
        cursor.removeSelectedText();
    cursor = insertion;
    _editor._clipboard.insertFromMimeData(event->mimeData());
    // Edit blocks are counted by the document, so this cursor may close the block though the edits
    // went through the other.
    insertion.endEditBlock();
    event->acceptProposedAction();
    _editor._keys.forgetX();
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

} // namespace qb
