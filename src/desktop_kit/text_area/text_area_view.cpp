#include "desktop_kit/text_area/text_area_view.h"

#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_area/text_area_glyphs.h"

#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qb {

// Read from the lines shown, which are measured: where the caret's line lies may not be.
TextAreaView::Shown TextAreaView::shown() const
{
    TextAreaLines& lines = _editor._lines;
    const qreal height = lines.lineHeight();
    const int scrolled = _editor.verticalScrollBar()->value();
    // The line at the top is the one whose top lies within half a line of the viewport's.
    const TextAreaLines::Line top = lines.lineNumbered(int((scrolled + height / 2) / height));
    const TextAreaLines::Line bottom =
        lines.lineNumbered(std::max(0, int(std::ceil((scrolled + _editor.viewport()->height()) / height)) - 1));
    const int caret = _editor._cursor.position();
    return {top.from, std::clamp(scrolled - top.number * height, -height, height),
            caret >= top.from && caret <= bottom.to};
}

std::pair<int, int> TextAreaView::shownRange() const
{
    if (_shown)
        return *_shown;
    TextAreaLines& lines = _editor._lines;
    const qreal height = lines.lineHeight();
    const int scrolled = _editor.verticalScrollBar()->value();
    const TextAreaLines::Line first = lines.lineNumbered(int(scrolled / height));
    const TextAreaLines::Line last =
        lines.lineNumbered(std::max(0, int(std::ceil((scrolled + _editor.viewport()->height()) / height))));
    return {first.from, last.to};
}

QRect TextAreaView::rows(int from, int to) const
{
    const auto [first, last] = shownRange();
    if (to < first || from > last)
        return {};
    const TextAreaGeometry& geometry = _editor._geometry;
    TextAreaLines& lines = _editor._lines;
    const qreal top = geometry.top(lines.lineAt(std::max(from, first)));
    const qreal bottom = geometry.top(lines.lineAt(std::min(to, last))) + lines.lineHeight();
    return QRect(0, qFloor(top), _editor.viewport()->width(), qCeil(bottom) - qFloor(top));
}

QRect TextAreaView::caretArea(int position) const
{
    const auto [first, last] = shownRange();
    if (position < first || position > last)
        return {};
    return _editor._caret.area(position);
}

void TextAreaView::moved(int oldPosition, int oldAnchor)
{
    const QTextCursor& cursor = _editor._cursor;
    QRegion region = QRegion(caretArea(oldPosition)) + caretArea(cursor.position());
    const auto [oldStart, oldEnd] = std::minmax(oldPosition, oldAnchor);
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // What the selection gained or lost: at its start, at its end, or all of it where it came or went.
    if (oldStart == oldEnd || start == end) {
        if (oldStart != oldEnd)
            region += rows(oldStart, oldEnd);
        if (start != end)
            region += rows(start, end);
    } else {
        if (oldStart != start)
            region += rows(std::min(oldStart, start), std::max(oldStart, start));
        if (oldEnd != end)
            region += rows(std::min(oldEnd, end), std::max(oldEnd, end));
    }
    _editor.viewport()->update(region);
}

void TextAreaView::changed(int position, int removed, int added)
{
    QWidget* viewport = _editor.viewport();
    // The hint shows over the whole field while the text is empty.
    const bool placeholder = _editor._document->isEmpty();
    const bool hinted = std::exchange(_placeholder, placeholder);
    // A removal from before the text shown at the top through it (a word or a selection of megabytes taken
    // out) shows the place of the removal at the top, where the caret it leaves stands: the offset scrolled
    // to would number a line far into the text after it, which the lines it made forgotten would be
    // measured again up to.
    if (_shown && removed > 0 && position < _shown->first && position + removed >= _shown->first) {
        const qreal height = _editor._lines.lineHeight();
        const int scrolled = _editor.verticalScrollBar()->value();
        // How far into its line the view is scrolled, as `shown` finds it.
        const Shown before{position, scrolled - int((scrolled + height / 2) / height) * height, false};
        _shown.reset();
        keep(before);
        viewport->update();
        return;
    }
    adjustScrollBar();
    const std::optional<std::pair<int, int>> shown = _shown;
    if (_shown) {
        auto& [first, last] = *_shown;
        if (position < first)
            first = std::max(position, first + added - removed);
        if (position <= last)
            last = std::max(position, last + added - removed);
    }
    if (!shown || placeholder || hinted || position < shown->first) {
        viewport->update();
        return;
    }
    if (position > shown->second)
        return;
    // A word may move up into the line before, within the paragraph.
    TextAreaLines& lines = _editor._lines;
    const TextAreaLines::Line line = lines.lineAt(position);
    const bool opens = line.from == _editor._document->findBlock(position).position();
    const int top = qFloor(_editor._geometry.top(line) - (opens ? 0 : lines.lineHeight()));
    viewport->update(QRect(0, top, viewport->width(), viewport->height() - top));
}

bool TextAreaView::refit()
{
    TextAreaLines& lines = _editor._lines;
    // A pixel is left at each line's end for the caret.
    const int width = _editor.viewport()->width() - 1;
    if (width == lines.width() && _editor.font() == lines.font()) {
        adjustScrollBar();
        return false;
    }
    const Shown before = shown();
    scrolled();
    lines.setFont(_editor.font());
    lines.setWidth(width);
    _editor.verticalScrollBar()->setSingleStep(qCeil(lines.lineHeight()));
    keep(before);
    _editor.viewport()->update();
    return true;
}

void TextAreaView::keep(const Shown& before)
{
    TextAreaLines& lines = _editor._lines;
    adjustScrollBar();
    QScrollBar* bar = _editor.verticalScrollBar();
    bar->setValue(qRound(lines.lineAt(before.top).number * lines.lineHeight() + before.into));
    if (!before.caret)
        return;
    // The lines shown measured first, as painting them would: they may number the caret's line anew.
    const qreal height = lines.lineHeight();
    const int last = int(std::ceil((bar->value() + _editor.viewport()->height()) / height));
    for (int number = int(bar->value() / height); number <= last; ++number)
        lines.lineNumbered(number);
    const qreal y = lines.lineAt(_editor._cursor.position()).number * height - bar->value();
    if (y < 0 || y + height > _editor.viewport()->height())
        ensureCursorVisible();
}

void TextAreaView::adjustScrollBar()
{
    TextAreaLines& lines = _editor._lines;
    QScrollBar* bar = _editor.verticalScrollBar();
    const int height = _editor.viewport()->height();
    bar->setPageStep(height);
    int range = std::max(0, qCeil(lines.count() * lines.lineHeight()) - height);
    // A bar shown narrows the lines, which may then need it: it goes when they fit at the width it would give
    // back, rather than stay for the lines it made.
    const int shown = int(height / lines.lineHeight());
    const int whole = _editor.maximumViewportSize().width();
    if (range > 0 && _editor.viewport()->width() < whole && lines.count() <= 2 * shown + 1 &&
        lines.fitsIn(shown, whole - 1))
        range = 0;
    bar->setRange(0, range);
}

// The first lines measured may number those after them anew: the field goes on showing what it showed.
int TextAreaView::linesUpTo(int most)
{
    TextAreaLines& lines = _editor._lines;
    const Shown before = shown();
    int counted = 0;
    while (counted < most && lines.lineNumbered(counted).number == counted && counted < lines.count())
        ++counted;
    keep(before);
    return std::max(1, counted);
}

void TextAreaView::ensureCursorVisible()
{
    TextAreaLines& lines = _editor._lines;
    const QTextCursor& cursor = _editor._cursor;
    const QWidget* viewport = _editor.viewport();
    // The lines shown are measured once scrolled to, which may number the caret's line anew: scrolled
    // again until it stands still. Lines numbered anew without a scroll are painted again.
    QScrollBar* bar = _editor.verticalScrollBar();
    const int count = lines.count();
    for (int round = 0; round < 3; ++round) {
        const TextAreaLines::Line line = lines.lineAt(cursor.position());
        adjustScrollBar();
        const int y = qFloor(line.number * lines.lineHeight());
        const int bottom = qCeil((line.number + 1) * lines.lineHeight());
        if (y < bar->value())
            bar->setValue(y);
        else if (bottom > bar->value() + viewport->height())
            bar->setValue(bottom - viewport->height());
        const int shown = int(std::ceil((bar->value() + viewport->height()) / lines.lineHeight()));
        for (int number = int(bar->value() / lines.lineHeight()); number <= shown; ++number)
            lines.lineNumbered(number);
        if (lines.lineAt(cursor.position()).number == line.number)
            break;
    }
    adjustScrollBar();
    if (lines.count() != count)
        _editor.viewport()->update();
}

void TextAreaView::paint(const QRect& area)
{
    TextAreaLines& lines = _editor._lines;
    const QTextDocument* document = _editor._document;
    const QTextCursor& cursor = _editor._cursor;
    QWidget* viewport = _editor.viewport();
    const QPalette& palette = _editor.palette();
    const int scrolled = _editor.verticalScrollBar()->value();
    QPainter painter(viewport);
    const qreal height = lines.lineHeight();
    const int count = lines.count();
    painter.setPen(palette.color(QPalette::Text));
    if (document->isEmpty() && !_editor._placeholder.isEmpty()) {
        const QTextLayout* own = document->begin().layout();
        if (!own || own->preeditAreaText().isEmpty()) {
            QColor hint = palette.color(QPalette::PlaceholderText);
            painter.setPen(hint);
            painter.drawText(QRectF(viewport->rect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             _editor._placeholder);
            painter.setPen(palette.color(QPalette::Text));
        }
    }
    const int first = std::max(0, int(std::floor((scrolled + area.top()) / height)));
    const int last = int(std::ceil((scrolled + area.bottom() + 1) / height));
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextCharFormat selected;
    selected.setBackground(palette.brush(QPalette::Highlight));
    selected.setForeground(palette.brush(QPalette::HighlightedText));
    // Where a drop would land shows in place of the caret, which shows in the on phase of its blink; at a
    // wrapped line's end it stands at the next line's start, at the paragraph's end on its last.
    const std::optional<QTextCursor>& dropCaret = _editor._drop.caret();
    const int caret = dropCaret ? dropCaret->position() : cursor.position();
    const bool caretShown = dropCaret || (_editor._caret.on() && !_editor._inputMethod.hidesCaret() &&
                                          _editor.isEnabled() && !_editor._readOnly);
    for (int number = first; number <= last && number < lines.count(); ++number) {
        const TextAreaLines::Line line = lines.lineNumbered(number);
        if (line.number != number)
            break;
        const TextAreaGeometry::Laid laid = _editor._geometry.layLine(line);
        const QTextLayout& layout = *laid.layout;
        const int offset = laid.offset;
        QList<QTextLayout::FormatRange> ranges;
        if (end > start && end > line.from && start < line.to) {
            const int from = lines.column(line, std::max(start, line.from));
            ranges.append({from + offset, lines.column(line, std::min(end, line.to)) - from, selected});
        }
        const QPointF at(0, _editor._geometry.top(line));
        TextAreaGlyphs::draw(painter, layout, at, offset, line.end - line.start, ranges, QRectF(area));
        if (caretShown && caret >= line.from && caret <= line.to && lines.lineAt(caret).number == line.number) {
            const int column = lines.column(line, caret) + offset;
            const qreal x = laid.row().cursorToX(column);
            layout.drawCursor(&painter, at + QPointF(_editor._geometry.within(x) - x, 0), column, 1);
        }
    }
    if (area == viewport->rect()) {
        _shown.reset();
        _shown = shownRange();
    }
    if (lines.count() != count)
        QMetaObject::invokeMethod(
            &_editor, [this] { adjustScrollBar(); }, Qt::QueuedConnection);
}

} // namespace qb
