#include "toolkit/focus_traversal.h"

#include "toolkit/content_effect.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/keyed_rows_base.h"
#include "toolkit/scroll/scroll_view.h"

#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

namespace qb {

namespace {

// The parts given a pane. Looked up by pointer, since a Tab press reads thousands of widgets; a part leaves
// as it is destroyed. Never freed: widgets may outlive static destruction.
QHash<const QObject*, FocusPane>& markedPanes()
{
    static auto* marked = new QHash<const QObject*, FocusPane>;
    return *marked;
}

// A stop as read, with the pane of the nearest part above it that has one, once the read has passed it.
struct Stop {
    QWidget* widget;
    std::optional<FocusPane> pane;
};

// The stops in a widget and what it holds in reading order, and where they show in its coordinates.
struct Read {
    QRect box;
    // A row is most often one stop: it needs no allocation of its own.
    QVarLengthArray<Stop, 1> stops;
};

qint64 areaOf(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// `inner` lies mostly over `outer`, which is the larger: it floats over it rather than beside it. Then
// `outer` holds `inner`'s centre, as it covers more than half of both its width and its height.
bool floatsOver(const QRect& inner, const QRect& outer)
{
    const qint64 innerArea = areaOf(inner);
    return innerArea > 0 && areaOf(outer) > innerArea && areaOf(inner.intersected(outer)) * 2 > innerArea;
}

using Pairs = QList<std::pair<qsizetype, qsizetype>>;
using Boxes = std::span<const QRect>;

// Sorts `order` by the tops of the boxes it names, ties in the order of the tree (the indexes). Children
// come in the order their layout placed them, mostly sorted already.
void sortByTop(Boxes boxes, QList<qsizetype>& order)
{
    const auto above = [&](qsizetype a, qsizetype b) {
        return std::pair(boxes[a].top(), a) < std::pair(boxes[b].top(), b);
    };
    if (!std::is_sorted(order.begin(), order.end(), above))
        std::sort(order.begin(), order.end(), above);
}

// Every two of `boxes` that overlap, the one made first first. From the top down each box meets only those
// that begin within its height, so a column, or a page of boxes side by side, costs no more than sorting it.
Pairs overlapping(Boxes boxes)
{
    QList<qsizetype> byTop;
    const qsizetype count = qsizetype(boxes.size());
    byTop.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        if (!boxes[i].isEmpty())
            byTop.append(i);
    sortByTop(boxes, byTop);
    Pairs pairs;
    for (qsizetype k = 0; k < byTop.size(); ++k) {
        const QRect& first = boxes[byTop[k]];
        for (qsizetype m = k + 1; m < byTop.size() && boxes[byTop[m]].top() <= first.bottom(); ++m) {
            if (first.intersects(boxes[byTop[m]]))
                pairs.append({std::min(byTop[k], byTop[m]), std::max(byTop[k], byTop[m])});
        }
    }
    return pairs;
}

// The boxes `order` names, in lines from the top: a box whose height overlaps a line's by at least half of
// the smaller joins it, and a line reads from its start.
QList<qsizetype> inLines(Boxes boxes, QList<qsizetype> order, bool rightToLeft)
{
    sortByTop(boxes, order);
    const auto readLine = [&](qsizetype from, qsizetype to) {
        if (to - from < 2)
            return;
        std::sort(order.begin() + from, order.begin() + to, [&](qsizetype a, qsizetype b) {
            const int start = rightToLeft ? -boxes[a].right() : boxes[a].left();
            const int other = rightToLeft ? -boxes[b].right() : boxes[b].left();
            return std::tuple(start, boxes[a].top(), a) < std::tuple(other, boxes[b].top(), b);
        });
    };
    qsizetype line = 0;
    int top = 0;
    int bottom = 0;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const QRect& box = boxes[order[k]];
        const int overlap = std::min(bottom, box.bottom() + 1) - std::max(top, box.top());
        if (k > 0 && overlap > 0 && overlap * 2 >= std::min(box.height(), bottom - top)) {
            top = std::min(top, box.top());
            bottom = std::max(bottom, box.bottom() + 1);
            continue;
        }
        readLine(line, k);
        line = k;
        top = box.top();
        bottom = box.bottom() + 1;
    }
    readLine(line, order.size());
    return order;
}

// Places blocks that float over others before their host when they lie over its upper half, after it
// otherwise; a host is larger than what floats over it, so this ends.
class FloatingPlacer {
public:
    FloatingPlacer(Boxes boxes, const QList<qsizetype>& host, bool rightToLeft)
        : _boxes(boxes), _floating(qsizetype(boxes.size())), _rightToLeft(rightToLeft)
    {
        for (qsizetype i = 0; i < host.size(); ++i)
            if (host[i] >= 0)
                _floating[host[i]].append(i);
    }

    void place(qsizetype index, QList<qsizetype>& read) const
    {
        QList<qsizetype> before;
        QList<qsizetype> after;
        for (const qsizetype each : _floating[index])
            (_boxes[each].center().y() < _boxes[index].center().y() ? before : after).append(each);
        for (const qsizetype each : inLines(_boxes, before, _rightToLeft))
            place(each, read);
        read.append(index);
        for (const qsizetype each : inLines(_boxes, after, _rightToLeft))
            place(each, read);
    }

private:
    Boxes _boxes;
    QList<QList<qsizetype>> _floating;
    bool _rightToLeft;
};

// The blocks in reading order: those that float over another go next to it, the rest in lines. `pairs` holds
// at least every two boxes that overlap.
QList<qsizetype> readingOrder(Boxes boxes, const Pairs& pairs, bool rightToLeft)
{
    const qsizetype count = qsizetype(boxes.size());
    if (count < 2)
        return count == 1 ? QList<qsizetype>{0} : QList<qsizetype>();
    // Each block floats over the smallest it lies mostly over (of two alike, the one made first).
    QList<qsizetype> host(count, -1);
    bool floats = false;
    const auto offer = [&](qsizetype inner, qsizetype outer) {
        if (!floatsOver(boxes[inner], boxes[outer]))
            return;
        const qsizetype now = host[inner];
        if (now < 0 || std::pair(areaOf(boxes[outer]), outer) < std::pair(areaOf(boxes[now]), now))
            host[inner] = outer;
        floats = true;
    };
    for (const auto& [a, b] : pairs) {
        offer(a, b);
        offer(b, a);
    }
    QList<qsizetype> grounded;
    grounded.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        if (host[i] < 0)
            grounded.append(i);
    if (!floats)
        return inLines(boxes, std::move(grounded), rightToLeft);
    const FloatingPlacer placer(boxes, host, rightToLeft);
    QList<qsizetype> read;
    read.reserve(count);
    for (const qsizetype index : inLines(boxes, grounded, rightToLeft))
        placer.place(index, read);
    return read;
}

// How opaque `widget` is drawn by its own effect.
qreal opacityOf(const QWidget* widget)
{
    const QGraphicsEffect* effect = widget->graphicsEffect();
    if (!effect || !effect->isEnabled())
        return 1;
    if (const auto* content = qobject_cast<const ContentEffect*>(effect))
        return content->opacity();
    if (const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(effect))
        return fade->opacity();
    return 1;
}

// Drawn so faint that no pixel of it shows.
bool fadedOut(qreal opacity)
{
    return opacity * 255 < 1;
}

// Where `widget` hides what lies under it, in its parent's coordinates: all of it when it paints every
// pixel of its rect, and the surfaces an overlay host lays over the pages (an open bar, a toast).
QList<QRect> coversOf(const QWidget* widget)
{
    if (opacityOf(widget) < 1)
        return {};
    if (const auto* overlays = qobject_cast<const OverlayHost*>(widget)) {
        QList<QRect> covers = overlays->surfaces();
        for (QRect& cover : covers)
            cover.translate(widget->pos());
        return covers;
    }
    const bool filled = widget->autoFillBackground() && widget->palette().brush(widget->backgroundRole()).isOpaque();
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent) || filled)
        return {widget->geometry()};
    return {};
}

bool coveredWhole(const QRect& box, const QList<QRect>& covers)
{
    return std::any_of(covers.begin(), covers.end(), [&](const QRect& cover) { return cover.contains(box); });
}

// A stop that holds stops is none itself while it does: a scroll view (its rows are the stops), an overlay
// entry that keeps the keyboard for itself only while nothing in it takes it.
bool yieldsToWhatItHolds(const QWidget* widget)
{
    return qobject_cast<const ScrollView*>(widget) || qobject_cast<const OverlayHost*>(widget->parentWidget());
}

// Reads a part of the window for its stops. With `shownNow`, as a person sees it at this moment: what is
// covered whole by something stacked above it, or faded out, holds no stops. The `anchor` is read in its
// place whatever it is (a widget that is hiding keeps its place for the step on from it), but nothing else
// that does not show comes with it: what holds it is read only as the way to it.
class Reader {
public:
    Reader(const QWidget* anchor, bool shownNow) : _anchor(anchor), _shownNow(shownNow)
    {
        for (const QWidget* each = anchor; each; each = each->parentWidget())
            _path.insert(each);
    }

    Read readTop(QWidget* widget) const
    {
        Read read = readChildren(widget, {}, 1, false);
        if (widget == _anchor || FocusTraversal::takesTab(widget))
            withItself(read, widget);
        return read;
    }

private:
    struct Kid {
        QWidget* widget;
        // Read only as the way to the anchor.
        bool hidden;
        // May hold a stop or be one.
        bool reads;
    };

    static void withItself(Read& read, QWidget* widget)
    {
        read.stops.insert(read.stops.cbegin(), Stop{widget, {}});
        read.box = read.box.united(widget->rect());
    }

    // Takes Tab by its own settings; that it shows, the read has seen on its way down.
    static bool takesTabItself(const QWidget* widget)
    {
        return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() && !widget->focusProxy() &&
               !widget->size().isEmpty();
    }

    // `covers`: what lies over `widget` from outside it, in its coordinates; `opacity`: how it is drawn.
    Read read(QWidget* widget, const QList<QRect>& covers, qreal opacity, bool hiddenPath) const
    {
        Read read = readChildren(widget, covers, opacity, hiddenPath);
        const bool stop =
            !hiddenPath && takesTabItself(widget) && (read.stops.isEmpty() || !yieldsToWhatItHolds(widget));
        if (widget == _anchor || stop)
            withItself(read, widget);
        if (read.stops.isEmpty())
            return read;
        if (const auto marked = markedPanes().constFind(widget); marked != markedPanes().cend()) {
            for (Stop& each : read.stops)
                if (!each.pane)
                    each.pane = *marked;
        }
        return read;
    }

    Read readChildren(QWidget* widget, const QList<QRect>& covers, qreal opacity, bool hiddenPath) const
    {
        const QObjectList& children = widget->children();
        if (children.isEmpty())
            return {};
        // Most widgets hold a few: no allocation for them.
        QVarLengthArray<Kid, 8> kids;
        QVarLengthArray<QRect, 8> geometries;
        bool anyReads = false;
        for (QObject* object : children) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow())
                continue;
            // Hidden, or folded to nothing (a sidebar slid shut): nothing in it shows. Moved out of its holder's
            // rect it still counts: a sheet rising into view, what a scroll view holds.
            const bool hidden = hiddenPath || child->isHidden() || child->size().isEmpty();
            if (hidden && !_path.contains(child))
                continue;
            // A picture or a label in a row holds no stop, though it may cover one.
            const bool reads = !child->children().isEmpty() || child == _anchor || takesTabItself(child);
            anyReads = anyReads || reads;
            kids.append({child, hidden, reads});
            geometries.append(child->geometry());
        }
        if (!anyReads)
            return {};
        const Pairs pairs = kids.size() > 1 ? overlapping(geometries) : Pairs();
        // What the kids stacked later lay over the ones below them.
        QList<QList<QRect>> over;
        if (_shownNow && !pairs.isEmpty()) {
            over.resize(kids.size());
            for (const auto& [below, above] : pairs) {
                if (kids[above].hidden)
                    continue;
                for (const QRect& cover : coversOf(kids[above].widget))
                    if (cover.intersects(geometries[below]))
                        over[below].append(cover);
            }
        }
        const QList<QRect> none;
        QList<Read> blocks;
        blocks.reserve(kids.size());
        QList<qsizetype> blockOf(kids.size(), -1);
        for (qsizetype i = 0; i < kids.size(); ++i) {
            if (!kids[i].reads)
                continue;
            QWidget* child = kids[i].widget;
            bool hidden = kids[i].hidden;
            const qreal seen = _shownNow ? opacity * opacityOf(child) : 1;
            QList<QRect> inside;
            if (_shownNow && !hidden) {
                const QRect& geometry = geometries[i];
                const QList<QRect>& above = over.isEmpty() ? none : over[i];
                if (fadedOut(seen) || coveredWhole(geometry, covers) || coveredWhole(geometry, above)) {
                    if (!_path.contains(child))
                        continue;
                    hidden = true;
                } else if ((!covers.isEmpty() || !above.isEmpty()) && !qobject_cast<const ScrollView*>(child)) {
                    // What a scroll view holds can be scrolled out from under a cover: only the view itself is
                    // covered.
                    for (const QList<QRect>* each : {&covers, &above}) {
                        for (const QRect& cover : *each)
                            if (cover.intersects(geometry))
                                inside.append(cover.translated(-child->pos()));
                    }
                }
            }
            Read inner = read(child, inside, seen, hidden);
            if (inner.stops.isEmpty())
                continue;
            QRect box = inner.box.translated(child->pos()).intersected(child->geometry());
            if (box.isEmpty())
                box = child->geometry();
            blockOf[i] = blocks.size();
            blocks.append({box, std::move(inner.stops)});
        }
        if (blocks.size() < 2)
            return blocks.isEmpty() ? Read() : std::move(blocks.first());
        QList<QRect> boxes;
        boxes.reserve(blocks.size());
        for (const Read& block : std::as_const(blocks))
            boxes.append(block.box);
        // A block lies within its kid's geometry: two that overlap are kids that do.
        Pairs blockPairs;
        for (const auto& [a, b] : pairs)
            if (blockOf[a] >= 0 && blockOf[b] >= 0)
                blockPairs.append({blockOf[a], blockOf[b]});
        Read read;
        for (const qsizetype index : readingOrder(boxes, blockPairs, widget->layoutDirection() == Qt::RightToLeft)) {
            read.stops.append(blocks[index].stops.constData(), blocks[index].stops.size());
            read.box = read.box.united(boxes[index]);
        }
        return read;
    }

    const QWidget* _anchor;
    bool _shownNow;
    // The anchor and the widgets that hold it.
    QSet<const QWidget*> _path;
};

// The stops of `within` in Tab order, with the anchor in its place: by pane, then as read.
QList<QWidget*> orderOf(QWidget* within, const QWidget* anchor, bool shownNow)
{
    const Read read = Reader(anchor, shownNow).readTop(within);
    QList<QWidget*> stops;
    stops.reserve(read.stops.size());
    for (const FocusPane pane : {FocusPane::navigation, FocusPane::content, FocusPane::caption}) {
        for (const Stop& stop : read.stops)
            if (stop.pane.value_or(FocusPane::content) == pane)
                stops.append(stop.widget);
    }
    return stops;
}

bool onPath(const QWidget* widget, const QWidget* anchor)
{
    return anchor && (widget == anchor || widget->isAncestorOf(anchor));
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
    QHash<const QObject*, FocusPane>& marked = markedPanes();
    if (!marked.contains(widget))
        QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { markedPanes().remove(gone); });
    marked.insert(widget, pane);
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
    return orderOf(block, nullptr, false);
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
    QList<QWidget*> stops = orderOf(scope, anchor, true);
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
