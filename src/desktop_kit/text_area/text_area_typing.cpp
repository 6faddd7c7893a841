#include "desktop_kit/text_area/text_area_typing.h"

#include "desktop_kit/text_area/document_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace qb {

namespace {

// The characters with which inserted text starts a new paragraph.
bool breaksParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

bool breaksNoParagraph(const QString& text)
{
    return std::none_of(text.begin(), text.end(), breaksParagraph);
}

} // namespace

// A step is added before its change is reported; undoing and redoing add none. A step that removes only
// leaves the tail below it, to be merged into again once it is undone; new steps made after undoing past
// the tail drop it with the steps that could have been redone.
TextAreaTyping::TextAreaTyping(QTextDocument* document) : _document(document)
{
    QObject::connect(document, &QTextDocument::undoCommandAdded, &_receiver,
                     [this] { _made = _document->availableUndoSteps(); });
    QObject::connect(document, &QTextDocument::contentsChange, &_receiver,
                     [this](int, int, int added) { stepMade(added); });
    QObject::connect(document, &QTextDocument::redoAvailable, &_receiver, [this](bool available) {
        if (!available && _tail && _tail->steps > _document->availableUndoSteps())
            _tail.reset();
        if (!available && _removal && _removal->steps > _document->availableUndoSteps())
            _removal.reset();
    });
}

void TextAreaTyping::stepMade(int added)
{
    if (!_made)
        return;
    if (_ending)
        _tail = Tail{*_made, *_ending, _document->characterCount()};
    else if (added > 0)
        _tail.reset();
    _made.reset();
    _ending.reset();
}

// The stock editor inserts a key's text as a step of its own, which the document merges into the step
// before when that one is the tail and the key goes on from its end. Undone back to it and done again, the
// stack holds as many steps and the document as many characters as when it was made.
bool TextAreaTyping::joins(const QTextCursor& cursor, const QString& text) const
{
    return _tail && !cursor.hasSelection() && cursor.position() == _tail->end && _document->isModified() &&
           _document->availableUndoSteps() == _tail->steps && _document->characterCount() == _tail->length &&
           breaksNoParagraph(text);
}

void TextAreaTyping::type(QTextCursor& cursor, const QString& text)
{
    _ending.reset();
    if (joins(cursor, text))
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.insertText(text);
    // Text with a paragraph break in it is taken in before its breaks, so it ends in no tail.
    if (breaksNoParagraph(text))
        _ending = cursor.position();
    cursor.endEditBlock();
    _ending.reset();
}

void TextAreaTyping::insert(QTextCursor& cursor, const QString& text)
{
    _ending.reset();
    cursor.beginEditBlock();
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(text));
    // Its lines are taken in one after the other: it ends in text unless it ends with a paragraph break.
    if (!text.isEmpty() && !breaksParagraph(text.back()))
        _ending = cursor.position();
    cursor.endEditBlock();
}

void TextAreaTyping::committed(const QString& text, int end)
{
    if (!text.isEmpty() && breaksNoParagraph(text))
        _ending = end;
    else
        _ending.reset();
}

// Whether the document holds [from, to) in one piece of its store: a paragraph break is a piece of its own.
bool TextAreaTyping::onePiece(int from, int to) const
{
    const QTextBlock block = _document->findBlock(from);
    const int end = block.position() + block.length() - 1;
    if (from == end)
        return to == end + 1;
    if (to > end)
        return false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment piece = it.fragment();
        if (from >= piece.position() && from < piece.position() + piece.length())
            return to <= piece.position() + piece.length();
    }
    return false;
}

// Inside an edit block, which the document opens where the removal starts (elsewhere it records a step of the
// caret's own): outside one, it lays out the whole paragraph for the cursor's x. The stock editor's Delete
// keeps the cursor before the text an undo puts back, its Backspace puts it after.
void TextAreaTyping::removeIn(int from, int to, bool forward, bool join)
{
    const DocumentText* text = DocumentText::of(_document);
    QTextCursor opener = text->cursor(from, from);
    QTextCursor removal = forward ? text->cursor(to, from) : text->cursor(from, to);
    if (join)
        opener.joinPreviousEditBlock();
    else
        opener.beginEditBlock();
    removal.removeSelectedText();
    opener.endEditBlock();
}

void TextAreaTyping::removeSelected(const QTextCursor& cursor)
{
    if (cursor.hasSelection())
        removeIn(cursor.selectionStart(), cursor.selectionEnd(), cursor.position() < cursor.anchor(), false);
}

// The stock editor removes a character as a step of its own, which the document merges into the step before
// when that one removed the text beside it and the two lay side by side in its store. Where the top step is
// such a removal the key's is tried in it: the document merges it or adds it to the step, and added, the step
// is made again without it, and the key's after it.
bool TextAreaTyping::remove(int from, int to, bool forward)
{
    if (!onePiece(from, to)) {
        _removal.reset();
        return false;
    }
    const QTextBlock block = _document->findBlock(from);
    const bool breaks = to > block.position() + block.length() - 1;
    const bool beside = _removal && !breaks && _document->isModified() &&
                        _document->availableUndoSteps() == _removal->steps &&
                        _document->characterCount() == _removal->length && (from == _removal->at || to == _removal->at);
    const int steps = _document->availableUndoSteps();
    removeIn(from, to, forward, beside);
    if (breaks) {
        _removal.reset();
        return true;
    }
    Removal made{0, 0, from, to - from, forward};
    if (beside && _document->availableUndoSteps() == steps) {
        made = *_removal;
        made.at = std::min(from, _removal->at);
        made.count += to - from;
    } else if (beside) {
        const Removal before = *_removal;
        _document->undo();
        removeIn(before.at, before.at + before.count, before.forward, false);
        removeIn(from, to, forward, false);
    }
    made.steps = _document->availableUndoSteps();
    made.length = _document->characterCount();
    _removal = made;
    return true;
}

} // namespace qb
