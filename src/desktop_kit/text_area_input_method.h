#pragma once

#include <QVariant>

class QInputMethodEvent;

namespace qb {

class TextAreaEditor;

// The input method in the editor: the text it commits, the text it composes (shown at the caret, not yet in
// the document) with the caret within it, and what it is told of the text about the caret.
class TextAreaInputMethod {
public:
    explicit TextAreaInputMethod(TextAreaEditor& editor) : _editor(editor) {}

    void event(QInputMethodEvent* event);
    QVariant query(Qt::InputMethodQuery query) const;
    // Where the caret stands in the text being composed, and whether the input method hides it.
    int preeditCursor() const { return _preeditCursor; }
    bool hidesCaret() const { return _hideCaret; }

private:
    TextAreaEditor& _editor;
    int _preeditCursor = 0;
    bool _hideCaret = false;
};

} // namespace qb
