#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <array>
#include <vector>

class QTextDocument;

namespace qb {

// The plain text of a document (as QTextDocument::toPlainText gives it), kept in step with each change
// of the document: an edit of a long text costs what it inserts, not a copy of the whole text out of
// the document. Each line of the text is one paragraph of the document, so its positions are the text's.
class DocumentText : public QObject {
    Q_OBJECT
public:
    // The one follower of a document's text, made on first use.
    static DocumentText* of(QTextDocument* document);

    const QString& text() const { return _text; }
    // The text between two positions.
    QString text(int from, int to) const { return _text.mid(from, to - from); }
    // The document's own characters between two positions of one paragraph, as its lines are laid out: its
    // no-break spaces, and a line separator where the text has a line feed.
    QString characters(int from, int to) const;
    // A cursor of the document: the anchor at `anchor`, the position at `position`.
    QTextCursor cursor(int anchor, int position) const;
    // Puts a cursor of the document at `position` as QTextCursor::setPosition does, without the document
    // laying out the whole paragraph there for the cursor's x, which the editor keeps itself. Not while
    // the document reports a change.
    void place(QTextCursor& cursor, int position, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor) const;

    // Replaces the whole text, starting a new edit history.
    void setText(const QString& text);

private:
    explicit DocumentText(QTextDocument* document);
    void change(int position, int removed, int added);
    // The text read out of the document whole.
    void readAll();

    // Puts `inserted` in place of `gone` characters at `position`.
    void replace(qsizetype position, qsizetype gone, const QString& inserted);

    QTextDocument* _document;
    QString _text;
    // The texts before the last changes, whose room a change is written into once no value read out of the
    // text holds it any more (the field's value and its owner's state hold the text of the change before,
    // a view may hold the one before that until it repaints): a value held otherwise makes every change copy
    // the whole text into new memory, which for megabytes costs more than the copy.
    std::array<QString, 2> _spares;
    // Where the document holds a no-break space, which the plain text reads as a space; in order.
    std::vector<qsizetype> _noBreakSpaces;
};

} // namespace qb
