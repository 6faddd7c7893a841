#pragma once

#include <QObject>
#include <QString>

class QTextDocument;

namespace qb {

// The plain text of a document (as QTextDocument::toPlainText gives it), kept in step with each change
// of the document: an edit of a long text costs what it inserts, not a copy of the whole text out of
// the document.
class DocumentText : public QObject {
    Q_OBJECT
public:
    explicit DocumentText(QTextDocument* document);

    const QString& text() const { return _text; }

private:
    void change(int position, int removed, int added);

    QTextDocument* _document;
    QString _text;
};

} // namespace qb
