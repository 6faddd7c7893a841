#include "desktop_kit/text_area_editor.h"

#include "desktop_kit/document_text.h"
#include "desktop_kit/text_area_accessible.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace qb {

TextAreaEditor::TextAreaEditor()
{
    installTextAreaAccessible();
}

DocumentText* TextAreaEditor::text() const
{
    return DocumentText::of(document());
}

void TextAreaEditor::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(source->text()));
    setTextCursor(cursor);
}

QMimeData* TextAreaEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* out = new QMimeData;
    out->setText(text()->text(cursor.selectionStart(), cursor.selectionEnd()));
    return out;
}

void TextAreaEditor::keyPressEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyPressEvent(event);
    if (event == QKeySequence::Undo || event == QKeySequence::Redo)
        undone();
}

void TextAreaEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo") || action->objectName() == QLatin1String("edit-redo"))
            connect(action, &QAction::triggered, this, &TextAreaEditor::undone);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// During an undo the stock editor reports the text while its caret is still where the edit left it, then
// puts the caret where the undone step began and reports that only when it is not where it started.
void TextAreaEditor::undone()
{
    Q_EMIT cursorPositionChanged();
}

} // namespace qb
