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

// Inside a drop the stock insertion would ask for the caret's line from a paragraph whose layout is not yet
// redone (and crash): there the text goes in beside the control's caret, which moves past it as the stock
// one does, and the stock drop shows the caret once its edit has ended.
void TextAreaEditor::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    if (_dropping) {
        textCursor().insertFragment(QTextDocumentFragment::fromPlainText(source->text()));
        return;
    }
    QMimeData plain;
    plain.setText(source->text());
    QPlainTextEdit::insertFromMimeData(&plain);
}

void TextAreaEditor::dropEvent(QDropEvent* event)
{
    _dropping = true;
    QPlainTextEdit::dropEvent(event);
    _dropping = false;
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
