/*
 * Carries plain text between the editor's cursor and the clipboard, the primary selection, drags
 * and drops. Text going out is wrapped in a SelectedText that cuts its range when asked; text
 * coming in passes insertable() and goes to the editor's _typing. The methods that edit for a
 * command note the caret and the anchor first, so that the editor's moved() can compare and
 * report.
 */
#include "desktop_kit/text_area/text_area_clipboard.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QGuiApplication>
#include <QMimeData>

namespace qb {

namespace {

// A selection's plain text, read out only when a paste asks for it (the window system's primary selection is
// offered at every change of the selection). It holds the text it was made from, shared, not a copy.
class SelectedText : public QMimeData {
public:
    // The range is from `from` up to but not including `to`. As QString copies on write, later
    // edits in the editor leave the offered text as it was.
    SelectedText(QString text, int from, int to) : _text(std::move(text)), _from(from), _to(to) {}

    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        if (mimeType != QLatin1String("text/plain"))
            return {};
        return _text.mid(_from, _to - _from);
    }

private:
    QString _text;
    int _from;
    int _to;
};

} // namespace

bool TextAreaClipboard::insertable(const QMimeData* source)
{
    // The clipboard may have no data at all, hence the test for null.
    return source && !source->text().isEmpty();
}

void TextAreaClipboard::copy()
{
    // Without a selection the clipboard keeps what it held. It takes ownership of the new data.
    if (_editor._cursor.hasSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TextAreaClipboard::cut()
{
    QTextCursor& cursor = _editor._cursor;
    if (_editor._readOnly || !cursor.hasSelection())
        return;
    // Copied before the removal, which leaves no selection to copy from.
    copy();
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    _editor._typing.removeSelected(cursor);
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

void TextAreaClipboard::pasteFrom(QClipboard::Mode mode)
{
    if (_editor._readOnly)
        return;
    const int oldPosition = _editor._cursor.position();
    const int oldAnchor = _editor._cursor.anchor();
    // When there is nothing to insert the cursor stays put, and moved() then finds no change to
    // signal.
    insertFromMimeData(QGuiApplication::clipboard()->mimeData(mode));
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

void TextAreaClipboard::offerSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An emptied selection is not offered, so the last one offered stays available to other
    // programs.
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
    // The caller owns the result. selectionStart and selectionEnd are in order even when the
    // selection was made backwards.
    return new SelectedText(_editor._text->text(), cursor.selectionStart(), cursor.selectionEnd());
}

} // namespace qb
