/*
 * Lays a fade band over each end of the child and drives both from scroll notifications. A
 * notification turns the distances left before and after the viewport into amounts from 0 to 1,
 * which placeChildren applies together with the geometry. Resizes and direction changes run the
 * same placement with the stored amounts.
 */
#include "core/widgets/scroll/edge_faded_strip.h"

#include "core/widgets/scroll/fade_band.h"
#include "toolkit/scroll/scroll_notification_observer.h"

#include <QEvent>

namespace qb {

namespace {

constexpr int kFadeBand = 48;

} // namespace

EdgeFadedStrip::EdgeFadedStrip(QColor color, QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _startBand(new FadeBand(color, this)), _endBand(new FadeBand(color, this))
{
    child->setParent(this);
    // The start band was created first and is the lower of the two, so this puts the child beneath
    // both.
    child->stackUnder(_startBand);
    auto* observer = new ScrollNotificationObserver(this);
    connect(observer, &ScrollNotificationObserver::notified, this, &EdgeFadedStrip::fadeStep);
}

void EdgeFadedStrip::fadeStep(const ScrollNotification& n)
{
    if (n.depth != 0 || n.metrics.axis() != Qt::Horizontal)
        return;
    // With 12 px scrolled past, the start amount is 12 / 48 = 0.25; from 48 px on it stays at 1.
    _start = std::clamp(n.metrics.extentBefore() / kFadeBand, 0.0, 1.0);
    _end = std::clamp(n.metrics.extentAfter() / kFadeBand, 0.0, 1.0);
    placeChildren();
}

bool EdgeFadedStrip::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        placeChildren();
    return QWidget::event(event);
}

void EdgeFadedStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void EdgeFadedStrip::placeChildren()
{
    if (_child)
        _child->setGeometry(rect());
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    const QRect left(0, 0, kFadeBand, height());
    const QRect right(width() - kFadeBand, 0, kFadeBand, height());
    _startBand->setGeometry(ltr ? left : right);
    _endBand->setGeometry(ltr ? right : left);
    _startBand->set(_start, ltr ? Qt::LeftEdge : Qt::RightEdge);
    _endBand->set(_end, ltr ? Qt::RightEdge : Qt::LeftEdge);
}

} // namespace qb
