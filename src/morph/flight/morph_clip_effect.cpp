/*
 * Draws the source widget's pixmap through paintClipped, inside the path last given to setPath; a
 * changed path schedules a repaint and an equal one does not.
 */
#include "morph/flight/morph_clip_effect.h"

#include "toolkit/paint_clipped.h"

#include <QPainter>

namespace qb {

MorphClipEffect::MorphClipEffect(QObject* parent) : QGraphicsEffect(parent)
{
}

void MorphClipEffect::setPath(const QPainterPath& path)
{
    if (path == _path)
        return;
    _path = path;
    update();
}

void MorphClipEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (content.isNull())
        return;
    // The offset puts the pixmap back where the source stood.
    paintClipped(*painter, _path, [&](QPainter& clipped) { clipped.drawPixmap(QPointF(offset), content); });
}

} // namespace qb
