#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class QEvent;
class QWidget;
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
    // What it asks of the text and the caret; `argument` is a point to ask of, or a length to tell.
    QVariant query(Qt::InputMethodQuery query, const QVariant& argument = {}) const;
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
    // The caret may have moved on screen other than by an edit, a move of its own or a scroll: the field
    // was resized or wrapped anew, or it moved in its window. The input method is told where it stands.
    void follow();
    // The field moves in its window when a widget it lies in moves: those it lies in now are watched.
    void watchAncestors();
    // An event the editor filters: a watched widget moved, or was put in another.
    void watched(QObject* object, QEvent* event);

private:
    // The part of the caret's paragraph the input method is told of, which its places count from.
    std::pair<int, int> surrounding() const;
    // The text before and after the caret it is told, `length` characters or more.
    QString before(int length) const;
    QString after(int length) const;
    // Takes the composed text out of the caret's paragraph.
    void clear();

    TextAreaEditor& _editor;
    bool _hideCaret = false;
    std::vector<QPointer<QWidget>> _ancestors;
};

} // namespace qb
