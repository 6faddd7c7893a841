#include "toolkit/scroll/scrollbar_thumb.h"

#include "platform/window/grip_takers.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/scroll/scrollbar_look.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

ScrollbarThumb::ScrollbarThumb(ScrollView* view) : QWidget(view), _view(view)
{
    // At the window's trailing edge or beside a splitter, the bar is still dragged, not the grip.
    takePressesFromGrips(this);
    hide();
}

void ScrollbarThumb::follow()
{
    const ScrollMetrics m = _view->metrics();
    const bool vertical = m.axis() == Qt::Vertical;
    const bool scrollable = m.maxScrollExtent > m.minScrollExtent;
    const QRect area = _view->rect().adjusted(0, vertical ? _view->scrollbarInset() : 0, 0, 0);
    const int thickness = ScrollbarLook::thickness;
    const QRect bar = vertical ? QRect(area.right() - thickness + 1, area.top(), thickness, area.height())
                               : QRect(0, area.bottom() - thickness + 1, area.width(), thickness);
    if (geometry() != bar)
        setGeometry(bar);
    if (scrollable != isVisible())
        setVisible(scrollable);
    if (scrollable)
        update();
}

std::pair<double, double> ScrollbarThumb::thumb() const
{
    const ScrollMetrics m = _view->metrics();
    const double range = m.maxScrollExtent - m.minScrollExtent;
    const double fraction = range > 0 ? (m.pixels - m.minScrollExtent) / range : 0.0;
    const bool reversed = m.axisDirection == AxisDirection::up || m.axisDirection == AxisDirection::left;
    return ScrollbarLook::thumb(m.axis() == Qt::Vertical ? height() : width(), m.viewportDimension, range,
                                reversed ? 1.0 - std::clamp(fraction, 0.0, 1.0) : fraction);
}

double ScrollbarThumb::along(QPointF point) const
{
    return _view->axis() == Qt::Vertical ? point.y() : point.x();
}

void ScrollbarThumb::paintEvent(QPaintEvent*)
{
    const auto [start, length] = thumb();
    QPainter painter(this);
    ScrollbarLook::paint(painter, *this, _view->axis(), start, length, _grab.has_value());
}

void ScrollbarThumb::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, length] = thumb();
    const double at = along(event->position());
    if (at < start || at > start + length) {
        // A press beside the thumb centres it there.
        _grab = length / 2;
        mouseMoveEvent(event);
    } else {
        _grab = at - start;
    }
    update();
}

void ScrollbarThumb::mouseMoveEvent(QMouseEvent* event)
{
    if (!_grab)
        return;
    const ScrollMetrics m = _view->metrics();
    const double length = thumb().second;
    const double track = m.axis() == Qt::Vertical ? height() : width();
    if (track <= length)
        return;
    double fraction = ScrollbarLook::fractionAt(along(event->position()), *_grab, track, length);
    if (m.axisDirection == AxisDirection::up || m.axisDirection == AxisDirection::left)
        fraction = 1.0 - fraction;
    _view->jumpTo(m.minScrollExtent + fraction * (m.maxScrollExtent - m.minScrollExtent));
}

void ScrollbarThumb::mouseReleaseEvent(QMouseEvent*)
{
    _grab.reset();
    update();
}

} // namespace qb
