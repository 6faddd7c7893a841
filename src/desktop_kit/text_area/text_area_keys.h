#pragma once

#include <QTextCursor>
#include <optional>

class QKeyEvent;
class QTextBlock;

namespace qb {

class TextAreaEditor;

// The keys the editor takes, as the stock editor takes them: the shortcuts it keeps from the window, the
// caret's moves (by character and word as the document's cursor moves, by line as the lines shown lie, Up
// and Down keeping the x they started from) and the edits.
class TextAreaKeys {
public:
    explicit TextAreaKeys(TextAreaEditor& editor) : _editor(editor) {}

    // The shortcuts a text field takes before the window's own (QInputControl's common text edit shortcuts).
    static bool isShortcut(const QKeyEvent* event);
    void press(QKeyEvent* event);
    // The caret moved other than by Up or Down: the next such move starts from where it stands.
    void forgetX() { _x.reset(); }

private:
    // The direction a paragraph's moves go in, as the document's cursor finds it (QTextBlock::textDirection),
    // kept for the paragraph as it is: in text with no strong character it is found only by reading it all.
    struct Direction {
        int position;
        int revision;
        int length;
        Qt::LayoutDirection value;
    };
    Qt::LayoutDirection directionOf(const QTextBlock& block);
    // Where a move by word goes from `position`, on or back, as the document's cursor goes.
    int wordPlace(int position, bool on) const;
    // The edits of the keys that change the text; whether the key is one.
    bool edit(QKeyEvent* event);
    void deleteKey(QTextCursor& cursor, bool forward);
    bool moveKey(QKeyEvent* event);
    std::optional<int> placeOf(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode);
    void moveVertically(int lines, QTextCursor::MoveMode mode, bool byPage);

    TextAreaEditor& _editor;
    std::optional<qreal> _x;
    std::optional<Direction> _direction;
};

} // namespace qb
