/*
 * Stacks the floating chrome over a scrolling body and places it by hand, without a layout. Scroll
 * notifications from below reach dissolveStep(), which turns the distance scrolled into an amount
 * for both the scope and the shadow. Resizes and layout requests lead to placeChildren(), while
 * covered() reads the resulting geometry on demand.
 */
#include "core/widgets/scroll/scroll_edge_overlay.h"

#include "core/widgets/scroll/chrome_ground.h"
#include "core/widgets/scroll/floating_top_controls.h"
#include "core/widgets/scroll/scroll_edge_dissolve.h"
#include "core/widgets/scroll/scroll_edge_shadow.h"
#include "core/widgets/window/window_drag_region.h"
#include "toolkit/scroll/scroll_notification_observer.h"

#include <QEvent>

namespace qb {

namespace {

// The content has scrolled this far under the top edge when the shading reaches full strength.
constexpr double kFullAt = 16.0;

} // namespace

ScrollEdgeOverlay::ScrollEdgeOverlay(Parts parts, QWidget* parent)
    : QWidget(parent), _body(parts.body), _searchHeader(parts.searchHeader), _dissolve(new ScrollEdgeDissolve(this))
{
    auto* observer = new ScrollNotificationObserver(this);
    connect(observer, &ScrollNotificationObserver::notified, this, &ScrollEdgeOverlay::dissolveStep);
    // Bottom to top: body, drag strip, shadow (unless a search header takes its place), controls, header,
    // overlays.
    if (parts.body)
        parts.body->setParent(this);
    _dragRegion = new WindowDragRegion(this);
    if (!parts.searchHeader)
        _shadow = new ScrollEdgeShadow(this);
    _controls = new FloatingTopControls(parts.backButton, parts.trailing, this);
    if (parts.searchHeader)
        parts.searchHeader->setParent(this);
    for (QWidget* overlay : parts.overlays) {
        overlay->setParent(this);
        _overlays.append(overlay);
    }
    placeChildren();
}

double ScrollEdgeOverlay::dissolve() const
{
    return _dissolve->dissolve();
}

QList<QRect> ScrollEdgeOverlay::covered() const
{
    QList<QRect> covered = _controls->covered();
    // An empty strip covers nothing, so it is left out.
    if (!_dragRegion->isHidden() && !_dragRegion->geometry().isEmpty())
        covered.append(_dragRegion->geometry());
    if (_searchHeader && !_searchHeader->isHidden()) {
        // Content scrolled under a pinned header fades into the band its ground hangs below it, the upper
        // half of it too deep to read.
        const int band = dissolve() > 0 ? ChromeGround::bandHeight / 2 : 0;
        covered.append(_searchHeader->geometry().adjusted(0, 0, 0, band));
    }
    for (const QPointer<QWidget>& overlay : _overlays) {
        if (!overlay || overlay->isHidden())
            continue;
        // Overlays are stretched over the whole area, so the rect of one with children would claim
        // the entire body. Its direct children are reported instead, and if all of them are hidden
        // it adds nothing.
        const QList<QWidget*> parts = overlay->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (parts.isEmpty())
            covered.append(overlay->geometry());
        // A part's geometry is relative to its overlay, hence the shift by the overlay's position.
        for (const QWidget* part : parts)
            if (!part->isHidden())
                covered.append(part->geometry().translated(overlay->pos()));
    }
    return covered;
}

void ScrollEdgeOverlay::dissolveStep(const ScrollNotification& n)
{
    // Lists nested inside the body's scroll view arrive with a greater depth, and sideways ones
    // say nothing about the top edge.
    if (n.depth != 0 || n.metrics.axis() != Qt::Vertical)
        return;
    // In a view that runs upwards the offset grows towards the top, so what lies beyond the top
    // edge is the extent after the viewport, not before it.
    const double extent =
        n.metrics.axisDirection == AxisDirection::up ? n.metrics.extentAfter() : n.metrics.extentBefore();
    // 4 px scrolled gives 0.25, and 16 px or more gives 1; a negative extent from overscroll is
    // held at 0.
    const double amount = std::clamp(extent / kFullAt, 0.0, 1.0);
    _dissolve->setDissolve(amount);
    if (_shadow)
        _shadow->setDissolve(amount);
}

bool ScrollEdgeOverlay::event(QEvent* event)
{
    // With no layout here, this event is how a child reports a changed size hint, and how the
    // shadow reports a changed top inset.
    if (event->type() == QEvent::LayoutRequest)
        placeChildren();
    return QWidget::event(event);
}

void ScrollEdgeOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void ScrollEdgeOverlay::placeChildren()
{
    if (_body)
        _body->setGeometry(rect());
    if (_shadow)
        _shadow->setGeometry(0, 0, width(), _shadow->bandHeight());
    // The controls are children of this overlay, so its own rect is already in their coordinates.
    _controls->place(rect());
    if (_searchHeader)
        _searchHeader->setGeometry(0, 0, width(), _searchHeader->sizeHint().height());
    // Entries turn null when an overlay is deleted elsewhere; the list itself is not pruned.
    for (QWidget* overlay : std::as_const(_overlays))
        if (overlay)
            overlay->setGeometry(rect());
}

} // namespace qb
