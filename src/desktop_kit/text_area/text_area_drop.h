#pragma once

#include <QTextCursor>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace qb {

class TextAreaEditor;

// Drops on the editor, as the stock editor takes them: a drag that carries text it can insert shows where it
// would land, and scrolls past the edges; any other is refused.
class TextAreaDrop {
public:
    explicit TextAreaDrop(TextAreaEditor& editor) : _editor(editor) {}

    void enter(QDragEnterEvent* event);
    void move(QDragMoveEvent* event);
    void leave();
    void drop(QDropEvent* event);
    // Where a drop would land while a drag that can drop is over the editor.
    const std::optional<QTextCursor>& caret() const { return _caret; }

private:
    // Takes a drag that carries text it can insert, showing where it would drop; refuses any other.
    void offer(QDragMoveEvent* event);

    TextAreaEditor& _editor;
    std::optional<QTextCursor> _caret;
};

} // namespace qb
