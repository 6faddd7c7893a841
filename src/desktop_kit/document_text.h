#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace qb {

// The plain text of a document (as QTextDocument::toPlainText gives it), kept in step with each change
// of the document: an edit of a long text costs what it inserts, not a copy of the whole text out of
// the document.
//
// A line of the text longer than LongLines::kLongest is held in the document as paragraphs of about
// LongLines::kPiece, cut by soft breaks: paragraph separators that are not part of the text, so that an
// edit lays out one short paragraph rather than the whole line. Positions come in two kinds: the
// document's, which count the soft breaks, and the text's, which do not.
class DocumentText : public QObject {
    Q_OBJECT
public:
    // The one follower of a document's text, made on first use.
    static DocumentText* of(QTextDocument* document);

    const QString& text() const { return _text; }
    // The text between two document positions.
    QString text(int from, int to) const;
    int textPosition(int documentPosition) const;
    int documentPosition(int textPosition) const;
    bool isSoftBreak(int documentPosition) const;
    // A cursor of the document over text positions: the anchor at `anchor`, the position at `position`.
    QTextCursor cursor(int anchor, int position) const;

    // Replaces the whole text, starting a new edit history.
    void setText(const QString& text);
    // Types the text in at the cursor, over its selection, with its long lines already cut: a pasted line
    // of megabytes is never laid out as one paragraph.
    void insert(QTextCursor& cursor, const QString& text);

private:
    explicit DocumentText(QTextDocument* document);
    void change(int position, int removed, int added);
    void cutLongLines();
    void reread();

    QTextDocument* _document;
    QString _text;
    // Document positions of the soft breaks, ascending.
    QList<int> _breaks;
    // The soft breaks an edit of our own leaves, set just before it.
    std::optional<QList<int>> _own;
    // The soft breaks of each state of the undo history (by its count of undo steps), which an undo or
    // redo returns to: a separator it puts back is soft or not as it was.
    std::map<int, QList<int>> _history;
    int _steps = 0;
    bool _commandAdded = false;
    // Document range of the latest edits, whose paragraphs are cut once the document is consistent again.
    int _editedFrom = -1;
    int _editedTo = -1;
};

} // namespace qb
