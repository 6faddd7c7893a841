/*
 * Fills its box with the surface colour behind the child and paints a fading band below that box
 * through an overflow layer. A new dissolve amount repaints just the layer, while a theme change
 * repaints both. Size hints come from the child, which is stretched over the whole ground on every
 * resize.
 */
#include "core/widgets/scroll/dissolve_ground.h"

#include "core/widgets/scroll/dissolve_colors.h"
#include "toolkit/filled_shape.h"
#include "toolkit/overflow_layer.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace qb {

DissolveGround::DissolveGround(QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) {
          update();
          _band->update();
      })
{
    // Every pixel in the surface colour: the page's ground beneath is not painted again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (child) {
        child->setParent(this);
        child->raise();
    }
    _band = new OverflowLayer(this, [this](QPainter& painter) {
        if (_dissolve <= 0)
            return;
        // The band begins at the ground's bottom edge. At a dissolve of 0.5 its alphas are 0.5,
        // 0.4, 0.225 and 0, at 0, 12, 24 and 48 px down.
        const QRectF band(0, height(), width(), bandHeight);
        QLinearGradient gradient(band.topLeft(), band.bottomLeft());
        gradient.setStops(dissolveStops(ThemeScope::of(this).colorScheme.surface, _dissolve, {0, 0.25, 0.5, 1}));
        fillBand(painter, band, gradient);
    });
    _band->setMargins(QMargins(0, 0, 0, bandHeight));
}

void DissolveGround::setDissolve(double dissolve)
{
    if (dissolve == _dissolve)
        return;
    _dissolve = dissolve;
    _band->update();
}

QSize DissolveGround::sizeHint() const
{
    return _child ? _child->sizeHint() : QSize();
}

QSize DissolveGround::minimumSizeHint() const
{
    return _child ? _child->minimumSizeHint() : QSize();
}

bool DissolveGround::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // The child's size hint changed: the parent lays the ground out again.
        updateGeometry();
        return true;
    }
    return QWidget::event(event);
}

void DissolveGround::paintEvent(QPaintEvent*)
{
    // The opaque paint attribute obliges this fill to cover the whole box, since Qt no longer
    // clears it first.
    QPainter(this).fillRect(rect(), ThemeScope::of(this).colorScheme.surface);
}

void DissolveGround::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_child)
        _child->setGeometry(rect());
}

} // namespace qb
