#include "desktop_kit/text_area/document_text.h"

#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

constexpr qsizetype kByCharacter = 256;

// What toPlainText makes of the document's own separators and spaces, one character for one; where the
// no-break spaces were, counted from `at`.
std::vector<qsizetype> toPlain(QString& text, qsizetype at)
{
    std::vector<qsizetype> spaces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar& c = text[i];
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame's start
        case 0xfdd1: // a frame's end
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            spaces.push_back(at + i);
            break;
        default:
            break;
        }
    }
    return spaces;
}

} // namespace

DocumentText* DocumentText::of(QTextDocument* document)
{
    auto* text = document->findChild<DocumentText*>(QString(), Qt::FindDirectChildrenOnly);
    return text ? text : new DocumentText(document);
}

DocumentText::DocumentText(QTextDocument* document) : QObject(document), _document(document)
{
    readAll();
    connect(document, &QTextDocument::contentsChange, this, &DocumentText::change);
}

QString DocumentText::characters(int from, int to) const
{
    QString out = text(from, to);
    // A line feed inside a paragraph is where the document holds a line separator.
    out.replace(u'\n', QChar::LineSeparator);
    for (auto at = std::lower_bound(_noBreakSpaces.begin(), _noBreakSpaces.end(), from);
         at != _noBreakSpaces.end() && *at < to; ++at)
        out[*at - from] = QChar::Nbsp;
    return out;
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

void DocumentText::readAll()
{
    QString raw = _document->toRawText();
    _noBreakSpaces = toPlain(raw, 0);
    _text = std::move(raw);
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
        readAll();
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
    // The no-break spaces the change took give way to those it brought; those after it move on.
    const auto from = std::lower_bound(_noBreakSpaces.begin(), _noBreakSpaces.end(), position);
    const auto to = std::lower_bound(from, _noBreakSpaces.end(), position + gone);
    for (auto at = to; at != _noBreakSpaces.end(); ++at)
        *at += come - gone;
    const std::vector<qsizetype> spaces = toPlain(inserted, position);
    _noBreakSpaces.insert(_noBreakSpaces.erase(from, to), spaces.begin(), spaces.end());
    replace(position, gone, inserted);
}

void DocumentText::replace(qsizetype position, qsizetype gone, const QString& inserted)
{
    if (_text.isDetached()) {
        _text.replace(position, gone, inserted);
        return;
    }
    const qsizetype size = _text.size() - gone + inserted.size();
    const auto free = [size](const QString& spare) { return spare.isDetached() && spare.capacity() >= size; };
    QString* room = std::find_if(_spares.begin(), _spares.end(), free);
    if (room == _spares.end()) {
        // The oldest room is left to its holders; new room is made with some to grow into.
        room = &_spares.back();
        *room = QString();
        room->reserve(size + size / 8 + 4096);
    }
    room->truncate(0);
    room->append(QStringView(_text).first(position));
    room->append(inserted);
    room->append(QStringView(_text).sliced(position + gone));
    // The text it replaces is the newest room.
    std::swap(_text, *room);
    std::rotate(_spares.begin(), room, room + 1);
}

} // namespace qb
