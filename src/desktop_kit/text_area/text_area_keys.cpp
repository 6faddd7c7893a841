#include "desktop_kit/text_area/text_area_keys.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_characters.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextBlock>

namespace qb {

namespace {

// Whether a key's text is typed (QInputControl::isAcceptableInput for a text edit).
bool typed(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || c == u'\t')
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

} // namespace

bool TextAreaKeys::isShortcut(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier) {
        if (event->key() < Qt::Key_Escape)
            return true;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
            return true;
        default:
            return false;
        }
    }
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Redo, QKeySequence::Undo,
          QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfDocument,
          QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
          QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
          QKeySequence::SelectEndOfBlock, QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
          QKeySequence::SelectAll}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

// As the stock editor: the caret goes a line at a time at the x it started from, until it shows `lines` lines
// further on (a wrapped line's end shows on the line after it) or no line is left that way. A line's move
// past the first or last line selects to the text's start or end, and without Shift the caret stays.
void TextAreaKeys::moveVertically(int lines, QTextCursor::MoveMode mode, bool byPage)
{
    TextAreaLines& rows = _editor._lines;
    QTextCursor cursor = _editor._cursor;
    const int start = rows.lineAt(cursor.position()).number;
    if (!_x)
        _x = _editor._geometry.xOf(rows.lineAt(cursor.position()), cursor.position());
    const int step = lines < 0 ? -1 : 1;
    for (int number = start; step * (number - start) < std::abs(lines);) {
        const int next = number + step;
        if (next < 0 || next >= rows.count()) {
            if (number != start || byPage)
                break;
            if (mode == QTextCursor::MoveAnchor)
                return;
            _editor._text->place(cursor, step < 0 ? 0 : _editor._document->characterCount() - 1, mode);
            break;
        }
        const int before = cursor.position();
        _editor._text->place(cursor, _editor._geometry.positionAt(rows.lineNumbered(next), *_x), mode);
        const int reached = rows.lineAt(cursor.position()).number;
        // A line that takes the caret no further that way ends the move: it would be taken again.
        if (cursor.position() == before || step * (reached - number) <= 0)
            break;
        number = reached;
    }
    const std::optional<qreal> x = _x;
    _editor.setTextCursor(cursor);
    _x = x;
}

Qt::LayoutDirection TextAreaKeys::directionOf(const QTextBlock& block)
{
    if (!_direction || _direction->position != block.position() || _direction->revision != block.revision() ||
        _direction->length != block.length())
        _direction = Direction{block.position(), block.revision(), block.length(), block.textDirection()};
    return _direction->value;
}

// As QTextDocument's word moves: within a paragraph by its words, from its start back or from its end on over
// the paragraph break.
int TextAreaKeys::wordPlace(int position, bool on) const
{
    const QTextBlock block = _editor._document->findBlock(position);
    const int start = block.position();
    const int end = start + block.length() - 1;
    const QStringView paragraph = QStringView(_editor._text->text()).mid(start, end - start);
    if (on) {
        if (position >= _editor._document->characterCount() - 1)
            return position;
        return position == end ? end + 1 : start + TextAreaCharacters::nextWord(paragraph, position - start);
    }
    if (position <= 0)
        return 0;
    return position == start ? start - 1 : start + TextAreaCharacters::previousWord(paragraph, position - start);
}

// Where a move takes the caret: by character and word as the document's cursor moves, found from the text
// about the caret; by line as the lines shown lie. While an input method composes in the paragraph, its
// cursor finds words in the composed text too: the move is the document's own.
std::optional<int> TextAreaKeys::placeOf(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode)
{
    using Op = QTextCursor::MoveOperation;
    const QTextCursor& cursor = _editor._cursor;
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    const int blockEnd = block.position() + block.length() - 1;
    const QString& text = _editor._text->text();
    if (op == Op::Left || op == Op::Right) {
        // Left and Right go back or on as the paragraph runs; a selection they leave ends at its start or end.
        const bool back = (op == Op::Left) != (directionOf(block) == Qt::RightToLeft);
        if (mode == QTextCursor::MoveAnchor && cursor.hasSelection())
            return back ? cursor.selectionStart() : cursor.selectionEnd();
        // Where an input method's text is laid out in the paragraph, the document's own move goes, as the
        // stock editor's does, by the characters as laid out.
        if (!block.layout()->preeditAreaText().isEmpty())
            return std::nullopt;
        return back ? TextAreaCharacters::previous(text, position) : TextAreaCharacters::next(text, position);
    }
    if (op == Op::WordLeft || op == Op::WordRight) {
        if (!block.layout()->preeditAreaText().isEmpty())
            return std::nullopt;
        return wordPlace(position, (op == Op::WordRight) != (directionOf(block) == Qt::RightToLeft));
    }
    switch (op) {
    case Op::StartOfBlock:
        return block.position();
    case Op::EndOfBlock:
        return blockEnd;
    case Op::Start:
        return 0;
    case Op::End:
        return _editor._document->characterCount() - 1;
    case Op::StartOfLine:
        return _editor._lines.lineAt(position).from;
    case Op::EndOfLine: {
        const TextAreaLines::Line line = _editor._lines.lineAt(position);
        // A wrapped line ends before the space it broke at.
        if (line.to < blockEnd && line.to > line.from && text.at(line.to - 1).isSpace())
            return line.to - 1;
        return line.to;
    }
    default:
        return std::nullopt;
    }
}

// The stock editor's moves of the caret by key: by character and word as the document's cursor moves, by
// line as the lines shown lie.
bool TextAreaKeys::moveKey(QKeyEvent* event)
{
    using Op = QTextCursor::MoveOperation;
    using Key = QKeySequence::StandardKey;
    struct Move {
        Key key;
        Op op;
        bool keep;
    };
    static const Move moves[] = {
        {Key::MoveToNextChar, Op::Right, false},
        {Key::MoveToPreviousChar, Op::Left, false},
        {Key::SelectNextChar, Op::Right, true},
        {Key::SelectPreviousChar, Op::Left, true},
        {Key::SelectNextWord, Op::WordRight, true},
        {Key::SelectPreviousWord, Op::WordLeft, true},
        {Key::SelectStartOfLine, Op::StartOfLine, true},
        {Key::SelectEndOfLine, Op::EndOfLine, true},
        {Key::SelectStartOfBlock, Op::StartOfBlock, true},
        {Key::SelectEndOfBlock, Op::EndOfBlock, true},
        {Key::SelectStartOfDocument, Op::Start, true},
        {Key::SelectEndOfDocument, Op::End, true},
        {Key::SelectPreviousLine, Op::Up, true},
        {Key::SelectNextLine, Op::Down, true},
        {Key::MoveToNextWord, Op::WordRight, false},
        {Key::MoveToPreviousWord, Op::WordLeft, false},
        {Key::MoveToEndOfBlock, Op::EndOfBlock, false},
        {Key::MoveToStartOfBlock, Op::StartOfBlock, false},
        {Key::MoveToNextLine, Op::Down, false},
        {Key::MoveToPreviousLine, Op::Up, false},
        {Key::MoveToStartOfLine, Op::StartOfLine, false},
        {Key::MoveToEndOfLine, Op::EndOfLine, false},
        {Key::MoveToStartOfDocument, Op::Start, false},
        {Key::MoveToEndOfDocument, Op::End, false},
    };
    const Move* move = nullptr;
    for (const Move& each : moves) {
        if (event->matches(each.key)) {
            move = &each;
            break;
        }
    }
    if (!move)
        return false;
    const QTextCursor::MoveMode mode = move->keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (move->op == Op::Up || move->op == Op::Down) {
        moveVertically(move->op == Op::Up ? -1 : 1, mode, false);
        return true;
    }
    QTextCursor cursor = _editor._cursor;
    if (const std::optional<int> at = placeOf(move->op, mode))
        _editor._text->place(cursor, *at, mode);
    else
        cursor.movePosition(move->op, mode);
    const int oldPosition = _editor._cursor.position();
    const int oldAnchor = _editor._cursor.anchor();
    _editor._cursor = cursor;
    _x.reset();
    _editor.moved(oldPosition, oldAnchor, move->keep);
    _editor.ensureCursorVisible();
    return true;
}

// Delete or Backspace without a selection: the character the document's cursor would take, or the paragraph
// break there, found from the text about the caret. Backspace takes one code point, as its cursor does.
void TextAreaKeys::deleteKey(QTextCursor& cursor, bool forward)
{
    const int position = cursor.position();
    const QString& text = _editor._text->text();
    const QTextBlock block = cursor.block();
    const int end = block.position() + block.length() - 1;
    int from = position;
    int to = position;
    if (forward && position < _editor._document->characterCount() - 1)
        to = position == end ? end + 1 : TextAreaCharacters::next(text, position);
    if (!forward && position > 0) {
        from = position - 1;
        if (from > block.position() && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate())
            --from;
    }
    if (from == to || _editor._typing.remove(from, to, forward))
        return;
    if (forward)
        QTextCursor(cursor).deleteChar();
    else
        QTextCursor(cursor).deletePreviousChar();
}

// The stock editor's edits by key (QWidgetTextControl's), each made without the document laying out the
// paragraph for the cursor's x afterwards.
bool TextAreaKeys::edit(QKeyEvent* event)
{
    QTextCursor& cursor = _editor._cursor;
    const DocumentText& text = *_editor._text;
    TextAreaTyping& typing = _editor._typing;
    const bool backspace = event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    if (backspace || event == QKeySequence::Backspace || event == QKeySequence::Delete) {
        if (cursor.hasSelection())
            typing.removeSelected(cursor);
        else
            deleteKey(cursor, !backspace && event == QKeySequence::Delete);
    } else if (event == QKeySequence::InsertParagraphSeparator) {
        // As the stock editor: a line break in an empty paragraph first gives it the plain formats, a step
        // of its own to undo.
        if (cursor.block().length() == 1) {
            cursor.setBlockFormat(QTextBlockFormat());
            cursor.setCharFormat(QTextCharFormat());
        }
        QTextCursor opener = text.cursor(cursor.selectionStart(), cursor.selectionStart());
        opener.beginEditBlock();
        cursor.insertBlock();
        opener.endEditBlock();
    } else if (event == QKeySequence::InsertLineSeparator) {
        typing.type(cursor, QString(QChar::LineSeparator));
    } else if (event == QKeySequence::Undo) {
        _editor.undo();
    } else if (event == QKeySequence::Redo) {
        _editor.redo();
    } else if (event == QKeySequence::Cut) {
        _editor.cut();
    } else if (event == QKeySequence::Paste) {
        // Ctrl+Shift+Insert pastes the primary selection where the window system has one.
        const bool primary = QGuiApplication::clipboard()->supportsSelection() &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             event->key() == Qt::Key_Insert;
        _editor._clipboard.pasteFrom(primary ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord) {
        const bool on = event == QKeySequence::DeleteEndOfWord;
        // Where an input method's text is laid out in the paragraph, the document's own word goes, as the
        // stock editor's does, by the characters as laid out.
        if (!cursor.hasSelection() && !cursor.block().layout()->preeditAreaText().isEmpty())
            cursor.movePosition(on ? QTextCursor::NextWord : QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        else if (!cursor.hasSelection())
            text.place(cursor, wordPlace(cursor.position(), on), QTextCursor::KeepAnchor);
        typing.removeSelected(cursor);
    } else if (event == QKeySequence::DeleteEndOfLine) {
        const QTextBlock block = cursor.block();
        const int end = block.position() + block.length() - 1;
        const int to = cursor.position() == end - 1 ? TextAreaCharacters::next(text.text(), cursor.position()) : end;
        text.place(cursor, to, QTextCursor::KeepAnchor);
        typing.removeSelected(cursor);
    } else if (typed(event)) {
        typing.type(cursor, event->text());
    } else {
        return false;
    }
    return true;
}

void TextAreaKeys::press(QKeyEvent* event)
{
    QTextCursor& cursor = _editor._cursor;
    const int oldPosition = cursor.position();
    const int oldAnchor = cursor.anchor();
    const int page = std::max(1, int(_editor.viewport()->height() / _editor._lines.lineHeight()));
    if (event == QKeySequence::MoveToPreviousPage || event == QKeySequence::MoveToNextPage ||
        event == QKeySequence::SelectPreviousPage || event == QKeySequence::SelectNextPage) {
        const bool up = event == QKeySequence::MoveToPreviousPage || event == QKeySequence::SelectPreviousPage;
        const bool keep = event == QKeySequence::SelectPreviousPage || event == QKeySequence::SelectNextPage;
        moveVertically(up ? -page : page, keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, true);
        if (keep)
            _editor._clipboard.offerSelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        _editor.selectAll();
        _editor._clipboard.offerSelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy) {
        _editor.copy();
        event->accept();
        return;
    }
    if (moveKey(event)) {
        _editor._clipboard.offerSelection();
        _editor._caret.setOn(true);
        event->accept();
        return;
    }
    if (_editor._readOnly) {
        event->ignore();
        return;
    }
    if (!edit(event)) {
        event->ignore();
        return;
    }
    event->accept();
    _x.reset();
    _editor._clipboard.offerSelection();
    _editor._caret.setOn(true);
    _editor.moved(oldPosition, oldAnchor);
    _editor.ensureCursorVisible();
}

} // namespace qb
