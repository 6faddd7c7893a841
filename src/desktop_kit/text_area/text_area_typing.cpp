#include "desktop_kit/text_area/text_area_typing.h"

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

} // namespace qb
