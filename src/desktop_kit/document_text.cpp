#include "desktop_kit/document_text.h"

#include "desktop_kit/long_lines.h"

#include <QAbstractUndoItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace qb {

namespace {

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

bool breaksParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// A text as the document will hold it, one character for each of its own (a "\r\n" is one line break),
// with its long lines cut by soft breaks at `breaks`.
struct CutText {
    QString text;
    QList<int> breaks;
};

CutText cutText(QStringView text)
{
    CutText out;
    out.text.reserve(text.size() + text.size() / LongLines::kPiece + 1);
    const auto line = [&](QStringView part) {
        qsizetype from = 0;
        for (const qsizetype at : LongLines::cuts(part)) {
            out.text.append(part.sliced(from, at - from));
            out.breaks.append(int(out.text.size()));
            out.text.append(QChar::ParagraphSeparator);
            from = at;
        }
        out.text.append(part.sliced(from));
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!breaksParagraph(text[i]))
            continue;
        line(text.sliced(start, i - start));
        out.text.append(QChar::ParagraphSeparator);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    line(text.sliced(start));
    return out;
}

// The breaks after an edit of the document that replaced `removed` characters at `position` with
// `added`: those before stay, those removed go, those after move.
QList<int> shifted(const QList<int>& breaks, int position, int removed, int added)
{
    QList<int> out;
    out.reserve(breaks.size());
    for (const int at : breaks) {
        if (at < position)
            out.append(at);
        else if (at >= position + removed)
            out.append(at + added - removed);
    }
    return out;
}

// A step of the undo history that does nothing.
class CaretPastChange : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

DocumentText* DocumentText::of(QTextDocument* document)
{
    auto* text = document->findChild<DocumentText*>(QString(), Qt::FindDirectChildrenOnly);
    return text ? text : new DocumentText(document);
}

DocumentText::DocumentText(QTextDocument* document)
    : QObject(document), _document(document), _text(document->toPlainText()), _steps(document->availableUndoSteps())
{
    _history[_steps] = {};
    connect(document, &QTextDocument::contentsChange, this, &DocumentText::change);
    connect(document, &QTextDocument::undoCommandAdded, this, [this] { _commandAdded = true; });
    connect(document, &QTextDocument::contentsChanged, this, &DocumentText::cutLongLines);
}

QString DocumentText::text(int from, int to) const
{
    const int start = textPosition(from);
    return _text.mid(start, textPosition(to) - start);
}

int DocumentText::textPosition(int documentPosition) const
{
    return documentPosition -
           int(std::lower_bound(_breaks.cbegin(), _breaks.cend(), documentPosition) - _breaks.cbegin());
}

int DocumentText::documentPosition(int textPosition) const
{
    // The i-th break sits at text position _breaks[i] - i, which never decreases.
    qsizetype low = 0;
    qsizetype high = _breaks.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (_breaks[mid] - mid < textPosition)
            low = mid + 1;
        else
            high = mid;
    }
    return textPosition + int(low);
}

bool DocumentText::isSoftBreak(int documentPosition) const
{
    return std::binary_search(_breaks.cbegin(), _breaks.cend(), documentPosition);
}

QTextCursor DocumentText::cursor(int anchor, int position) const
{
    QTextCursor out(_document);
    out.setPosition(documentPosition(anchor));
    out.setPosition(documentPosition(position), QTextCursor::KeepAnchor);
    return out;
}

void DocumentText::setText(const QString& text)
{
    const bool undo = _document->isUndoRedoEnabled();
    _document->setUndoRedoEnabled(false);
    QTextCursor cursor(_document);
    cursor.select(QTextCursor::Document);
    insert(cursor, text);
    _document->setUndoRedoEnabled(undo);
}

void DocumentText::insert(QTextCursor& cursor, const QString& text)
{
    const CutText cut = cutText(text);
    const int from = cursor.selectionStart();
    const QList<int> kept = shifted(_breaks, from, cursor.selectionEnd() - from, int(cut.text.size()));
    const auto after = std::lower_bound(kept.cbegin(), kept.cend(), from);
    QList<int> breaks(kept.cbegin(), after);
    for (const int at : cut.breaks)
        breaks.append(from + at);
    breaks.append(QList<int>(after, kept.cend()));
    _own = std::move(breaks);
    cursor.insertText(cut.text);
    _own.reset();
}

void DocumentText::change(int position, int removed, int added)
{
    const int steps = _document->availableUndoSteps();
    const bool commandAdded = std::exchange(_commandAdded, false);
    // The document counts its closing separator, which no text holds, into some changes (a whole new
    // text): both counts stop at the ends. A change it reports that still does not add up (clearing
    // reports nothing removed) is read out whole.
    const qsizetype before = _text.size() + _breaks.size();
    const qsizetype length = _document->characterCount() - 1;
    const qsizetype gone = std::min<qsizetype>(removed, before - position);
    const qsizetype come = std::min<qsizetype>(added, length - position);
    if (position < 0 || gone < 0 || come < 0 || before - gone + come != length) {
        reread();
        return;
    }
    const auto first = std::lower_bound(_breaks.cbegin(), _breaks.cend(), position);
    const qsizetype at = position - (first - _breaks.cbegin());
    const qsizetype textGone = gone - (std::lower_bound(first, _breaks.cend(), position + gone) - first);

    // An undo or a redo returns to a state of the history, with the soft breaks it had; any other edit
    // moves the breaks after it and takes the separators it adds for line breaks.
    const bool undone = !_own && steps < _steps && _document->isRedoAvailable();
    const bool redone = !_own && steps > _steps && !commandAdded;
    const auto kept = _history.find(steps);
    if (_own)
        _breaks = *_own;
    else if ((undone || redone) && kept != _history.end())
        _breaks = kept->second;
    else
        _breaks = shifted(_breaks, position, int(gone), int(come));
    _steps = steps;

    QTextCursor cursor(_document);
    cursor.setPosition(position);
    cursor.setPosition(int(position + come), QTextCursor::KeepAnchor);
    const QString raw = cursor.selectedText();
    QString inserted;
    inserted.reserve(raw.size());
    qsizetype from = 0;
    for (auto it = std::lower_bound(_breaks.cbegin(), _breaks.cend(), position);
         it != _breaks.cend() && *it < position + come; ++it) {
        const qsizetype soft = *it - position;
        if (raw[soft] != QChar::ParagraphSeparator) {
            reread();
            return;
        }
        inserted.append(QStringView(raw).sliced(from, soft - from));
        from = soft + 1;
    }
    inserted.append(QStringView(raw).sliced(from));
    toPlain(inserted);
    _text.replace(at, textGone, inserted);

    if (undone || redone)
        return;
    _history.erase(_history.upper_bound(steps), _history.end());
    _history[steps] = _breaks;
    _editedFrom = _editedFrom < 0 ? position : std::min(_editedFrom, position);
    _editedTo = std::max(_editedTo, int(position + come));
}

// Paragraphs an edit made longer than a line may be are cut where the document is consistent again (not
// within the change's report), as part of the edit's undo step.
void DocumentText::cutLongLines()
{
    if (_editedFrom < 0)
        return;
    const int from = std::exchange(_editedFrom, -1);
    const int to = std::exchange(_editedTo, -1);
    QList<int> cuts;
    for (QTextBlock block = _document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.length() - 1 <= LongLines::kLongest)
            continue;
        for (const qsizetype at : LongLines::cuts(block.text()))
            cuts.append(block.position() + int(at));
    }
    if (cuts.isEmpty())
        return;
    // Each cut moves what follows it on by one.
    QList<int> breaks;
    breaks.reserve(_breaks.size() + cuts.size());
    qsizetype next = 0;
    for (const int at : std::as_const(_breaks)) {
        for (; next < cuts.size() && cuts[next] <= at; ++next)
            breaks.append(cuts[next] + int(next));
        breaks.append(at + int(next));
    }
    for (; next < cuts.size(); ++next)
        breaks.append(cuts[next] + int(next));
    _own = std::move(breaks);
    QTextCursor cursor(_document);
    cursor.joinPreviousEditBlock();
    for (qsizetype i = cuts.size() - 1; i >= 0; --i) {
        cursor.setPosition(cuts[i]);
        cursor.insertBlock();
    }
    // A redo leaves the caret where the last step of its edit was: this one leaves it past the whole
    // change, as after the edit itself, and not at the first cut.
    _document->appendUndoItem(new CaretPastChange);
    cursor.endEditBlock();
    _own.reset();
    // The cuts' own changes are part of this edit, not a new one to cut.
    _editedFrom = -1;
    _editedTo = -1;
}

void DocumentText::reread()
{
    _text = _document->toPlainText();
    _breaks.clear();
    _steps = _document->availableUndoSteps();
    _history.clear();
    _history[_steps] = {};
}

} // namespace qb
