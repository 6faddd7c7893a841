#include "desktop_kit/text_area_input_method.h"

#include "desktop_kit/document_text.h"
#include "desktop_kit/text_area_editor.h"

#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace qb {

namespace {

// Characters of a paragraph an input method is told of on each side of the caret.
constexpr int kSurrounding = 1000;

} // namespace

void TextAreaInputMethod::event(QInputMethodEvent* event)
{
    if (_editor._readOnly) {
        event->ignore();
        return;
    }
    QTextCursor& cursor = _editor._cursor;
    QTextLayout* own = cursor.block().layout();
    const bool input = !event->commitString().isEmpty() || event->preeditString() != own->preeditAreaText() ||
                       event->replacementLength() > 0;
    if (!input && event->attributes().isEmpty()) {
        event->ignore();
        return;
    }
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    cursor.beginEditBlock();
    if (input)
        cursor.removeSelectedText();
    QTextBlock block;
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->commitString().endsWith(QChar::LineFeed))
            block = cursor.block();
        QTextCursor commit = cursor;
        commit.setPosition(commit.position() + event->replacementStart());
        commit.setPosition(commit.position() + event->replacementLength(), QTextCursor::KeepAnchor);
        commit.insertText(event->commitString());
        _editor._typing.committed(event->commitString(), commit.position());
    }
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const int from = attribute.start + cursor.block().position();
            cursor.setPosition(from);
            cursor.setPosition(from + attribute.length, QTextCursor::KeepAnchor);
        }
    }
    if (!block.isValid())
        block = cursor.block();
    if (input)
        block.layout()->setPreeditArea(cursor.position() - block.position(), event->preeditString());
    _preeditCursor = int(event->preeditString().size());
    _hideCaret = false;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            _preeditCursor = attribute.start;
            _hideCaret = attribute.length == 0;
        }
    }
    cursor.endEditBlock();
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

QVariant TextAreaInputMethod::query(Qt::InputMethodQuery query) const
{
    const QTextCursor& cursor = _editor._cursor;
    const DocumentText* text = _editor._text;
    const QTextBlock block = cursor.block();
    // A window of the paragraph round the caret, rather than a copy of a paragraph of megabytes.
    const int from = std::max(block.position(), cursor.position() - kSurrounding);
    const int to = std::min(block.position() + block.length() - 1, cursor.position() + kSurrounding);
    switch (query) {
    case Qt::ImEnabled:
        return !_editor._readOnly;
    case Qt::ImCursorRectangle:
        return _editor.cursorRect().translated(_editor.viewport()->pos());
    case Qt::ImFont:
        return _editor.font();
    case Qt::ImCursorPosition:
        return cursor.position() - from;
    case Qt::ImAnchorPosition:
        return std::clamp(cursor.anchor(), from, to) - from;
    case Qt::ImSurroundingText:
        return text->text(from, to);
    case Qt::ImCurrentSelection:
        return cursor.selectedText();
    case Qt::ImAbsolutePosition:
        return cursor.position();
    case Qt::ImTextBeforeCursor:
        return text->text(from, cursor.position());
    case Qt::ImTextAfterCursor:
        return text->text(cursor.position(), to);
    case Qt::ImHints:
        return int(_editor.inputMethodHints());
    default:
        return _editor.QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace qb
