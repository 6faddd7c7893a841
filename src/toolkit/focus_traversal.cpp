#include "toolkit/focus_traversal.h"

#include "toolkit/overlay_host.h"
#include "toolkit/scroll/keyed_rows_base.h"
#include "toolkit/scroll/scroll_view.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace qb {

namespace {

constexpr char kPaneProperty[] = "qbFocusPane";

// A child of the widget being read that holds stops: the stops in order and where they show, in the
// widget's coordinates.
struct Block {
    QRect box;
    QList<QWidget*> stops;
};

struct Read {
    QRect box;
    QList<QWidget*> stops;
};

qint64 areaOf(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

bool onPath(const QWidget* widget, const QWidget* anchor)
{
    return anchor && (widget == anchor || widget->isAncestorOf(anchor));
}

// `inner` lies mostly over `outer`, which is the larger: it floats over it rather than beside it.
bool floatsOver(const QRect& inner, const QRect& outer)
{
    const qint64 innerArea = areaOf(inner);
    return innerArea > 0 && areaOf(outer) > innerArea && areaOf(inner.intersected(outer)) * 2 > innerArea;
}

// The blocks `order` names, in lines from the top: a block whose height overlaps a line's by at least half
// of the smaller joins it, and a line reads from its start.
QList<qsizetype> inLines(const QList<Block>& blocks, QList<qsizetype> order, bool rightToLeft)
{
    // Ties keep the order of the tree (the indexes).
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return std::pair(blocks[a].box.top(), a) < std::pair(blocks[b].box.top(), b);
    });
    QList<QList<qsizetype>> lines;
    int top = 0;
    int bottom = 0;
    for (const qsizetype index : order) {
        const QRect& box = blocks[index].box;
        const int overlap = std::min(bottom, box.bottom() + 1) - std::max(top, box.top());
        if (!lines.isEmpty() && overlap > 0 && overlap * 2 >= std::min(box.height(), bottom - top)) {
            lines.last().append(index);
            top = std::min(top, box.top());
            bottom = std::max(bottom, box.bottom() + 1);
            continue;
        }
        lines.append(QList<qsizetype>{index});
        top = box.top();
        bottom = box.bottom() + 1;
    }
    QList<qsizetype> read;
    for (QList<qsizetype>& line : lines) {
        std::sort(line.begin(), line.end(), [&](qsizetype a, qsizetype b) {
            const QRect& first = blocks[a].box;
            const QRect& second = blocks[b].box;
            const int from = rightToLeft ? -first.right() : first.left();
            const int to = rightToLeft ? -second.right() : second.left();
            return std::tuple(from, first.top(), a) < std::tuple(to, second.top(), b);
        });
        read.append(line);
    }
    return read;
}

// The blocks in reading order: those that float over another go before it when they lie over its upper
// half and after it otherwise, the rest in lines.
QList<qsizetype> readingOrder(const QList<Block>& blocks, bool rightToLeft)
{
    const qsizetype count = blocks.size();
    QList<qsizetype> host(count, -1);
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = 0; j < count; ++j) {
            if (j != i && floatsOver(blocks[i].box, blocks[j].box) &&
                (host[i] < 0 || areaOf(blocks[j].box) < areaOf(blocks[host[i]].box)))
                host[i] = j;
        }
    }
    QList<qsizetype> grounded;
    for (qsizetype i = 0; i < count; ++i)
        if (host[i] < 0)
            grounded.append(i);
    QList<qsizetype> read;
    // A host is larger than what floats over it, so this ends.
    std::function<void(qsizetype)> place = [&](qsizetype index) {
        QList<qsizetype> before;
        QList<qsizetype> after;
        for (qsizetype i = 0; i < count; ++i) {
            if (host[i] == index)
                (blocks[i].box.center().y() < blocks[index].box.center().y() ? before : after).append(i);
        }
        for (const qsizetype each : inLines(blocks, before, rightToLeft))
            place(each);
        read.append(index);
        for (const qsizetype each : inLines(blocks, after, rightToLeft))
            place(each);
    };
    for (const qsizetype index : inLines(blocks, grounded, rightToLeft))
        place(index);
    return read;
}

// The stops in `widget` and what it holds in reading order, and where they show in its coordinates. Only
// widgets that show are read; the `anchor` is read in its place also when it does not (a widget that is
// hiding keeps its place for the step on from it), but nothing else that does not show comes with it
// (`hiddenPath`: `widget` is read only as the way to the anchor).
Read readOf(QWidget* widget, const QWidget* anchor, bool hiddenPath = false)
{
    Read read;
    if (widget == anchor || (!hiddenPath && FocusTraversal::takesTab(widget))) {
        read.stops.append(widget);
        read.box = widget->rect();
    }
    QList<Block> blocks;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        // Hidden, or folded to nothing (a sidebar slid shut): nothing in it shows. Moved out of its holder's
        // rect it still counts: a sheet rising into view, what a scroll view holds.
        const bool hidden = hiddenPath || child->isHidden() || child->size().isEmpty();
        if (hidden && !onPath(child, anchor))
            continue;
        Read inner = readOf(child, anchor, hidden);
        if (inner.stops.isEmpty())
            continue;
        QRect box = inner.box.translated(child->pos()).intersected(child->geometry());
        if (box.isEmpty())
            box = child->geometry();
        blocks.append({box, std::move(inner.stops)});
    }
    for (const qsizetype index : readingOrder(blocks, widget->layoutDirection() == Qt::RightToLeft)) {
        read.stops.append(blocks[index].stops);
        read.box = read.box.united(blocks[index].box);
    }
    return read;
}

FocusPane paneOf(const QWidget* widget, const QWidget* root)
{
    for (; widget && widget != root; widget = widget->parentWidget()) {
        const QVariant pane = widget->property(kPaneProperty);
        if (pane.isValid())
            return FocusPane(pane.toInt());
    }
    return FocusPane::content;
}

// The stops of `within` in Tab order, with the anchor in its place: by pane, then as read.
QList<QWidget*> orderOf(QWidget* within, const QWidget* anchor)
{
    const QList<QWidget*> read = readOf(within, anchor).stops;
    QList<FocusPane> panes;
    panes.reserve(read.size());
    for (const QWidget* stop : read)
        panes.append(paneOf(stop, within));
    QList<QWidget*> stops;
    stops.reserve(read.size());
    for (const FocusPane pane : {FocusPane::navigation, FocusPane::content, FocusPane::caption}) {
        for (qsizetype i = 0; i < read.size(); ++i)
            if (panes[i] == pane)
                stops.append(read[i]);
    }
    return stops;
}

// The nearest keyed list that holds `widget`, below `outer`.
KeyedRowsBase* listHolding(const QWidget* widget, const QWidget* outer)
{
    for (QWidget* each = widget ? widget->parentWidget() : nullptr; each && each != outer;
         each = each->parentWidget()) {
        if (auto* rows = qobject_cast<KeyedRowsBase*>(each))
            return rows;
    }
    return nullptr;
}

// The outermost keyed list below `outer` that holds `widget` but not `anchor`: the one Tab enters.
KeyedRowsBase* listEntered(const QWidget* widget, const QWidget* anchor, const QWidget* outer)
{
    KeyedRowsBase* entered = nullptr;
    for (KeyedRowsBase* rows = listHolding(widget, outer); rows && !onPath(rows, anchor);
         rows = listHolding(rows, outer))
        entered = rows;
    return entered;
}

} // namespace

void FocusTraversal::setPane(QWidget* widget, FocusPane pane)
{
    widget->setProperty(kPaneProperty, int(pane));
}

bool FocusTraversal::takesTab(const QWidget* widget)
{
    if ((widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !widget->isEnabled() || widget->focusProxy() ||
        widget->size().isEmpty() || !widget->isVisibleTo(widget->window()))
        return false;
    const auto* view = qobject_cast<const ScrollView*>(widget);
    return !view || !view->holdsTabStop();
}

QList<QWidget*> FocusTraversal::stopsOf(QWidget* block)
{
    return orderOf(block, nullptr);
}

bool FocusTraversal::move(QWidget* root, bool next)
{
    const OverlayHost* overlay = OverlayHost::maybeOf(root);
    QWidget* scope = overlay && overlay->modalEntry() ? overlay->modalEntry() : root;
    // The window's own: its focus holds while another window is active.
    QWidget* focus = root->window()->focusWidget();
    const QWidget* anchor = onPath(scope, focus) && focus != scope ? focus : nullptr;
    // The row past the focused one is built, so the order finds it where it stands.
    for (KeyedRowsBase* rows = listHolding(anchor, scope); rows; rows = listHolding(rows, scope))
        rows->readyRowPast(anchor, next);
    QList<QWidget*> stops = orderOf(scope, anchor);
    stops.removeOne(scope);
    const qsizetype at = anchor ? stops.indexOf(anchor) : -1;
    if (at >= 0)
        stops.removeAt(at);
    if (stops.isEmpty()) {
        // An entry with nothing in it to focus keeps the keyboard itself.
        if (scope != root && takesTab(scope)) {
            scope->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }
    const qsizetype count = stops.size();
    // With the anchor out, the stop after it has taken its index.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (next ? at % count : (at + count - 1) % count);
    // A list entered from outside is read from its first row (or, going back, its last), which may not be
    // built or in view yet.
    if (KeyedRowsBase* rows = listEntered(stops[to], anchor, scope)) {
        rows->readyEdgeRow(next);
        const QList<QWidget*> again = stopsOf(rows);
        if (!again.isEmpty()) {
            (next ? again.first() : again.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace qb
