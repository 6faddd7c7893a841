/*
 * Answers assistive technology's questions about the editor from the string that DocumentText
 * keeps. A factory registered with QAccessible makes the interface for an editor that is not
 * hidden. From then on followed() gives the text, the editor gives the selection and the geometry,
 * and edits run through cursors made by at(). Moves of the caret or the selection go through the
 * editor's setTextCursor, so its signals and scrolling follow as they do for other callers.
 * Nothing is cached here, so each answer reflects the editor at the time of asking.
 */
#include "desktop_kit/text_area/text_area_accessible.h"

#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QAccessibleWidget>

namespace qb {

namespace {

class TextAreaAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextAreaAccessible(TextAreaEditor* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the exact base comes before the pointer turns into void*: each interface is
        // a separate part of the object at its own address, and the caller casts straight back to
        // the interface it asked for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Looked up at each request, so a change by setReadOnly takes effect at once; a read-only
        // editor's request goes on to the base class.
        if (type == QAccessible::EditableTextInterface && !editor()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State out = QAccessibleWidget::state();
        out.multiLine = true;
        out.selectableText = true;
        out.readOnly = editor()->isReadOnly();
        out.editable = !out.readOnly;
        return out;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? followed()->text() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& value) override
    {
        // Only the value of an editor that can be typed into is replaced here; a read-only one
        // falls to the base class with the other kinds.
        if (kind == QAccessible::Value && !editor()->isReadOnly())
            followed()->setText(value);
        else
            QAccessibleWidget::setText(kind, value);
    }

    // The editor has one selection at most, so an index other than 0, or no selection, gives the
    // empty range 0 to 0.
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor cursor = editor()->textCursor();
        const bool selected = index == 0 && cursor.hasSelection();
        *start = selected ? cursor.selectionStart() : 0;
        *end = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return editor()->textCursor().hasSelection() ? 1 : 0; }
    // With a single selection to hold, adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = editor()->textCursor();
        // The anchor goes to the caret, which stays where it was.
        cursor.clearSelection();
        editor()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            editor()->setTextCursor(at(start, end));
    }

    int cursorPosition() const override { return editor()->textCursor().position(); }
    void setCursorPosition(int position) override { editor()->setTextCursor(at(position, position)); }

    // The end is exclusive: 3 to 7 reads four code units from 3. Offsets count UTF-16 units, as
    // QTextCursor positions do.
    QString text(int start, int end) const override { return followed()->text().mid(start, end - start); }
    int characterCount() const override { return int(followed()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // The caret's rect gives the place and the height, the character's own advance the width.
        // At the text's end there is no character, its advance is 0, and the width becomes 1 so
        // that the rect is not empty.
        const QRect caret = editor()->cursorRect(at(offset, offset));
        const QString character = followed()->text().mid(offset, 1);
        const int width = std::max(1, editor()->fontMetrics().horizontalAdvance(character));
        return QRect(editor()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = editor()->viewport()->mapFromGlobal(point);
        // Checked first because cursorForPosition gives a cursor for whatever point it gets, and
        // could not tell a miss from a hit.
        if (!editor()->viewport()->rect().contains(local))
            return -1;
        return editor()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int start, int end) override
    {
        // The view scrolls to the caret, so the substring is selected with its end as the caret.
        editor()->setTextCursor(at(start, end));
        editor()->ensureCursorVisible();
    }
    // One plain run: the text has no formatting of its own.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { at(start, end).removeSelectedText(); }
    void insertText(int offset, const QString& value) override { replaceText(offset, offset, value); }
    // insertText first takes out what its cursor has selected: 2 to 5 replaces three characters,
    // while equal offsets select nothing and only insert, which insertText above relies on.
    void replaceText(int start, int end, const QString& value) override { at(start, end).insertText(value); }

private:
    // The cast holds because the constructor accepts nothing but a TextAreaEditor.
    TextAreaEditor* editor() const { return static_cast<TextAreaEditor*>(widget()); }
    DocumentText* followed() const { return editor()->text(); }

    QTextCursor at(int anchor, int position) const { return followed()->cursor(anchor, position); }
};

// A hidden editor is left to the kit's own factory, which keeps it hidden.
QAccessibleInterface* textAreaFactory(const QString&, QObject* object)
{
    // QAccessible asks about objects of other kinds too; null leaves them to the other factories.
    auto* editor = dynamic_cast<TextAreaEditor*>(object);
    return editor && !hiddenFromAccessibility(editor) ? new TextAreaAccessible(editor) : nullptr;
}

} // namespace

void installTextAreaAccessible()
{
    // A local static is initialized once, so the call in each editor's constructor registers a
    // single factory.
    static const bool installed = [] {
        QAccessible::installFactory(textAreaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace qb
