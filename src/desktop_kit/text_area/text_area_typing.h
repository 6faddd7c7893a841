#pragma once

#include <QObject>
#include <optional>

class QString;
class QTextCursor;
class QTextDocument;

namespace qb {

// Text typed, pasted, dropped or committed by an input method goes into the document as in a stock editor,
// in the same undo steps, but inside an edit block: outside one, the document lays out the whole paragraph
// for the cursor's x, which the editor keeps itself. The document merges a typed key into the step before
// it only where that step ended by putting in the last text the document took in, right where the key goes;
// this follows which step that is (the tail), so that the key joins it there and nowhere else.
class TextAreaTyping {
public:
    explicit TextAreaTyping(QTextDocument* document);

    // Types `text`, which breaks no paragraph, at the cursor, over its selection.
    void type(QTextCursor& cursor, const QString& text);
    // Puts plain text of any lines in at the cursor, over its selection, as a paste or a drop does.
    void insert(QTextCursor& cursor, const QString& text);
    // The input method's edit being made ends by putting in `text` up to `end`.
    void committed(const QString& text, int end);
    // Removes [from, to), one character or the paragraph break after it, as Delete (`forward`) or Backspace
    // removes it: in the undo step the stock editor's removal leaves. False where the document holds the
    // characters in pieces apart, which the stock editor removes in steps of their own: the caller removes
    // them its way.
    bool remove(int from, int to, bool forward);
    // Removes a cursor's selection as the stock editor does, in a step of its own.
    void removeSelected(const QTextCursor& cursor);

private:
    // The tail: while the undo stack holds `steps` and the document `length` characters, the top step is
    // the one that ended by putting in the last text the document took in, up to `end`.
    struct Tail {
        int steps;
        int end;
        int length;
    };
    // The removal made last by a key: while the stack holds `steps` and the document `length` characters, the
    // top step removed the text at `at` (`count` characters, then), and the document merges a removal beside
    // it into it where their characters lay side by side in its own store.
    struct Removal {
        int steps;
        int length;
        int at;
        int count;
        bool forward;
    };
    bool joins(const QTextCursor& cursor, const QString& text) const;
    bool onePiece(int from, int to) const;
    // Removes [from, to) in a step of its own, or in the step before (`join`).
    void removeIn(int from, int to, bool forward, bool join);
    // Each step made (or grown by a key) is ended here with the change it made.
    void stepMade(int added);

    QTextDocument* _document;
    // Where the step being made ends in the text it put in last, if it ends so.
    std::optional<int> _ending;
    // How many steps the stack holds with the step just made, until its change is reported.
    std::optional<int> _made;
    std::optional<Tail> _tail;
    std::optional<Removal> _removal;
    QObject _receiver;
};

} // namespace qb
