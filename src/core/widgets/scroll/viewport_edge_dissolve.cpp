/*
 * Stretches a child over the whole widget and keeps two fade bands along its edges.
 */
#include "core/widgets/scroll/viewport_edge_dissolve.h"

#include "core/widgets/scroll/fade_band.h"

namespace qb {

ViewportEdgeDissolve::ViewportEdgeDissolve(QColor color, QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _top(new FadeBand(color, this)), _bottom(new FadeBand(color, this))
{
    child->setParent(this);
    // stackUnder works among siblings, so the child must be reparented first; the bands then paint
    // over it.
    child->stackUnder(_top);
    _top->set(1, Qt::TopEdge);
    _bottom->set(1, Qt::BottomEdge);
}

void ViewportEdgeDissolve::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    constexpr int band = 48;
    if (_child)
        _child->setGeometry(rect());
    _top->setGeometry(0, 0, width(), band);
    _bottom->setGeometry(0, height() - band, width(), band);
}

} // namespace qb
