/*
 * Lays widgets out from left to right and wraps to a new line when the next one does not fit.
 * place() does the work for both measuring and positioning, so heightForWidth() and setGeometry()
 * agree on the line breaks. Empty items, such as hidden widgets, take neither room nor gap.
 */
#include "core/widgets/search/wrapping_run_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace qb {

WrappingRunLayout::WrappingRunLayout(int spacing, QWidget* parent) : QLayout(parent), _gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrappingRunLayout::~WrappingRunLayout()
{
    // Deletes the layout items only; the widgets belong to their parent widget.
    qDeleteAll(_items);
}

void WrappingRunLayout::addItem(QLayoutItem* item)
{
    _items.append(item);
}

void WrappingRunLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    _items.insert(index, new QWidgetItem(widget));
    invalidate();
}

void WrappingRunLayout::setMinimumLineHeight(int height)
{
    _minimumLine = height;
    invalidate();
}

// The caller takes over the item. An index out of range gives null, which ends a loop that keeps
// taking the first item.
QLayoutItem* WrappingRunLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

QSize WrappingRunLayout::sizeHint() const
{
    int width = 0;
    int height = _minimumLine;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += (width ? _gap : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    return {width, height};
}

// As wide as the widest item, since at worst each item gets a line of its own.
QSize WrappingRunLayout::minimumSize() const
{
    QSize size(0, _minimumLine);
    for (QLayoutItem* item : _items)
        size = size.expandedTo(item->sizeHint());
    return size;
}

int WrappingRunLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

void WrappingRunLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int WrappingRunLayout::place(const QRect& rect, bool apply) const
{
    // Lines are gathered first so that each item can be centred on its line's height.
    QList<QList<QLayoutItem*>> lines{{}};
    int x = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty())
            continue;
        const int w = item->sizeHint().width();
        // With a width of 100 and a gap of 4, items of 40 and 50 share a line (94), and one of 30
        // wraps (128). The first item of a line stays there however wide it is, and is narrowed to
        // the line below.
        if (!lines.last().isEmpty() && x + _gap + w > rect.width()) {
            lines.append(QList<QLayoutItem*>());
            x = 0;
        }
        x += (lines.last().isEmpty() ? 0 : _gap) + w;
        lines.last().append(item);
    }
    int y = rect.y();
    for (const auto& line : lines) {
        int lineHeight = _minimumLine;
        for (QLayoutItem* item : line)
            lineHeight = std::max(lineHeight, item->sizeHint().height());
        int left = rect.x();
        for (QLayoutItem* item : line) {
            const QSize hint = item->sizeHint();
            const int w = std::min(hint.width(), rect.width());
            if (apply)
                item->setGeometry(QRect(left, y + (lineHeight - hint.height()) / 2, w, hint.height()));
            left += w + _gap;
        }
        y += lineHeight + _gap;
    }
    // Takes back the gap added after the last line. With no items, the one empty line still gives
    // the minimum line height.
    return y - _gap - rect.y();
}

} // namespace qb
