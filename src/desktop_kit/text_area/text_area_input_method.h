#pragma once

#include <QVariant>
#include <utility>

class QInputMethodEvent;
class QMouseEvent;

namespace qb {

class TextAreaEditor;

// The input method in the editor, as in the stock editor: the text it commits, the text it composes (laid
// out with its paragraph at the caret, not yet in the document, in the formats the input method gives it)
// with the caret within it, and what it is told of the text about the caret.
class TextAreaInputMethod {
public:
    explicit TextAreaInputMethod(TextAreaEditor& editor) : _editor(editor) {}

    void event(QInputMethodEvent* event);
    QVariant query(Qt::InputMethodQuery query) const;
    // Whether the input method hides the caret in the text it composes.
    bool hidesCaret() const { return _hideCaret; }
    bool composing() const;
    // Before a press acts: the input method is asked to commit what it composes; what it leaves goes.
    void commit();
    // Before a change the input method did not make (the program's text, an undo or a redo, a press of a
    // button other than the left): what it composes goes uncommitted, and the input method starts afresh.
    void drop();
    // While it composes, a press, a move or a release on its text is the input method's (a release tells it
    // where in its text): whether `event` was.
    bool takesPointer(QMouseEvent* event);

private:
    // The part of the caret's paragraph the input method is told of, which its places count from.
    std::pair<int, int> surrounding() const;
    // Takes the composed text out of the caret's paragraph.
    void clear();

    TextAreaEditor& _editor;
    bool _hideCaret = false;
};

} // namespace qb
