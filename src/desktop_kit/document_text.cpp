#include "desktop_kit/document_text.h"

#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

constexpr qsizetype kByCharacter = 256;

// What toPlainText makes of the document's own separators and spaces, one character for one.
void toPlain(QString& text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame's start
        case 0xfdd1: // a frame's end
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            break;
        default:
            break;
        }
    }
}

} // namespace

DocumentText* DocumentText::of(QTextDocument* document)
{
    auto* text = document->findChild<DocumentText*>(QString(), Qt::FindDirectChildrenOnly);
    return text ? text : new DocumentText(document);
}

DocumentText::DocumentText(QTextDocument* document)
    : QObject(document), _document(document), _text(document->toPlainText())
{
    connect(document, &QTextDocument::contentsChange, this, &DocumentText::change);
}

QTextCursor DocumentText::cursor(int anchor, int position) const
{
    QTextCursor out(_document);
    place(out, anchor);
    place(out, position, QTextCursor::KeepAnchor);
    return out;
}

// Inside an edit block the cursor only marks its x as unknown. The block holds no edit, so nothing of it
// is reported, and the document's signals of its end (its contents "changed") are held back.
void DocumentText::place(QTextCursor& cursor, int position, QTextCursor::MoveMode mode) const
{
    const QSignalBlocker quiet(_document);
    cursor.beginEditBlock();
    cursor.setPosition(position, mode);
    cursor.endEditBlock();
}

void DocumentText::setText(const QString& text)
{
    const bool undo = _document->isUndoRedoEnabled();
    _document->setUndoRedoEnabled(false);
    QTextCursor cursor(_document);
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    _document->setUndoRedoEnabled(undo);
}

// The range a change reports may be wider than what changed (a paragraph whose input method text changed
// is reported whole): what the range holds now is read from the document, so the text stays exact.
void DocumentText::change(int position, int removed, int added)
{
    // The document counts its closing separator, which no text holds, into some changes (a whole new
    // text): both counts stop at the ends. A change it reports that still does not add up (clearing
    // reports nothing removed) is read out whole.
    const qsizetype length = _document->characterCount() - 1;
    const qsizetype gone = std::min<qsizetype>(removed, _text.size() - position);
    const qsizetype come = std::min<qsizetype>(added, length - position);
    if (position < 0 || gone < 0 || come < 0 || _text.size() - gone + come != length) {
        _text = _document->toPlainText();
        return;
    }
    // A few characters are read one by one: a cursor placed in a paragraph first lays out the paragraph's
    // scripts, whole.
    QString inserted;
    if (come <= kByCharacter) {
        inserted.reserve(come);
        for (qsizetype i = 0; i < come; ++i)
            inserted += _document->characterAt(int(position + i));
    } else {
        // Not placed through an edit block: this runs while the document reports the change.
        QTextCursor range(_document);
        range.setPosition(position);
        range.setPosition(int(position + come), QTextCursor::KeepAnchor);
        inserted = range.selectedText();
    }
    toPlain(inserted);
    _text.replace(position, gone, inserted);
}

} // namespace qb
