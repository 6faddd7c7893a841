/*
 * Shows and edits plain text over a QTextDocument whose own layout does nothing: `_lines` wraps
 * and numbers the lines, and `layLine` builds a short-lived QTextLayout for a line whenever it is
 * painted, measured or pointed at. Keys, the input method, clipboard and pointer change `_cursor`
 * or edit the document through cursors. The document reports an edit to `contentsChanged`, which
 * must pass it to `_lines` before the scroll range is fitted. Handlers save the old position and
 * anchor first and hand them to `moved`, which sends the signals and accessibility events, and
 * mostly end with `ensureCursorVisible`. Line numbers can shift as lines are measured, so loops
 * over them ask again.
 */
#include "desktop_kit/text_area_editor.h"

#include "core/utils/async/clock.h"
#include "desktop_kit/document_text.h"
#include "desktop_kit/text_area_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <cmath>

namespace qb {

namespace {

// The document's own layout, which lays nothing out: the editor wraps only what it shows (TextAreaLines),
// and the cursor's moves need no lines but those it asks the editor for.
class UnlaidLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;

    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    // The document calls this after an edit. Being empty, it makes an edit cost no wrapping here;
    // `contentsChanged` tells `_lines` of the change instead.
    void documentChanged(int, int, int) override {}
};

// Characters of a paragraph an input method is told of on each side of the caret.
constexpr int kSurrounding = 1000;

// The shortcuts a text field takes before the window's own (QInputControl's common text edit shortcuts).
bool textEditShortcut(const QKeyEvent* event)
{
    // The modifiers are compared as a whole, so Shift together with Keypad does not enter this
    // branch and falls through to the key sequences below.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier) {
        // Codes below Key_Escape belong to keys that stand for characters, which a text field
        // types. From there on come the special keys, of which the ones listed below are claimed.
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
    // With other modifiers a key is claimed when it matches the platform's binding of one of these
    // sequences. A sequence handled in `keyPressEvent` but absent here is first offered to the
    // window's shortcuts.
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

// Whether a key's text is typed (QInputControl::isAcceptableInput for a text edit).
bool typed(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // The first UTF-16 unit decides for the whole string, which `keyPressEvent` then inserts
    // entire.
    const QChar c = text.front();
    // Format characters come before the test of the modifiers, so that a zero-width joiner entered
    // with Ctrl+Shift still counts as typed.
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Just Ctrl and Ctrl+Shift are refused. Ctrl+Alt passes, since that is how AltGr arrives on
    // some platforms and it types characters such as @ on many keyboards.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || c == u'\t')
        return true;
    // A character outside the Basic Multilingual Plane arrives as two units, and the first is not
    // printable by itself, so both halves are required.
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// Characters of a paragraph read at most on each side of a line for the directions about it.
constexpr int kDirectionContext = 256;

// From `at` towards `end`, a character at a time (`step` is 1 or -1): the place just past the nearest
// character of a strong direction, else `end`, or as far as the bound reaches.

int reachStrong(QStringView text, int at, int end, int step)
{
    // `at` lies between characters: going forward the one after it is read, going back the one
    // before. In "ab 12" from 3 backwards, the space is read (`at` becomes 2), then "b" (`at`
    // becomes 1), which is strong, so 1 is returned and the "b" lies inside the range.
    for (int taken = 0; at != end && taken < kDirectionContext; ++taken) {
        const QChar c = text[step > 0 ? at : at - 1];
        at += step;
        // Half of a surrogate pair gives no direction by itself. It is passed over but still
        // counts towards the bound.
        if (c.isSurrogate())
            continue;
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL)
            break;
    }
    return at;
}

// The line that `layLine` was asked for. `layLine` stops making lines once it has made that one,
// so it is the last of the layout, whatever context lies before it. The layout must have been
// through `layLine`, or there may be no line to return.
QTextLine shown(const QTextLayout& layout)
{
    return layout.lineAt(layout.lineCount() - 1);
}

// Looks a label up in Qt's own translation context for its text widgets, so the menu reads as the
// stock one in any language Qt's catalogues are loaded for.
QString controlText(const char* text)
{
    return QCoreApplication::translate("QWidgetTextControl", text);
}

// What a paste or a drop can put in: some text.
bool insertable(const QMimeData* source)
{
    return source && !source->text().isEmpty();
}

// How long the pointer waits past an edge before the next line scrolls in: the further past, the sooner.
std::chrono::milliseconds edgeScrollWait(int past)
{
    // The wait falls with the square of the distance: up to 7 pixels past gives 4900 / 49 = 100
    // ms, 20 pixels gives 4900 / 400 = 12 ms, and from 71 pixels on the integer division gives 0.
    const int distance = std::max(past, 7);
    return std::chrono::milliseconds(4900 / (distance * distance));
}

} // namespace

// `_text`, `_lines` and `_cursor` are built from `_document`, and `_lines` from `_text` too.
// Members are initialized in the order the class declares them, so that order must keep
// `_document` first and `_text` before `_lines`.
TextAreaEditor::TextAreaEditor()
    : _document(new QTextDocument(this)), _text(DocumentText::of(_document)), _lines(_document, _text),
      _cursor(_document)
{
    // The document takes ownership of the layout. Without this call it would make its default one
    // when asked for a layout, and that one lays out the whole text.
    _document->setDocumentLayout(new UnlaidLayout(_document));
    installTextAreaAccessible();
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // `paintEvent` draws no background, so what lies behind the viewport shows through.
    viewport()->setAutoFillBackground(false);
    // Gives `_lines` a font before anything asks for a line height. The width follows with the
    // first resize, through `refit`.
    _lines.setFont(font());
    connect(_document, &QTextDocument::contentsChange, this, &TextAreaEditor::contentsChanged);
    connect(_document, &QTextDocument::contentsChanged, this, &TextAreaEditor::textChanged);
    // The document reports here the cursors that an edit moves, whoever holds them. Those that are
    // not `_cursor` or a copy sharing its state are left out, so a helper cursor's move is not
    // announced as the caret's.
    connect(_document, &QTextDocument::cursorPositionChanged, this, [this](const QTextCursor& cursor) {
        if (cursor.isCopyOf(_cursor))
            Q_EMIT cursorPositionChanged();
    });
    // A running blink keeps the interval it was started with, so a new flash time takes effect by
    // starting it again. A caret that is not blinking picks the time up at its next start.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
        if (_caretBlinks)
            restartBlink();
    });
}

QString TextAreaEditor::toPlainText() const
{
    return _text->text();
}

void TextAreaEditor::setPlainText(const QString& text)
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    const bool undo = _document->isUndoRedoEnabled();
    // Switching undo off empties the undo stack, so the steps of the old text go with it and
    // loading the new text cannot be undone. The former setting is put back afterwards.
    _document->setUndoRedoEnabled(false);
    _document->setPlainText(text);
    _document->setUndoRedoEnabled(undo);
    // A fresh cursor stands at the start with no selection, wherever the old one was left by the
    // replacement.
    _cursor = QTextCursor(_document);
    // Reported whatever it was before: the new text's insertion moved it meanwhile.
    moved(oldPosition, oldAnchor, true);
    Q_EMIT cursorPositionChanged();
    ensureCursorVisible();
}

void TextAreaEditor::setTextCursor(const QTextCursor& cursor)
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    _cursor = cursor;
    // The caret shows at once after a move, even if its blink was in the off phase. Without focus,
    // or in a read-only field, it stays hidden.
    _caretOn = hasFocus() && !_readOnly;
    // Forgets the x that moves up and down aim for, since the caret has been put somewhere new.
    // `moveVertically`, which also comes through here, puts its own x back afterwards.
    _x.reset();
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

void TextAreaEditor::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    QTextCursor cursor = _cursor;
    cursor.movePosition(operation, mode);
    setTextCursor(cursor);
}

void TextAreaEditor::setPlaceholderText(const QString& text)
{
    _placeholder = text;
    viewport()->update();
}

void TextAreaEditor::setReadOnly(bool readOnly)
{
    _readOnly = readOnly;
    // Without focus the caret is not blinking, and `focusInEvent` reads `_readOnly` when focus
    // comes, so there is nothing to switch here.
    if (hasFocus())
        setCaretBlinks(!readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    viewport()->update();
}

// Announces how `_cursor` differs from the position and anchor the caller saved before its change;
// saved any later, they would hide the change. A bare caret going from 5 to 6 gives the position
// signal alone. `forceSelection` sends `selectionChanged` even where the comparison finds nothing.
void TextAreaEditor::moved(int oldPosition, int oldAnchor, bool forceSelection)
{
    if (_cursor.position() != oldPosition) {
        Q_EMIT cursorPositionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextCursorEvent event(this, _cursor.position());
            QAccessible::updateAccessibility(&event);
        }
    }
    const bool wasSelected = oldPosition != oldAnchor;
    // The selection counts as changed when it came or went, or when one that still exists moved at
    // either end.
    if (forceSelection || wasSelected != _cursor.hasSelection() ||
        (_cursor.hasSelection() && (_cursor.position() != oldPosition || _cursor.anchor() != oldAnchor))) {
        Q_EMIT selectionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextSelectionEvent event(this, _cursor.anchor(), _cursor.position());
            QAccessible::updateAccessibility(&event);
        }
    }
    viewport()->update();
}

// --- text and geometry

void TextAreaEditor::contentsChanged(int position, int removed, int added)
{
    // Assistive technology hears what changed, as from the stock editor: the text put in, and as many
    // characters as went.
    if (QAccessible::isActive()) {
        // The end is held to the size of the followed text and, on the next line, to no less than
        // `position`, so the range read is neither too long nor reversed.
        const int end = std::min<int>(position + added, int(_text->text().size()));
        const QString put = _text->text(position, std::max(position, end));
        // The signal comes after the edit, when the removed characters can no longer be read from
        // the text. Spaces stand in for their number.
        const QString gone(removed, u' ');
        if (removed == 0) {
            QAccessibleTextInsertEvent event(this, position, put);
            QAccessible::updateAccessibility(&event);
        } else if (put.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, position, gone);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, position, gone, put);
            QAccessible::updateAccessibility(&event);
        }
    }
    // `_lines` must learn of the change first: the scroll range on the next line is computed from
    // its count.
    _lines.changed(position, removed, added);
    adjustScrollBar();
    viewport()->update();
}

void TextAreaEditor::refit()
{
    _lines.setFont(font());
    // A pixel is left at each line's end for the caret.
    _lines.setWidth(viewport()->width() - 1);
    // One single step is one line, rounded up to whole pixels. `scrollAtTheEdge` relies on this to
    // scroll in a line at a time.
    verticalScrollBar()->setSingleStep(qCeil(_lines.lineHeight()));
    adjustScrollBar();
    viewport()->update();
}

void TextAreaEditor::adjustScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    bar->setPageStep(height);
    // 100 lines of 17.5 pixels in a viewport 400 high give 1750 - 400 = 1350; text that fits gives
    // 0. The height is rounded up so that the last line's fraction of a pixel can still be
    // scrolled to.
    bar->setRange(0, std::max(0, qCeil(_lines.count() * _lines.lineHeight()) - height));
}

int TextAreaEditor::linesUpTo(int most)
{
    int lines = 0;
    // Asking for a line by number measures it, which may change the count, so the count is read
    // anew on each turn. A line that comes back with another number means there is no such line.
    while (lines < most && _lines.lineNumbered(lines).number == lines && lines < _lines.count())
        ++lines;
    adjustScrollBar();
    // At least one, so that a caller sizing the field by this leaves room for a line even for
    // `most` of 0.
    return std::max(1, lines);
}

void TextAreaEditor::scrollContentsBy(int, int)
{
    // No pixels are shifted: `paintEvent` places the lines from the scroll bar's value, so a
    // repaint is enough.
    viewport()->update();
}

void TextAreaEditor::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    refit();
}

void TextAreaEditor::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Another font changes both the line height and where lines wrap, so the same refitting is due
    // as after a resize.
    if (event->type() == QEvent::FontChange)
        refit();
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        _edgeScroll.stop();
}

// Where a line starts in viewport coordinates; negative for a line that begins above the visible
// part.
qreal TextAreaEditor::top(const TextAreaLines::Line& line) const
{
    return line.number * _lines.lineHeight() - verticalScrollBar()->value();
}

TextAreaLines::Line TextAreaEditor::lineAtY(qreal y) const
{
    const qreal content = y + verticalScrollBar()->value();
    return _lines.lineNumbered(std::max(0, int(std::floor(content / _lines.lineHeight()))));
}

// A line is laid out with the text about it on each side up to the nearest character of a strong direction
// (within a bound), each part a line of the layout of its own: the directions of the line's characters are
// then resolved as in its whole paragraph. Only the line itself is seen; the text before it lies far to the
// left.
int TextAreaEditor::layLine(QTextLayout& layout, const TextAreaLines::Line& line) const
{
    const QTextBlock block = _document->findBlock(line.from);
    // A block's length counts its paragraph break, so this is the position just after its last
    // character.
    const int blockEnd = block.position() + block.length() - 1;
    const QStringView all(_text->text());
    const int from = reachStrong(all, line.from, block.position(), -1);
    const int to = reachStrong(all, line.to, blockEnd, 1);
    QString text;
    text.reserve(to - from + 2);
    // The separator is added just where there is context to part from the line. Without any, the
    // line starts the layout's text and `offset` is 0.
    if (from < line.from) {
        text += all.sliced(from, line.from - from);
        text += QChar::LineSeparator;
    }
    // Where the line starts in the layout's text; document positions become columns by adding this
    // after taking off `line.from`. With context from 95 and the line from 100, five characters
    // and a separator give 6, so position 103 is column 9.
    const int offset = int(text.size());
    text += all.sliced(line.from, line.to - line.from);
    if (to > line.to) {
        text += QChar::LineSeparator;
        text += all.sliced(line.to, to - line.to);
    }
    // A line separator inside a paragraph reads as a line feed in the followed text.
    text.replace(u'\n', QChar::LineSeparator);
    // The replacement above swaps one character for one, so `offset` still holds. A soft break
    // within the context merely makes one more line before the one wanted.
    layout.setText(text);
    layout.setFont(font());
    // Each line goes the way of its paragraph, aligned left as in the stock editor.
    QTextOption option;
    // Lines end at the separators alone: `_lines` has already decided where the text wraps, and a
    // second wrapping here could disagree with it.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(_lines.directionOf(block));
    layout.setTextOption(option);
    // Text being composed is not in the document: `inputMethodEvent` keeps it in the block's own
    // layout. It is copied here when its place falls on this line, shifted by `offset` like any
    // other column.
    const QTextLayout* own = block.layout();
    const int preedit = block.position() + own->preeditAreaPosition();
    if (!own->preeditAreaText().isEmpty() && preedit >= line.from && preedit <= line.to)
        layout.setPreeditArea(preedit - line.from + offset, own->preeditAreaText());
    layout.beginLayout();
    for (QTextLine laid = layout.createLine(); laid.isValid(); laid = layout.createLine()) {
        laid.setLeadingIncluded(true);
        // Far wider than a line of text, so the width never gets in the way of laying it out.
        laid.setLineWidth(1e9);
        if (laid.textStart() < offset) {
            // Context lines are laid out for their effect on direction but must not be seen, so
            // they are moved well outside the viewport.
            laid.setPosition(QPointF(-1e7, 0));
        } else {
            laid.setPosition(QPointF(0, 0));
            // Stopping here leaves the text after the line in the layout without a line of its
            // own: it is not drawn, and the line wanted stays the last, as `shown` expects.
            break;
        }
    }
    layout.endLayout();
    return offset;
}

qreal TextAreaEditor::xOf(const TextAreaLines::Line& line, int position) const
{
    QTextLayout layout;
    const int offset = layLine(layout, line);
    return shown(layout).cursorToX(position - line.from + offset);
}

int TextAreaEditor::positionAt(const TextAreaLines::Line& line, qreal x) const
{
    QTextLayout layout;
    const int offset = layLine(layout, line);
    // Turns the layout's column back into a document position, undoing the shift that `xOf`
    // applies.
    const int at = line.from + shown(layout).xToCursor(x) - offset;
    // A wrapped line's end is the next line's start: a point on the line stays before its last space.
    const QTextBlock block = _document->findBlock(line.from);
    // A wrapped line from 10 to 20 clicked past its right end gives 20, which would put the caret
    // on the next line, so 19 is returned. On a paragraph's last line the end is kept. The lower
    // bound keeps the result on the line.
    if (at == line.to && at < block.position() + block.length() - 1)
        return std::max(line.from, at - 1);
    return at;
}

int TextAreaEditor::position(QPointF point) const
{
    return positionAt(lineAtY(point.y()), point.x());
}

QRect TextAreaEditor::cursorRect(const QTextCursor& cursor) const
{
    const TextAreaLines::Line line = _lines.lineAt(cursor.position());
    const qreal x = xOf(line, cursor.position());
    // In viewport coordinates, one pixel wide. Rounding the corner down and the height up keeps
    // the rectangle on whole pixels.
    return QRect(qFloor(x), qFloor(top(line)), 1, qCeil(_lines.lineHeight()));
}

QTextCursor TextAreaEditor::cursorForPosition(const QPoint& point) const
{
    QTextCursor out(_document);
    out.setPosition(position(point));
    return out;
}

void TextAreaEditor::ensureCursorVisible()
{
    // The lines shown are measured once scrolled to, which may number the caret's line anew: scrolled
    // again until it stands still.
    QScrollBar* bar = verticalScrollBar();
    // The rounds are bounded, so line numbers that keep shifting cannot hold the loop.
    for (int round = 0; round < 3; ++round) {
        const TextAreaLines::Line line = _lines.lineAt(_cursor.position());
        // A scroll bar clamps its value to its range, so the range must take in the caret's line
        // before the value is set. Otherwise a caret on a line just added at the end would stay
        // out of reach.
        adjustScrollBar();
        const int y = qFloor(line.number * _lines.lineHeight());
        const int bottom = qCeil((line.number + 1) * _lines.lineHeight());
        if (y < bar->value())
            bar->setValue(y);
        else if (bottom > bar->value() + viewport()->height())
            bar->setValue(bottom - viewport()->height());
        const int shown = int(std::ceil((bar->value() + viewport()->height()) / _lines.lineHeight()));
        // Asks for the lines now in view, as painting will, so that any shift in numbering happens
        // here and is seen by the check below.
        for (int number = int(bar->value() / _lines.lineHeight()); number <= shown; ++number)
            _lines.lineNumbered(number);
        if (_lines.lineAt(_cursor.position()).number == line.number)
            break;
    }
    // The measuring in the last round may have changed the line count after the range was set.
    adjustScrollBar();
    viewport()->update();
}

// --- painting

void TextAreaEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const qreal height = _lines.lineHeight();
    // Kept to compare with the count after painting, which measures the lines it draws and may
    // change it.
    const int count = _lines.count();
    painter.setPen(palette().color(QPalette::Text));
    if (_document->isEmpty() && !_placeholder.isEmpty()) {
        const QTextLayout* own = _document->begin().layout();
        // The document stays empty while text is being composed, so the block's own layout is
        // asked too: otherwise the hint would be drawn under the composed text.
        if (!own || own->preeditAreaText().isEmpty()) {
            QColor hint = palette().color(QPalette::PlaceholderText);
            painter.setPen(hint);
            painter.drawText(QRectF(viewport()->rect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _placeholder);
            painter.setPen(palette().color(QPalette::Text));
        }
    }
    const int first = std::max(0, int(std::floor(verticalScrollBar()->value() / height)));
    const int last = int(std::ceil((verticalScrollBar()->value() + viewport()->height()) / height));
    const int start = _cursor.selectionStart();
    const int end = _cursor.selectionEnd();
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    // The count is read on each turn because asking for a line may change it.
    for (int number = first; number <= last && number < _lines.count(); ++number) {
        const TextAreaLines::Line line = _lines.lineNumbered(number);
        // A line that comes back with another number means there is none of this number, so the
        // text has ended.
        if (line.number != number)
            break;
        QTextLayout layout;
        const int offset = layLine(layout, line);
        QList<QTextLayout::FormatRange> ranges;
        if (end > start && end > line.from && start < line.to) {
            const int from = std::max(start, line.from) - line.from;
            ranges.append({from + offset, std::min(end, line.to) - line.from - from, selected});
        }
        const QPointF at(0, top(line));
        layout.draw(&painter, at, ranges);
        const int blockEnd = [&] {
            const QTextBlock block = _document->findBlock(line.from);
            return block.position() + block.length() - 1;
        }();
        // A caret at a wrapped line's end stands at the next line's start; at the paragraph's end, on its last.
        const auto shows = [&](int caret) {
            return caret >= line.from && (caret < line.to || (caret == line.to && line.to == blockEnd));
        };
        // Where a drop would land shows in place of the caret, which shows in the on phase of its blink.
        if (_dropCaret) {
            if (shows(_dropCaret->position()))
                layout.drawCursor(&painter, at, _dropCaret->position() - line.from + offset, 1);
        } else if (_caretOn && !_hideCaret && isEnabled() && !_readOnly && shows(_cursor.position())) {
            // While text is composed, the document's caret stands where that text begins. The
            // input method's own caret lies `_preeditCursor` characters into it, so that is added
            // to the column.
            const QTextLayout* own = _cursor.block().layout();
            const int preedit = own && !own->preeditAreaText().isEmpty() ? _preeditCursor : 0;
            layout.drawCursor(&painter, at, _cursor.position() - line.from + preedit + offset, 1);
        }
    }
    // The range is corrected once control is back in the event loop: changing the scroll bar
    // during painting could ask for another layout or scroll in the middle of it.
    if (_lines.count() != count)
        QMetaObject::invokeMethod(this, &TextAreaEditor::adjustScrollBar, Qt::QueuedConnection);
}

// --- keys

bool TextAreaEditor::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the key as a press instead of triggering a shortcut
    // bound to it. A read-only field claims none, so there the window's shortcuts come first.
    if (event->type() == QEvent::ShortcutOverride && !_readOnly) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (textEditShortcut(key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextAreaEditor::moveVertically(int lines, QTextCursor::MoveMode mode)
{
    const TextAreaLines::Line line = _lines.lineAt(_cursor.position());
    // The x is taken once and kept over a run of such moves. From x 80 through a short line that
    // ends at 30, the caret goes to that line's end and back to 80 on the next long one.
    if (!_x)
        _x = xOf(line, _cursor.position());
    const int number = line.number + lines;
    QTextCursor cursor = _cursor;
    // Moving past the first line goes to the start of the text, and past the last to its end,
    // rather than staying put.
    if (number < 0) {
        cursor.movePosition(QTextCursor::Start, mode);
    } else if (number >= _lines.count()) {
        cursor.movePosition(QTextCursor::End, mode);
    } else {
        cursor.setPosition(positionAt(_lines.lineNumbered(number), *_x), mode);
    }
    // `setTextCursor` clears `_x`, which would make the next move start from wherever this one
    // landed, so it is saved and put back.
    const std::optional<qreal> x = _x;
    setTextCursor(cursor);
    _x = x;
}

// The stock editor's moves of the caret by key: by character and word as the document's cursor moves, by
// line as the lines shown lie.
bool TextAreaEditor::moveKey(QKeyEvent* event)
{
    using Op = QTextCursor::MoveOperation;
    using Key = QKeySequence::StandardKey;
    // `keep` tells whether the anchor stays, so that the move selects.
    struct Move {
        Key key;
        Op op;
        bool keep;
    };
    // A row ties a key sequence to the cursor operation it makes. The first row that matches is
    // taken.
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
    // The cursor's own moves by line look for lines in the document's layout, which has none, so
    // these go by `_lines`.
    if (move->op == Op::Up || move->op == Op::Down) {
        moveVertically(move->op == Op::Up ? -1 : 1, mode);
        return true;
    }
    QTextCursor cursor = _cursor;
    // The ends of a displayed line are likewise found in `_lines`, not by the cursor.
    if (move->op == Op::StartOfLine || move->op == Op::EndOfLine) {
        const TextAreaLines::Line line = _lines.lineAt(_cursor.position());
        int at = move->op == Op::StartOfLine ? line.from : line.to;
        const QTextBlock block = _document->findBlock(line.from);
        // A wrapped line ends before the space it broke at.
        if (move->op == Op::EndOfLine && at < block.position() + block.length() - 1 && at > line.from &&
            _text->text().at(at - 1).isSpace())
            --at;
        cursor.setPosition(at, mode);
    } else {
        cursor.movePosition(move->op, mode);
    }
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    _cursor = cursor;
    _x.reset();
    // Moves that select report the selection even if it did not change, such as one stopped at the
    // end of the text.
    moved(oldPosition, oldAnchor, move->keep);
    ensureCursorVisible();
    return true;
}

void TextAreaEditor::keyPressEvent(QKeyEvent* event)
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // Counts whole lines: 410 pixels with lines of 20 make a page of 20. A viewport lower than one
    // line still moves by one.
    const int page = std::max(1, int(viewport()->height() / _lines.lineHeight()));
    // Moving, selecting and copying are handled before the check for read-only, so they work in a
    // field that takes no edits.
    if (event == QKeySequence::MoveToPreviousPage || event == QKeySequence::MoveToNextPage ||
        event == QKeySequence::SelectPreviousPage || event == QKeySequence::SelectNextPage) {
        const bool up = event == QKeySequence::MoveToPreviousPage || event == QKeySequence::SelectPreviousPage;
        const bool keep = event == QKeySequence::SelectPreviousPage || event == QKeySequence::SelectNextPage;
        moveVertically(up ? -page : page, keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        if (keep)
            offerSelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        offerSelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy) {
        copy();
        event->accept();
        return;
    }
    if (moveKey(event)) {
        offerSelection();
        _caretOn = true;
        event->accept();
        return;
    }
    if (_readOnly) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    // Tested ahead of the key sequences, so that Shift+Backspace deletes too. The removal goes
    // through a copy of the cursor, and `_cursor` follows because the document moves its cursors
    // as text goes.
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        QTextCursor(_cursor).deletePreviousChar();
    } else if (event == QKeySequence::InsertParagraphSeparator) {
        _cursor.insertBlock();
    } else if (event == QKeySequence::InsertLineSeparator) {
        // Breaks the line but not the paragraph, which therefore keeps one direction and one block
        // on both sides of the break.
        _cursor.insertText(QString(QChar::LineSeparator));
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Paste) {
        // Ctrl+Shift+Insert pastes the primary selection where the window system has one.
        const bool primary = QGuiApplication::clipboard()->supportsSelection() &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             event->key() == Qt::Key_Insert;
        pasteFrom(primary ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event == QKeySequence::Delete) {
        QTextCursor(_cursor).deleteChar();
    } else if (event == QKeySequence::Backspace) {
        QTextCursor(_cursor).deletePreviousChar();
    } else if (event == QKeySequence::DeleteEndOfWord) {
        // An existing selection is removed as it is. Otherwise the cursor first selects up to the
        // next word, and that goes.
        if (!_cursor.hasSelection())
            _cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        _cursor.removeSelectedText();
    } else if (event == QKeySequence::DeleteStartOfWord) {
        if (!_cursor.hasSelection())
            _cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        _cursor.removeSelectedText();
    } else if (event == QKeySequence::DeleteEndOfLine) {
        const QTextBlock block = _cursor.block();
        // The removal runs to the paragraph's end, not to that of the wrapped line. A paragraph of
        // 5 characters at 100 has length 6, so 104 stands before its last character, and one step
        // right selects it.
        if (_cursor.position() == block.position() + block.length() - 2)
            _cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        else
            _cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        _cursor.removeSelectedText();
    } else if (typed(event)) {
        _cursor.insertText(event->text());
    } else {
        event->ignore();
        return;
    }
    event->accept();
    // The edit has changed what lies before the caret, so the next move up or down takes its x
    // anew.
    _x.reset();
    offerSelection();
    _caretOn = true;
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

// --- the input method

void TextAreaEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (_readOnly) {
        event->ignore();
        return;
    }
    QTextLayout* own = _cursor.block().layout();
    // True when the event changes the text or the composed string. An event carrying nothing but
    // attributes leaves the selection and the composed string alone.
    const bool input = !event->commitString().isEmpty() || event->preeditString() != own->preeditAreaText() ||
                       event->replacementLength() > 0;
    if (!input && event->attributes().isEmpty()) {
        event->ignore();
        return;
    }
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // Makes the removal of the selection and the commit one undo step.
    _cursor.beginEditBlock();
    if (input)
        _cursor.removeSelectedText();
    QTextBlock block;
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        // A commit that ends in a line feed moves the caret into a new paragraph. The one the text
        // was composed in is remembered, so that its layout is the one given the new composed
        // string below.
        if (event->commitString().endsWith(QChar::LineFeed))
            block = _cursor.block();
        QTextCursor commit = _cursor;
        // The replaced range is counted from the caret: with the caret at 10, a start of -3 and a
        // length of 3 replace 7 to 10. A separate cursor makes the edit, and the document moves
        // `_cursor` along.
        commit.setPosition(commit.position() + event->replacementStart());
        commit.setPosition(commit.position() + event->replacementLength(), QTextCursor::KeepAnchor);
        commit.insertText(event->commitString());
    }
    // Handled after the commit, because the caret's paragraph, from whose start the selection is
    // counted, is the one the commit leaves it in.
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const int from = attribute.start + _cursor.block().position();
            _cursor.setPosition(from);
            _cursor.setPosition(from + attribute.length, QTextCursor::KeepAnchor);
        }
    }
    if (!block.isValid())
        block = _cursor.block();
    // The composed string goes into the block's layout and not into the document, so neither
    // `toPlainText` nor undo sees it until it is committed.
    if (input)
        block.layout()->setPreeditArea(_cursor.position() - block.position(), event->preeditString());
    // Without a Cursor attribute the caret stands after the composed string and shows. An
    // attribute below can place it inside, and one of length 0 hides it.
    _preeditCursor = int(event->preeditString().size());
    _hideCaret = false;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            _preeditCursor = attribute.start;
            _hideCaret = attribute.length == 0;
        }
    }
    _cursor.endEditBlock();
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

QVariant TextAreaEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QTextBlock block = _cursor.block();
    // A window of the paragraph round the caret, rather than a copy of a paragraph of megabytes.
    const int from = std::max(block.position(), _cursor.position() - kSurrounding);
    // The block's length counts its paragraph break, so the window stops before that.
    const int to = std::min(block.position() + block.length() - 1, _cursor.position() + kSurrounding);
    switch (query) {
    case Qt::ImEnabled:
        return !_readOnly;
    case Qt::ImCursorRectangle:
        // `cursorRect` is in the viewport's coordinates, while the input method expects the
        // widget's.
        return cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        // Counted from the start of the window given as surrounding text, not of the paragraph.
        // With a paragraph from 1000 and the caret at 5000, the window starts at 4000 and the
        // answer is 1000.
        return _cursor.position() - from;
    case Qt::ImAnchorPosition:
        // The anchor may lie outside the window or in another paragraph, so it is clamped to stay
        // an index into the surrounding text.
        return std::clamp(_cursor.anchor(), from, to) - from;
    case Qt::ImSurroundingText:
        return _text->text(from, to);
    case Qt::ImCurrentSelection:
        return _cursor.selectedText();
    case Qt::ImAbsolutePosition:
        // Counted over the whole document, unlike the two positions above.
        return _cursor.position();
    case Qt::ImTextBeforeCursor:
        return _text->text(from, _cursor.position());
    case Qt::ImTextAfterCursor:
        return _text->text(_cursor.position(), to);
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// --- clipboard, undo and the menu

void TextAreaEditor::undo()
{
    step(false);
}

void TextAreaEditor::redo()
{
    step(true);
}

void TextAreaEditor::step(bool redo)
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // Given the cursor, the document puts it where the step made its change, so the caret goes to
    // what was undone or redone.
    if (redo)
        _document->redo(&_cursor);
    else
        _document->undo(&_cursor);
    moved(oldPosition, oldAnchor);
    // The step reports the caret where its edit leaves it, before the cursor is put where the step began.
    if (_cursor.position() == oldPosition)
        Q_EMIT cursorPositionChanged();
    ensureCursorVisible();
}

void TextAreaEditor::copy()
{
    // With nothing selected the clipboard keeps what it holds.
    if (_cursor.hasSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TextAreaEditor::cut()
{
    if (_readOnly || !_cursor.hasSelection())
        return;
    // The copy must come first, since it reads the selection that is then removed.
    copy();
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    _cursor.removeSelectedText();
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

void TextAreaEditor::paste()
{
    pasteFrom(QClipboard::Clipboard);
}

void TextAreaEditor::pasteFrom(QClipboard::Mode mode)
{
    if (_readOnly)
        return;
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // The clipboard may hold nothing and give null, which `insertable` refuses inside the call.
    insertFromMimeData(QGuiApplication::clipboard()->mimeData(mode));
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

void TextAreaEditor::offerSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Offers the selection for pasting with the middle button, on window systems that have such a
    // clipboard. An empty selection leaves the one offered before in place.
    if (_cursor.hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void TextAreaEditor::selectAll()
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    _cursor.select(QTextCursor::Document);
    moved(oldPosition, oldAnchor, true);
}

void TextAreaEditor::insertFromMimeData(const QMimeData* source)
{
    // Going through a plain-text fragment drops any formatting the source carries and makes
    // paragraphs of its line breaks.
    if (insertable(source))
        _cursor.insertFragment(QTextDocumentFragment::fromPlainText(source->text()));
}

QMimeData* TextAreaEditor::createMimeDataFromSelection() const
{
    auto* out = new QMimeData;
    // Offers text alone. The new object belongs to whoever asked: the clipboard and the drag each
    // take it over.
    out->setText(_text->text(_cursor.selectionStart(), _cursor.selectionEnd()));
    return out;
}

QMenu* TextAreaEditor::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    // As the stock menu: each action with its shortcut, unless the application hides them, and its icon
    // from the desktop's theme.
    const bool shortcuts = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    // Captures the locals by reference, which is sound because it is called just within this
    // method; the slot passed in is what outlives it.
    const auto add = [&](const char* text, const char* name, const char* icon, QKeySequence::StandardKey key,
                         bool enabled, auto slot) {
        QString label = controlText(text);
        // A key without a binding gives an empty string. That is how Delete, added with
        // UnknownKey, gets no shortcut text.
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (shortcuts && !shortcut.isEmpty())
            label += u'\t' + shortcut;
        QAction* action = menu->addAction(label, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull())
            action->setIcon(themed);
    };
    const bool selected = _cursor.hasSelection();
    // A read-only field is left with Copy and Select All.
    if (!_readOnly) {
        add("&Undo", "edit-undo", "edit-undo", QKeySequence::Undo, _document->isUndoAvailable(), &TextAreaEditor::undo);
        add("&Redo", "edit-redo", "edit-redo", QKeySequence::Redo, _document->isRedoAvailable(), &TextAreaEditor::redo);
        menu->addSeparator();
        add("Cu&t", "edit-cut", "edit-cut", QKeySequence::Cut, selected, &TextAreaEditor::cut);
    }
    add("&Copy", "edit-copy", "edit-copy", QKeySequence::Copy, selected, &TextAreaEditor::copy);
    if (!_readOnly) {
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        add("&Paste", "edit-paste", "edit-paste", QKeySequence::Paste, clipboard && !clipboard->text().isEmpty(),
            &TextAreaEditor::paste);
        // This removal comes through neither `keyPressEvent` nor `cut`, so it saves the old place
        // and reports the change itself.
        add("Delete", "edit-delete", "edit-delete", QKeySequence::UnknownKey, selected, [this] {
            const int oldPosition = _cursor.position();
            const int oldAnchor = _cursor.anchor();
            _cursor.removeSelectedText();
            moved(oldPosition, oldAnchor);
        });
    }
    menu->addSeparator();
    add("Select All", "select-all", "edit-select-all", QKeySequence::SelectAll, !_document->isEmpty(),
        &TextAreaEditor::selectAll);
    return menu;
}

void TextAreaEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // `popup` returns while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Asked for by the keyboard, the menu opens at the caret.
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // Scrolls first, so that the rectangle used next for the menu's place lies in view.
        ensureCursorVisible();
        at = viewport()->mapToGlobal(cursorRect().center());
    }
    menu->popup(at);
}

// --- the pointer

void TextAreaEditor::pointTo(int position, QTextCursor::MoveMode mode)
{
    _cursor.setPosition(position, mode);
    // A move that drops the anchor starts a new selection, so the word or paragraph clicked before
    // no longer guides it. With the anchor kept, they stay for later extension.
    if (mode != QTextCursor::KeepAnchor) {
        _clickedWord = QTextCursor();
        _clickedParagraph = QTextCursor();
    }
}

void TextAreaEditor::mousePressEvent(QMouseEvent* event)
{
    // `dragTo` measures from this point whether the pointer has gone far enough to start a drag.
    _pressedAt = event->position().toPoint();
    _mightDrag = false;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    _selecting = true;
    const qint64 now = Clock::current().elapsed();
    // The third press counts if it comes soon enough after the double click and near enough to it.
    // The interval is in milliseconds and is scaled to the clock's unit: 400 becomes 400000.
    const bool tripleClick =
        _doubleClickAt &&
        now - *_doubleClickAt < qint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 1000 &&
        (event->position() - _doubleClickPoint).toPoint().manhattanLength() < QApplication::startDragDistance();
    if (tripleClick) {
        // Selects the paragraph with the break after it; in the last paragraph there is no break
        // to take, and the final move goes nowhere.
        _cursor.movePosition(QTextCursor::StartOfBlock);
        _cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        _cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        _clickedParagraph = _cursor;
        // Forgotten once used, so a fourth quick press is an ordinary one.
        _doubleClickAt.reset();
    } else {
        const int at = position(event->position());
        if (event->modifiers() == Qt::ShiftModifier) {
            if (_clickedParagraph.hasSelection())
                extendByParagraphs(at);
            else if (_clickedWord.hasSelection())
                extendByWords(at, event->position().x());
            else
                pointTo(at, QTextCursor::KeepAnchor);
        } else if (_cursor.hasSelection() && at >= _cursor.selectionStart() && at <= _cursor.selectionEnd()) {
            // A press on the selection may begin a drag, so the selection is left alone for now.
            // If no drag comes, `mouseReleaseEvent` puts the caret there.
            _mightDrag = true;
            return;
        } else {
            pointTo(at);
        }
    }
    _x.reset();
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

void TextAreaEditor::mouseMoveEvent(QMouseEvent* event)
{
    _inDrag = false;
    // Kept for `scrollAtTheEdge`, which runs from a timer and has no event to read the pointer
    // from.
    _pointer = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    dragTo(event->position());
    // Moves that Qt makes up from touch do not start scrolling at the edge.
    if (event->source() == Qt::MouseEventNotSynthesized) {
        if (viewport()->rect().contains(_pointer))
            _edgeScroll.stop();
        else if (!_edgeScroll.running())
            _edgeScroll.start(this, std::chrono::milliseconds(100), [this] { return scrollAtTheEdge(); });
    }
}

void TextAreaEditor::dragTo(QPointF point)
{
    if (_mightDrag) {
        if (!_pressedAt || (point.toPoint() - *_pressedAt).manhattanLength() <= QApplication::startDragDistance())
            return;
        _mightDrag = false;
        _selecting = false;
        _pressedAt.reset();
        auto* drag = new QDrag(this);
        drag->setMimeData(createMimeDataFromSelection());
        // Returns once the drag is over. A read-only field offers copying alone, so its text
        // cannot be taken away.
        const Qt::DropAction action = drag->exec(_readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction,
                                                 _readOnly ? Qt::CopyAction : Qt::MoveAction);
        // Text moved to another widget is removed here. A move within the editor is left to
        // `dropEvent`, which has already taken the text out in the same undo step as the
        // insertion.
        if (action == Qt::MoveAction && drag->target() != viewport() && drag->target() != this)
            _cursor.removeSelectedText();
        return;
    }
    if (!(_selecting || !_readOnly || _clickedWord.hasSelection() || _clickedParagraph.hasSelection()))
        return;
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    const int at = position(point);
    if (_clickedParagraph.hasSelection())
        extendByParagraphs(at);
    else if (_clickedWord.hasSelection())
        extendByWords(at, point.x());
    else if (_selecting)
        pointTo(at, QTextCursor::KeepAnchor);
    // The caret is not scrolled to as the pointer moves: past an edge the text scrolls a line at a time.
    _x.reset();
    moved(oldPosition, oldAnchor, true);
}

void TextAreaEditor::mouseReleaseEvent(QMouseEvent* event)
{
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // The press fell on the selection and no drag followed, so it was a plain click: the caret
    // goes there and the selection ends.
    if (_mightDrag && event->button() == Qt::LeftButton) {
        _selecting = false;
        pointTo(position(event->position()));
    }
    // Read before the flag is cleared, so that `moved` reports the selection once more when
    // selecting by pointer ends.
    const bool selected = _selecting;
    if (_selecting) {
        _selecting = false;
        offerSelection();
    } else if (event->button() == Qt::MiddleButton && !_readOnly && QGuiApplication::clipboard()->supportsSelection()) {
        // The middle button pastes the primary selection where it is released.
        pointTo(position(event->position()));
        if (const QMimeData* primary = QGuiApplication::clipboard()->mimeData(QClipboard::Selection))
            insertFromMimeData(primary);
        ensureCursorVisible();
    }
    _mightDrag = false;
    _pressedAt.reset();
    if (_cursor.position() != oldPosition)
        _x.reset();
    moved(oldPosition, oldAnchor, selected);
    if (event->source() == Qt::MouseEventNotSynthesized && _edgeScroll.running()) {
        _edgeScroll.stop();
        ensureCursorVisible();
    }
}

void TextAreaEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _mightDrag = false;
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    pointTo(position(event->position()));
    // A word is chosen only on a line with text.
    const TextAreaLines::Line line = _lines.lineAt(_cursor.position());
    const bool word = line.to > line.from;
    if (word)
        _cursor.select(QTextCursor::WordUnderCursor);
    // On a line without text this holds no selection, so a drag that follows extends by character
    // and not by word.
    _clickedWord = _cursor;
    // `mousePressEvent` compares the next press with this time and place to tell a triple click.
    _doubleClickAt = Clock::current().elapsed();
    _doubleClickPoint = event->position();
    _x.reset();
    if (word)
        offerSelection();
    moved(oldPosition, oldAnchor);
}

// Back within what a double or triple click chose, the selection is that again.
void TextAreaEditor::keepClicked(const QTextCursor& chosen)
{
    _cursor = chosen;
    _caretOn = hasFocus() && !_readOnly;
    ensureCursorVisible();
}

// As the stock editor: past the word a double click chose, the selection takes whole words, to the start
// or the end of the word under the pointer, whichever is nearer; within that word it stays.
void TextAreaEditor::extendByWords(int position, qreal x)
{
    // The word's two ends count as within it, so a pointer resting on its edge keeps just that
    // word.
    if (position >= _clickedWord.selectionStart() && position <= _clickedWord.selectionEnd()) {
        keepClicked(_clickedWord);
        return;
    }
    QTextCursor word = _clickedWord;
    word.setPosition(position, QTextCursor::KeepAnchor);
    if (!word.movePosition(QTextCursor::StartOfWord))
        return;
    const int start = word.position();
    const TextAreaLines::Line line = _lines.lineAt(start);
    const qreal startX = xOf(line, start);
    if (!word.movePosition(QTextCursor::EndOfWord))
        return;
    const int end = word.position();
    // A word that runs on to another displayed line, or an empty one, leaves the selection as it
    // is: the x comparison below makes sense on one line alone.
    if (_lines.lineAt(end).from != line.from || end == start)
        return;
    const qreal endX = xOf(line, end);
    if (x < startX || x > endX)
        return;
    // The word first chosen stays chosen, whichever way the selection grows.
    _cursor.setPosition(position < _clickedWord.position() ? _clickedWord.selectionEnd()
                                                           : _clickedWord.selectionStart());
    // With the word from x 40 to 100, a pointer at 60 is 20 from the start and 40 from the end, so
    // the start is taken; at 80 it is the end.
    pointTo(x - startX < endX - x ? start : end, QTextCursor::KeepAnchor);
    offerSelection();
}

// As the stock editor: past the paragraph a triple click chose, the selection takes whole paragraphs.
void TextAreaEditor::extendByParagraphs(int position)
{
    if (position >= _clickedParagraph.selectionStart() && position <= _clickedParagraph.selectionEnd()) {
        keepClicked(_clickedParagraph);
        return;
    }
    // The chosen paragraph's `position` is its end, and places within it were handled above, so a
    // smaller position lies before it. The anchor then goes to the paragraph's end, otherwise to
    // its start, so the paragraph stays selected either way.
    if (position < _clickedParagraph.position()) {
        _cursor.setPosition(_clickedParagraph.selectionEnd());
        _cursor.setPosition(position, QTextCursor::KeepAnchor);
        _cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    } else {
        _cursor.setPosition(_clickedParagraph.selectionStart());
        _cursor.setPosition(position, QTextCursor::KeepAnchor);
        _cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Takes in the paragraph break too, as the triple click did.
        _cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    offerSelection();
}

// As the stock editor's: each line scrolled in is selected into as the pointer stays past the edge, the
// sooner the further past; carrying a drop, the edges lie a little inside.
std::optional<std::chrono::milliseconds> TextAreaEditor::scrollAtTheEdge()
{
    QRect visible = viewport()->rect();
    if (_inDrag) {
        // The inset is 20 pixels, or a third of a small viewport: one 300 by 45 gives 20 and 15,
        // which leaves a middle part where nothing scrolls.
        const int dx = std::min(visible.width() / 3, 20);
        const int dy = std::min(visible.height() / 3, 20);
        visible.adjust(dx, dy, -dx, -dy);
    } else {
        // The pointer may be still while the text moves beneath it, so a move is made up at its
        // last place to extend the selection to the text now there.
        QMouseEvent move(QEvent::MouseMove, QPointF(_pointer), QPointF(viewport()->mapToGlobal(_pointer)), Qt::NoButton,
                         Qt::LeftButton, QGuiApplication::keyboardModifiers());
        mouseMoveEvent(&move);
    }
    // Negative inside, and the distance past the edge outside. In a height of 100 (top 0, bottom
    // 99), y = 120 gives 120 - 100 = 20, y = -5 gives 104 - 100 = 4, and y = 50 gives -50.
    const int pastY = std::max(_pointer.y() - visible.top(), visible.bottom() - _pointer.y()) - visible.height();
    const int pastX = std::max(_pointer.x() - visible.left(), visible.right() - _pointer.x()) - visible.width();
    const int past = std::max(pastX, pastY);
    if (past < 0)
        return std::nullopt;
    // Scrolling is up and down alone; a pointer past the left or right edge merely affects the
    // wait.
    if (pastY > 0)
        verticalScrollBar()->triggerAction(_pointer.y() < visible.center().y() ? QAbstractSlider::SliderSingleStepSub
                                                                               : QAbstractSlider::SliderSingleStepAdd);
    return edgeScrollWait(past);
}

void TextAreaEditor::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    _caretOn = !_readOnly;
    if (!_readOnly)
        setCaretBlinks(true);
    viewport()->update();
}

void TextAreaEditor::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    setCaretBlinks(false);
    // `setCaretBlinks` returns early when the blink was already off, so the caret is put out here
    // in either case.
    _caretOn = false;
    viewport()->update();
}

void TextAreaEditor::setCaretBlinks(bool blinks)
{
    // Asking for the present state again must not restart the blink, which would reset its phase.
    if (_caretBlinks == blinks)
        return;
    _caretBlinks = blinks;
    restartBlink();
}

// As the stock editors: half the flash time on, half off; none below two milliseconds, when the caret
// stays on.
void TextAreaEditor::restartBlink()
{
    _blink.stop();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (_caretBlinks && flash >= 2) {
        _blink.start(this, std::chrono::milliseconds(flash / 2), [this] {
            _caretOn = !_caretOn;
            // While text is selected the caret stays dark unless the style asks for it to blink
            // then.
            if (_cursor.hasSelection())
                _caretOn &= style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected) != 0;
            viewport()->update();
            return std::nullopt;
        });
    }
    // Starts in the on phase when blinking is wanted, which is also where it stays if no timer was
    // started. Otherwise it turns the caret off.
    _caretOn = _caretBlinks;
    viewport()->update();
}

// --- drops

void TextAreaEditor::dragEnterEvent(QDragEnterEvent* event)
{
    // Tells `scrollAtTheEdge` that a drop is being carried, so it uses the inner edges and makes
    // up no mouse moves.
    _inDrag = true;
    offerDrop(event);
}

void TextAreaEditor::dragMoveEvent(QDragMoveEvent* event)
{
    _pointer = event->position().toPoint();
    // Started wherever the pointer is, unlike in `mouseMoveEvent`: `scrollAtTheEdge` itself finds
    // whether an edge is near.
    if (!_edgeScroll.running())
        _edgeScroll.start(this, std::chrono::milliseconds(100), [this] { return scrollAtTheEdge(); });
    offerDrop(event);
}

void TextAreaEditor::offerDrop(QDragMoveEvent* event)
{
    if (_readOnly || !insertable(event->mimeData())) {
        event->ignore();
        return;
    }
    // `paintEvent` draws this in place of the caret until the drag leaves or drops.
    _dropCaret = cursorForPosition(event->position().toPoint());
    event->acceptProposedAction();
    viewport()->update();
}

void TextAreaEditor::dragLeaveEvent(QDragLeaveEvent*)
{
    _inDrag = false;
    _edgeScroll.stop();
    _dropCaret.reset();
    viewport()->update();
}

// As the stock drop: one edit that takes a text moved within the editor from where it was and puts the
// dropped text at the point, the caret after it.
void TextAreaEditor::dropEvent(QDropEvent* event)
{
    _inDrag = false;
    _edgeScroll.stop();
    _dropCaret.reset();
    if (_readOnly || !insertable(event->mimeData())) {
        event->ignore();
        return;
    }
    const int oldPosition = _cursor.position();
    const int oldAnchor = _cursor.anchor();
    // Taken before anything is removed, because the point refers to the text as shown. The
    // document then shifts this cursor: moving the text 0 to 3 to position 10 leaves it at 7.
    QTextCursor insertion = cursorForPosition(event->position().toPoint());
    insertion.beginEditBlock();
    if (event->dropAction() == Qt::MoveAction && event->source() == this)
        _cursor.removeSelectedText();
    // The insertion goes through `_cursor`, so it must stand at the drop point first. The edit
    // block belongs to the document, which is why `insertion` can close it around an edit made by
    // another cursor.
    _cursor = insertion;
    insertFromMimeData(event->mimeData());
    insertion.endEditBlock();
    event->acceptProposedAction();
    _x.reset();
    moved(oldPosition, oldAnchor);
    ensureCursorVisible();
}

} // namespace qb
