#include "desktop_kit/text_area/text_area_clipboard.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QGuiApplication>
#include <QMimeData>

namespace qb {

bool TextAreaClipboard::insertable(const QMimeData* source)
{
    return source && !source->text().isEmpty();
}

void TextAreaClipboard::copy()
{
    if (_editor._cursor.hasSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TextAreaClipboard::cut()
{
    QTextCursor& cursor = _editor._cursor;
    if (_editor._readOnly || !cursor.hasSelection())
        return;
    copy();
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    cursor.removeSelectedText();
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

void TextAreaClipboard::pasteFrom(QClipboard::Mode mode)
{
    if (_editor._readOnly)
        return;
    const int oldPosition = _editor._cursor.position();
    const int oldAnchor = _editor._cursor.anchor();
    insertFromMimeData(QGuiApplication::clipboard()->mimeData(mode));
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

void TextAreaClipboard::offerSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (_editor._cursor.hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void TextAreaClipboard::insertFromMimeData(const QMimeData* source)
{
    if (insertable(source))
        _editor._typing.insert(_editor._cursor, source->text());
}

QMimeData* TextAreaClipboard::createMimeDataFromSelection() const
{
    const QTextCursor& cursor = _editor._cursor;
    auto* out = new QMimeData;
    out->setText(_editor._text->text(cursor.selectionStart(), cursor.selectionEnd()));
    return out;
}

} // namespace qb
