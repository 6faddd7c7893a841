/*
 * Paints a gradient that is strongest at one chosen edge and clear at the opposite one. The band
 * starts hidden, and set shows it only while the amount is above 0.
 */
#include "core/widgets/scroll/fade_band.h"

#include "core/widgets/scroll/dissolve_colors.h"
#include "toolkit/filled_shape.h"

#include <QLinearGradient>
#include <QPainter>

namespace qb {

FadeBand::FadeBand(QColor color, QWidget* parent) : QWidget(parent), _color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FadeBand::set(double amount, Qt::Edge edge)
{
    if (amount == _amount && edge == _edge)
        return;
    _amount = amount;
    _edge = edge;
    setVisible(amount > 0);
    update();
}

void FadeBand::paintEvent(QPaintEvent*)
{
    const QRectF r = rect();
    QPointF from;
    QPointF to;
    // The gradient runs inwards from the chosen edge, so the first and strongest stop lies on it.
    switch (_edge) {
    case Qt::LeftEdge:
        from = r.topLeft(), to = r.topRight();
        break;
    case Qt::RightEdge:
        from = r.topRight(), to = r.topLeft();
        break;
    case Qt::TopEdge:
        from = r.topLeft(), to = r.bottomLeft();
        break;
    case Qt::BottomEdge:
        from = r.bottomLeft(), to = r.topLeft();
        break;
    }
    QLinearGradient gradient(from, to);
    // At 0.5 the alphas are 0.5, 0.4, 0.225 and 0, each a third further in.
    gradient.setStops(dissolveStops(_color, _amount, {0, 1 / 3.0, 2 / 3.0, 1}));
    QPainter painter(this);
    fillBand(painter, r, gradient);
}

} // namespace qb
