#include "desktop_kit/kit_scroll_bar.h"

#include "platform/window/grip_takers.h"
#include "toolkit/scroll/scrollbar_look.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

KitScrollBar::KitScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    takePressesFromGrips(this);
}

QSize KitScrollBar::sizeHint() const
{
    // Not empty along the bar either: a scroll area shows no bar whose hint is empty.
    const int along = 4 * ScrollbarLook::thickness;
    return orientation() == Qt::Vertical ? QSize(ScrollbarLook::thickness, along)
                                         : QSize(along, ScrollbarLook::thickness);
}

double KitScrollBar::track() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

double KitScrollBar::along(QPointF point) const
{
    return orientation() == Qt::Vertical ? point.y() : point.x();
}

std::pair<double, double> KitScrollBar::thumb() const
{
    const double range = maximum() - minimum();
    return ScrollbarLook::thumb(track(), pageStep(), range, range > 0 ? (value() - minimum()) / range : 0.0);
}

void KitScrollBar::paintEvent(QPaintEvent*)
{
    if (maximum() <= minimum())
        return;
    const auto [start, length] = thumb();
    QPainter painter(this);
    ScrollbarLook::paint(painter, *this, orientation(), start, length, _grab.has_value());
}

void KitScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum())
        return;
    const auto [start, length] = thumb();
    const double at = along(event->position());
    _grab = at < start || at > start + length ? length / 2 : at - start;
    setSliderDown(true);
    mouseMoveEvent(event);
    update();
}

void KitScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    const double length = thumb().second;
    if (!_grab || track() <= length)
        return;
    const double fraction = ScrollbarLook::fractionAt(along(event->position()), *_grab, track(), length);
    setValue(minimum() + qRound(fraction * (maximum() - minimum())));
}

void KitScrollBar::mouseReleaseEvent(QMouseEvent*)
{
    _grab.reset();
    setSliderDown(false);
    update();
}

} // namespace qb
