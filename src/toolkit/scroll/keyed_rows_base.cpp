#include "toolkit/scroll/keyed_rows_base.h"

#include "toolkit/focus_traversal.h"
#include "toolkit/scroll/scroll_reveal.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QEvent>
#include <QScopeGuard>
#include <QSet>
#include <cmath>
#include <limits>
#include <utility>

namespace qb {

namespace {

// Built rows are dropped only this far past the viewport, so a row at the edge of the built band does not
// come and go with every small move.
constexpr double kKeepFactor = 1.5;
// Rows Tab looks through for one that takes focus before it leaves the question to Qt.
constexpr int kTabSearchRows = 32;
// A jump to a row far from what is built measures the rows around it; a few more jumps settle it.
constexpr int kRevealPasses = 4;
// Starts the keys of section headers; no item key begins with a Unicode noncharacter.
constexpr QChar kHeaderMark(0xFDD0);

KeyedRowsBase::FocusHandOff (*noteFocus)(QWidget* page) = nullptr;

KeyedRowsBase::FocusHandOff noteFocusIn(QWidget* page)
{
    if (noteFocus)
        return noteFocus(page);
    return [](QWidget* to) {
        if (to)
            to->setFocus(Qt::OtherFocusReason);
    };
}

} // namespace

KeyedRowsBase::KeyedRowsBase(double estimatedRowHeight, QWidget* parent)
    : QWidget(parent), _estimate(estimatedRowHeight), _guess(estimatedRowHeight)
{
}

KeyedRowsBase::~KeyedRowsBase() = default;

void KeyedRowsBase::setFocusNoting(FocusHandOff (*noteFocusIn)(QWidget* page))
{
    noteFocus = noteFocusIn;
}

QWidget* KeyedRowsBase::widgetFor(const QString& key) const
{
    const qsizetype index = slotOf(key);
    return index < 0 ? nullptr : _rows[index].widget.data();
}

QString KeyedRowsBase::keyHolding(const QWidget* widget) const
{
    const qsizetype index = slotHolding(widget);
    return index < 0 ? QString() : _rows[index].key;
}

QString KeyedRowsBase::headerKey(const QString& section, int run)
{
    return kHeaderMark + section + QLatin1Char('\n') + QString::number(run);
}

bool KeyedRowsBase::isHeaderKey(const QString& key)
{
    return key.startsWith(kHeaderMark);
}

qsizetype KeyedRowsBase::slotOf(const QString& key) const
{
    if (_slotsDirty) {
        _slots.clear();
        _slots.reserve(_rows.size());
        // Backwards, so the first of two rows with one key is the one found.
        for (qsizetype i = _rows.size() - 1; i >= 0; --i)
            if (!_rows[i].departing)
                _slots.insert(_rows[i].key, i);
        _slotsDirty = false;
    }
    return _slots.value(key, -1);
}

qsizetype KeyedRowsBase::slotHolding(const QWidget* widget) const
{
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    const auto key = _keyOfWidget.constFind(widget);
    if (!widget || key == _keyOfWidget.cend())
        return -1;
    const qsizetype index = slotOf(*key);
    return index >= 0 && _rows[index].widget == widget ? index : -1;
}

bool KeyedRowsBase::sameOrder(const QList<QString>& keys) const
{
    if (keys.size() != _rows.size())
        return false;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (_rows[i].departing || _rows[i].key != keys[i])
            return false;
    return true;
}

void KeyedRowsBase::applyKeys(const QList<QString>& keys)
{
    if (sameOrder(keys)) {
        // Nothing comes or goes: only the built rows hear of their items.
        for (qsizetype i = 0; i < _rows.size(); ++i) {
            if (QWidget* widget = _rows[i].widget) {
                refreshRow(widget, _rows[i].key);
                _remeasure = true;
            }
        }
        relayout();
        return;
    }
    const QSet<QString> incoming(keys.begin(), keys.end());
    // Noted before anything moves: where the focused row stood is where its focus goes on from.
    QWidget* const focusedRow = [this] {
        const qsizetype focused = slotHolding(QApplication::focusWidget());
        return focused < 0 ? nullptr : _rows[focused].widget.data();
    }();
    const FocusHandOff handOff = focusedRow ? noteFocusIn(window()) : FocusHandOff();
    QHash<QString, qsizetype> survivors;
    // Rows that leave stay where they were, after the survivor above them, until their departure ends.
    QHash<QString, QList<Slot>> departingAfter;
    QList<Slot> departingFirst;
    QList<QWidget*> starting;
    QString lastSurvivor;
    for (qsizetype i = 0; i < _rows.size(); ++i) {
        Slot& row = _rows[i];
        if (!row.departing && incoming.contains(row.key) && !survivors.contains(row.key)) {
            survivors.insert(row.key, i);
            lastSurvivor = row.key;
            continue;
        }
        if (!row.departing) {
            if (!row.widget)
                continue;
            row.departing = true;
            starting.append(row.widget);
        }
        (lastSurvivor.isNull() ? departingFirst : departingAfter[lastSurvivor]).append(row);
    }

    QList<Slot> next;
    next.reserve(keys.size() + departingFirst.size() + departingAfter.size());
    next.append(departingFirst);
    for (const QString& key : keys) {
        const auto found = survivors.constFind(key);
        if (found == survivors.cend()) {
            next.append(Slot{key, 0, nullptr, false});
            continue;
        }
        next.append(_rows[*found]);
        survivors.erase(found);
        if (QWidget* widget = next.last().widget) {
            refreshRow(widget, key);
            _remeasure = true;
        }
        if (const auto after = departingAfter.constFind(key); after != departingAfter.cend())
            next.append(*after);
    }
    _rows = std::move(next);
    _slotsDirty = true;
    _topsDirty = true;
    _measuredSum = 0;
    _measuredCount = 0;
    for (const Slot& row : std::as_const(_rows)) {
        if (row.measured) {
            _measuredSum += row.height;
            ++_measuredCount;
        }
    }
    if (focusedRow && starting.contains(focusedRow)) {
        for (qsizetype i = 0; i < _rows.size(); ++i)
            if (_rows[i].widget == focusedRow)
                handFocusFrom(i, handOff);
    }

    for (QWidget* widget : std::as_const(starting)) {
        if (!_departure) {
            departed(widget);
            continue;
        }
        _departure(widget, [self = QPointer<KeyedRowsBase>(this), row = QPointer<QWidget>(widget)] {
            if (self && row)
                self->departed(row);
        });
    }
    relayout();
}

void KeyedRowsBase::departed(QWidget* widget)
{
    for (qsizetype i = 0; i < _rows.size(); ++i) {
        if (_rows[i].widget == widget && _rows[i].departing) {
            setMeasured(_rows[i], std::nullopt);
            _rows.removeAt(i);
            _slotsDirty = true;
            drop(widget);
            _topsDirty = true;
            relayout();
            return;
        }
    }
}

QWidget* KeyedRowsBase::build(qsizetype index)
{
    Slot& row = _rows[index];
    if (!row.widget) {
        QWidget* widget = takePooled(row.key);
        if (!widget) {
            widget = buildRow(row.key);
            widget->setParent(this);
        }
        row.widget = widget;
        _keyOfWidget.insert(widget, row.key);
        ++_live;
    }
    return row.widget;
}

QWidget* KeyedRowsBase::takePooled(const QString& key)
{
    if (_pool.isEmpty())
        return nullptr;
    QWidget* widget = _pool.takeLast();
    if (reuseRow(widget, key))
        return widget;
    // The row could not show this item: it goes, and the others wait for keys they can show.
    widget->hide();
    widget->deleteLater();
    return nullptr;
}

void KeyedRowsBase::drop(QWidget* widget, bool poolable)
{
    --_live;
    _keyOfWidget.remove(widget);
    if (widget == _focusLeaving) {
        _focusLeaving = nullptr;
        // Hidden while it held the focus, the row would pass it to the next control in the window's chain
        // (often the page's first): it lets it go instead, and the focus goes on once the page has shown
        // what takes the row's place.
        if (QWidget* focus = QApplication::focusWidget(); focus && (focus == widget || widget->isAncestorOf(focus))) {
            focus->clearFocus();
            QMetaObject::invokeMethod(
                this,
                [handOff = std::exchange(_focusHandOff, {})] {
                    if (!QApplication::focusWidget())
                        handOff(nullptr);
                },
                Qt::QueuedConnection);
        }
        _focusHandOff = {};
    }
    // One band's worth waits: more would only hold memory a jump back does not need. A pooled row is
    // hidden once the layout pass ends (hidePooled), so a row taken again within the pass is never hidden
    // and shown again.
    if (poolable && poolsRows() && _pool.size() < std::max(_live, 1)) {
        _pool.append(widget);
        return;
    }
    widget->hide();
    widget->deleteLater();
}

void KeyedRowsBase::dropBeyond(double keepStart, double keepEnd)
{
    // Focus stays where it is however far the list scrolls away from it.
    const qsizetype focused = slotHolding(QApplication::focusWidget());
    for (const qsizetype i : builtSlots()) {
        Slot& row = _rows[i];
        if (row.departing || i == focused || row.widget == _held)
            continue;
        if (_tops[i + 1] < keepStart || _tops[i] > keepEnd) {
            drop(row.widget, !isHeaderKey(row.key));
            row.widget = nullptr;
        }
    }
}

void KeyedRowsBase::relayout()
{
    if (ScrollView* view = layingView()) {
        view->contentChanged();
        return;
    }
    // Outside a scroll view everything is shown.
    layoutContent(0, std::numeric_limits<double>::infinity(), width(), false);
    updateGeometry();
}

bool KeyedRowsBase::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // A row's size hint changed.
        _remeasure = true;
        relayout();
        return true;
    }
    return QWidget::event(event);
}

bool KeyedRowsBase::eventFilter(QObject* watched, QEvent* event)
{
    // The window paints everything it holds while it handles its update request: the rows about the view
    // follow once it has.
    if (watched == _paintWatched && event->type() == QEvent::UpdateRequest) {
        _paintWatched->removeEventFilter(this);
        _paintWatched = nullptr;
        _viewFirst = false;
        QMetaObject::invokeMethod(this, &KeyedRowsBase::relayout, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

bool KeyedRowsBase::opensAtEnd() const
{
    const ScrollView* view = layingView();
    return view && (view->axisDirection() == AxisDirection::up || view->axisDirection() == AxisDirection::left);
}

QList<QWidget*> KeyedRowsBase::stopsPast(qsizetype from, bool next)
{
    // Rows stand in key order from the content's top, whichever end the view shows first.
    const qsizetype step = next ? 1 : -1;
    int searched = 0;
    for (qsizetype index = from + step; index >= 0 && index < _rows.size(); index += step) {
        if (_rows[index].departing)
            continue;
        if (++searched > kTabSearchRows)
            return {};
        QList<QWidget*> stops = FocusTraversal::stopsOf(buildForFocus(index));
        if (!stops.isEmpty())
            return stops;
    }
    return {};
}

void KeyedRowsBase::readyRowPast(const QWidget* focus, bool next)
{
    const qsizetype at = slotHolding(focus);
    if (at < 0)
        return;
    // A row built on the way is kept only until the order has been read; the focus keeps the one it enters.
    const auto release = qScopeGuard([this] { _held = nullptr; });
    stopsPast(at, next);
}

QWidget* KeyedRowsBase::readyEdgeRow(bool first)
{
    const auto release = qScopeGuard([this] { _held = nullptr; });
    const QList<QWidget*> stops = stopsPast(first ? -1 : _rows.size(), first);
    const qsizetype index = stops.isEmpty() ? -1 : slotHolding(stops.first());
    if (index < 0)
        return nullptr;
    // A row far from what is built stands at a guess: the view jumps to it, measuring on the way. The first
    // row goes to the top, the last to the bottom (a reversed view's leading edge).
    ScrollView* view = layingView();
    if (view && !QRectF(view->rect()).contains(rectOf(index, *view)))
        scrollToKey(_rows[index].key, first != opensAtEnd() ? 0 : 1);
    return _rows[index].widget;
}

bool KeyedRowsBase::focusEdgeRow(bool first)
{
    QWidget* row = readyEdgeRow(first);
    const QList<QWidget*> stops = row ? FocusTraversal::stopsOf(row) : QList<QWidget*>();
    if (stops.isEmpty())
        return false;
    stops.first()->setFocus(Qt::TabFocusReason);
    return true;
}

void KeyedRowsBase::handFocusFrom(qsizetype index, const FocusHandOff& handOff)
{
    const auto release = qScopeGuard([this] { _held = nullptr; });
    for (const bool next : {true, false}) {
        if (const QList<QWidget*> stops = stopsPast(index, next); !stops.isEmpty()) {
            handOff(stops.first());
            return;
        }
    }
    // No row stays: the focus goes on once this one has gone, when the page shows what stands in its place.
    _focusLeaving = _rows[index].widget;
    _focusHandOff = handOff;
}

QWidget* KeyedRowsBase::buildForFocus(qsizetype index)
{
    QWidget* widget = build(index);
    _held = widget;
    _remeasure = true;
    relayout();
    return widget;
}

bool KeyedRowsBase::scrollToKey(const QString& key, double alignment, std::chrono::milliseconds duration)
{
    const qsizetype index = slotOf(key);
    if (index < 0)
        return false;
    ScrollView* view = ScrollView::nearest(parentWidget(), Qt::Vertical);
    if (!view)
        return true;
    if (_rows[index].widget && duration.count() > 0) {
        view->animateTo(ScrollReveal::aligned(*view, rectOf(index, *view), alignment), duration, ScrollReveal::curve());
        return true;
    }
    for (int pass = 0; pass < kRevealPasses; ++pass) {
        const double target = ScrollReveal::aligned(*view, rectOf(index, *view), alignment);
        if (std::abs(target - view->pixels()) < 0.5)
            break;
        view->jumpTo(target);
    }
    return true;
}

QRectF KeyedRowsBase::rectOf(qsizetype index, const ScrollView& view)
{
    updateTops();
    const QPoint origin = mapTo(&view, QPoint());
    return QRectF(origin.x(), origin.y() + _tops[index], width(), heightOf(_rows[index]));
}

void KeyedRowsBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!layingView())
        relayout();
}

ScrollView* KeyedRowsBase::layingView() const
{
    if (auto* view = qobject_cast<ScrollView*>(parentWidget()))
        return view;
    // Content that lays itself out for its view hands the view's offset on to the lists in it.
    QWidget* content = parentWidget();
    if (!content || !dynamic_cast<ScrollContent*>(content))
        return nullptr;
    return qobject_cast<ScrollView*>(content->parentWidget());
}

double KeyedRowsBase::measure(QWidget* widget) const
{
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(_width) : widget->sizeHint().height();
    return std::max(height, 0);
}

QList<qsizetype> KeyedRowsBase::builtSlots() const
{
    // A long list holds few widgets: the walk goes over them, not over every row.
    QList<qsizetype> built;
    built.reserve(_keyOfWidget.size());
    for (auto it = _keyOfWidget.cbegin(); it != _keyOfWidget.cend(); ++it) {
        qsizetype index = slotOf(it.value());
        if (index < 0 || _rows[index].widget != it.key()) {
            // A departing row shares its key with none or with a newer row.
            index = -1;
            for (qsizetype i = 0; i < _rows.size() && index < 0; ++i)
                if (_rows[i].widget == it.key())
                    index = i;
        }
        if (index >= 0)
            built.append(index);
    }
    return built;
}

void KeyedRowsBase::updateTops()
{
    if (!_topsDirty)
        return;
    _tops.resize(_rows.size() + 1);
    _guessedBefore.resize(_rows.size() + 1);
    double top = 0;
    int guessed = 0;
    for (qsizetype i = 0; i < _rows.size(); ++i) {
        _tops[i] = top;
        _guessedBefore[i] = guessed;
        const Slot& row = _rows[i];
        if (row.measured) {
            top += row.height;
        } else {
            top += _guess;
            ++guessed;
        }
    }
    _tops[_rows.size()] = top;
    _guessedBefore[_rows.size()] = guessed;
    _topsDirty = false;
}

void KeyedRowsBase::setMeasured(Slot& row, std::optional<double> height)
{
    if (row.measured) {
        _measuredSum -= row.height;
        --_measuredCount;
    }
    row.measured = height.has_value();
    row.height = height.value_or(0);
    if (row.measured) {
        _measuredSum += row.height;
        ++_measuredCount;
    }
}

int KeyedRowsBase::rowAt(double y) const
{
    const auto it = std::upper_bound(_tops.cbegin(), _tops.cend() - 1, y);
    return std::clamp(int(it - _tops.cbegin()) - 1, 0, int(_rows.size()) - 1);
}

QSize KeyedRowsBase::sizeHint() const
{
    const_cast<KeyedRowsBase*>(this)->updateTops();
    return QSize(std::max(_width, 0), int(std::ceil(_tops.last())));
}

void KeyedRowsBase::hidePooled()
{
    for (QWidget* widget : std::as_const(_pool))
        if (!widget->isHidden())
            widget->hide();
}

ScrollContentLayout KeyedRowsBase::layoutContent(double pixels, double viewportExtent, int crossExtent, bool reversed)
{
    const auto pooledOutOfSight = qScopeGuard([this] { hidePooled(); });
    const bool newWidth = crossExtent != _width;
    if (newWidth) {
        _width = crossExtent;
        _remeasure = true;
    }
    updateTops();
    const double total = _tops.last();
    double visibleEnd = reversed ? total - pixels : pixels + viewportExtent;
    double visibleStart =
        std::isfinite(viewportExtent) ? visibleEnd - viewportExtent : -std::numeric_limits<double>::infinity();
    // A row that changes height on the far side of what is shown (above it, or below it when the list is
    // anchored at its end) would move what is shown: the offset follows by as much.
    double correction = 0;
    // A row measured anew, or with none counted as the guess again.
    auto resize = [&](qsizetype i, std::optional<double> height) {
        Slot& row = _rows[i];
        const double delta = height.value_or(_guess) - heightOf(row);
        if (delta != 0) {
            const bool farSide = reversed ? _tops[i] >= visibleEnd : _tops[i] < visibleStart;
            if (farSide && std::isfinite(viewportExtent))
                correction += delta;
        }
        if (delta != 0 || row.measured != height.has_value())
            _topsDirty = true;
        setMeasured(row, height);
    };
    if (_remeasure) {
        _remeasure = false;
        if (newWidth) {
            for (qsizetype i = 0; i < _rows.size(); ++i) {
                if (!_rows[i].widget)
                    // Measured at a width no longer in force (a page's first, narrow layout wraps text
                    // tall): the guess stands in until the row is built again.
                    resize(i, std::nullopt);
            }
        }
        for (const qsizetype i : builtSlots())
            resize(i, measure(_rows[i].widget));
    }

    // Laid out before it is placed, the list may still be a window of its own.
    if (_viewFirst && _paintWatched != window()) {
        if (_paintWatched)
            _paintWatched->removeEventFilter(this);
        _paintWatched = window();
        _paintWatched->installEventFilter(this);
    }
    // Rows that left the band go first, so the ones about to come take their widgets.
    if (!_rows.isEmpty()) {
        updateTops();
        dropBeyond(visibleStart - kKeepFactor * viewportExtent, visibleEnd + kKeepFactor * viewportExtent);
    }
    const double ahead = _viewFirst ? 0 : viewportExtent;
    // Rows measured again at a new width (first laid out narrow and tall, say) have moved every row below
    // them: what is near the viewport is found by their new heights. Rows built shorter than their estimate
    // leave room for more, so this goes on until nothing near it is left to build. Showing the view first,
    // nothing is built before the list stands in a shown window: a layout at an unplaced widget's size
    // would build rows the page never shows.
    for (bool built = !_rows.isEmpty() && (!_viewFirst || window()->isVisible()); built;) {
        built = false;
        updateTops();
        if (reversed) {
            // A reversed list keeps its end in place while the rows above it change height.
            const double end = _tops.last() - pixels;
            visibleStart += end - visibleEnd;
            visibleEnd = end;
        }
        const int first = rowAt(visibleStart - ahead);
        const int last = rowAt(visibleEnd + ahead);
        for (int i = first; i <= last; ++i) {
            if (!_rows[i].widget) {
                resize(i, measure(build(i)));
                built = true;
            }
        }
    }
    // Rows not built yet count as the mean of the measured ones, so the extent follows what the list has
    // seen; those on the far side of what is shown move it by as much as they change.
    if (const double guess = meanHeight(); guess != _guess) {
        updateTops();
        if (std::isfinite(viewportExtent)) {
            const auto edge = std::lower_bound(_tops.cbegin(), _tops.cend() - 1, reversed ? visibleEnd : visibleStart);
            const int before = _guessedBefore[edge - _tops.cbegin()];
            correction += (reversed ? _guessedBefore.last() - before : before) * (guess - _guess);
        }
        _guess = guess;
        _topsDirty = true;
    }
    updateTops();
    if (correction != 0)
        return {0, _tops.last(), correction};

    dropBeyond(visibleStart - kKeepFactor * viewportExtent, visibleEnd + kKeepFactor * viewportExtent);
    for (const qsizetype i : builtSlots()) {
        Slot& row = _rows[i];
        const double top = _tops[i];
        const double bottom = _tops[i + 1];
        const int y = int(std::lround(top));
        const QRect place(0, y, _width, int(std::lround(bottom)) - y);
        if (row.widget->geometry() != place)
            row.widget->setGeometry(place);
        if (row.widget->isHidden())
            row.widget->show();
    }
    return {0, _tops.last(), 0};
}

} // namespace qb
