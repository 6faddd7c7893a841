#include "toolkit/content_effect.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QWidget>

namespace qb {

ContentEffect::ContentEffect(QObject* parent) : QGraphicsEffect(parent)
{
}

void ContentEffect::setScale(qreal sx, qreal sy, QPointF origin)
{
    if (sx == _sx && sy == _sy && origin == _origin)
        return;
    _sx = sx;
    _sy = sy;
    _origin = origin;
    updateBoundingRect();
    update();
}

void ContentEffect::setOpacity(qreal opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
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

void ContentEffect::sourceChanged(ChangeFlags flags)
{
    if (flags & (SourceAttached | SourceDetached))
        _carrier = nullptr;
}

QWidget* ContentEffect::carrier() const
{
    // Qt does not name the widget, and the effect need not be its child: the one widget that carries it.
    if (_carrier && _carrier->graphicsEffect() == this)
        return _carrier;
    _carrier = qobject_cast<QWidget*>(parent());
    if (_carrier && _carrier->graphicsEffect() == this)
        return _carrier;
    _carrier = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->graphicsEffect() == this)
            return _carrier = widget;
    return nullptr;
}

bool ContentEffect::drawsStraightThrough(QPainter* painter) const
{
    // The window's own repaint (and grab) hands the effect a painter of its own, which the widget's
    // painters do not inherit. QWidget::render (snapshots, another effect's offscreen copy) shares its
    // painter with them, already moved to the widget: the content drawn straight through would move by
    // the widget's position a second time. Only the window's painter is known to be of the first kind;
    // elsewhere the copy is drawn. Inside another effect painting straight through, Qt's painter for
    // this one cannot begin: only the widget's own painters can draw then.
    if (!painter->isActive())
        return true;
    const QWidget* widget = carrier();
    QBackingStore* store = widget ? widget->backingStore() : nullptr;
    return store && painter->device() == store->paintDevice();
}

void ContentEffect::draw(QPainter* painter)
{
    if (isIdentity() && drawsStraightThrough(painter)) {
        drawSource(painter);
        return;
    }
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
