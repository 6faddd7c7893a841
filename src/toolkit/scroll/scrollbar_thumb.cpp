#include "toolkit/scroll/scrollbar_thumb.h"

#include "toolkit/scroll/scroll_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

namespace {

constexpr int kThickness = 6;
constexpr double kMinThumb = 24.0;

} // namespace

ScrollbarThumb::ScrollbarThumb(ScrollView* view) : QWidget(view), _view(view)
{
    hide();
}

void ScrollbarThumb::follow()
{
    const ScrollMetrics m = _view->metrics();
    const bool vertical = m.axis() == Qt::Vertical;
    const bool scrollable = m.maxScrollExtent > m.minScrollExtent;
    const QRect area = _view->rect().adjusted(0, vertical ? _view->scrollbarInset() : 0, 0, 0);
    const QRect bar = vertical ? QRect(area.right() - kThickness + 1, area.top(), kThickness, area.height())
                               : QRect(0, area.bottom() - kThickness + 1, area.width(), kThickness);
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
    const double track = m.axis() == Qt::Vertical ? height() : width();
    const double length = std::clamp(track * m.viewportDimension / (m.viewportDimension + range), kMinThumb, track);
    const double fraction = range > 0 ? std::clamp((m.pixels - m.minScrollExtent) / range, 0.0, 1.0) : 0.0;
    const bool reversed = m.axisDirection == AxisDirection::up || m.axisDirection == AxisDirection::left;
    const double start = (reversed ? 1.0 - fraction : fraction) * (track - length);
    return {start, length};
}

double ScrollbarThumb::along(QPointF point) const
{
    return _view->axis() == Qt::Vertical ? point.y() : point.x();
}

void ScrollbarThumb::paintEvent(QPaintEvent*)
{
    const auto [start, length] = thumb();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = palette().color(QPalette::WindowText);
    color.setAlphaF(_grab ? 0.5f : 0.3f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QRectF r = _view->axis() == Qt::Vertical ? QRectF(1, start, kThickness - 2, length)
                                                   : QRectF(start, 1, length, kThickness - 2);
    painter.drawRoundedRect(r, (kThickness - 2) / 2.0, (kThickness - 2) / 2.0);
}

void ScrollbarThumb::mousePressEvent(QMouseEvent* event)
{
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
    const auto [start, length] = thumb();
    const double track = (m.axis() == Qt::Vertical ? height() : width()) - length;
    if (track <= 0)
        return;
    double fraction = std::clamp((along(event->position()) - *_grab) / track, 0.0, 1.0);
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
