#include "desktop_kit/text_area_editor.h"

#include "desktop_kit/document_text.h"
#include "desktop_kit/text_area_accessible.h"

#include <QKeyEvent>
#include <QMimeData>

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
    text()->insert(cursor, source->text());
    setTextCursor(cursor);
}

QMimeData* TextAreaEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* out = new QMimeData;
    out->setText(text()->text(cursor.selectionStart(), cursor.selectionEnd()));
    return out;
}

// A soft break is no character of the text: Backspace and Delete step over it and take the character
// beyond, or they would seem to do nothing.
void TextAreaEditor::keyPressEvent(QKeyEvent* event)
{
    QTextCursor cursor = textCursor();
    if (!isReadOnly() && !cursor.hasSelection()) {
        int at = cursor.position();
        if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
            while (text()->isSoftBreak(at - 1))
                --at;
        } else if (event == QKeySequence::Delete) {
            while (text()->isSoftBreak(at))
                ++at;
        }
        if (at != cursor.position()) {
            cursor.setPosition(at);
            setTextCursor(cursor);
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace qb
