#include "toolkit/content_effect.h"

#include <QPainter>
#include <QWidget>

namespace qb {

ContentEffect::ContentEffect(QObject* parent) : QGraphicsEffect(parent)
{
    setEnabled(false);
}

void ContentEffect::setScale(qreal sx, qreal sy, QPointF origin)
{
    if (sx == _sx && sy == _sy && origin == _origin)
        return;
    _sx = sx;
    _sy = sy;
    _origin = origin;
    updateBoundingRect();
    follow();
}

void ContentEffect::setOpacity(qreal opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    follow();
}

void ContentEffect::follow()
{
    // At rest Qt paints the widget as if it had no effect: with no painter of the effect's own on the
    // window, a piece at rest inside another one never opens a second painter on one device.
    if (isEnabled() != !isIdentity())
        setEnabled(!isIdentity());
    else
        update();
}
namespace {

QTransform scaleAbout(QPointF origin, qreal sx, qreal sy)
{
    return QTransform::fromTranslate(origin.x(), origin.y()).scale(sx, sy).translate(-origin.x(), -origin.y());
}

} // namespace

QTransform ContentEffect::transform() const
{
    return scaleAbout(_origin, _sx, _sy);
}

QRectF ContentEffect::boundingRectFor(const QRectF& sourceRect) const
{
    // Qt asks with the widget's rect in its own coordinates and in its parent's: the origin goes with the
    // rect's corner.
    return scaleAbout(sourceRect.topLeft() + _origin, _sx, _sy).mapRect(sourceRect);
}

void ContentEffect::draw(QPainter* painter)
{
    if (_opacity <= 0 || _sx == 0 || _sy == 0)
        return;
    // The content rendered at device resolution (its offset in the widget's coordinates), then drawn
    // through the scale.
    QPoint offset;
    const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (content.isNull())
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * _opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF source(QPointF(offset), content.deviceIndependentSize());
    painter->drawPixmap(transform().mapRect(source), content, QRectF(QPointF(), content.size()));
    painter->restore();
}

} // namespace qb
