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

private:
    // The tail: while the undo stack holds `steps` and the document `length` characters, the top step is
    // the one that ended by putting in the last text the document took in, up to `end`.
    struct Tail {
        int steps;
        int end;
        int length;
    };
    bool joins(const QTextCursor& cursor, const QString& text) const;
    // Each step made (or grown by a key) is ended here with the change it made.
    void stepMade(int added);

    QTextDocument* _document;
    // Where the step being made ends in the text it put in last, if it ends so.
    std::optional<int> _ending;
    // How many steps the stack holds with the step just made, until its change is reported.
    std::optional<int> _made;
    std::optional<Tail> _tail;
    QObject _receiver;
};

} // namespace qb
