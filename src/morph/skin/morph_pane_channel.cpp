/*
 * Holds a live offset and scale, and applies both to a rectangle.
 */
#include "morph/skin/morph_pane_channel.h"

namespace qb {

MorphPieceChannel::MorphPieceChannel(QObject* parent) : QObject(parent)
{
}

void MorphPieceChannel::update(qreal scaleX, qreal scaleY, std::optional<QPointF> offset)
{
    const QPointF nextOffset = offset.value_or(_offset);
    // Exact comparison: QPointF's == is fuzzy, and a tiny move must still reach the skin.
    if (nextOffset.x() == _offset.x() && nextOffset.y() == _offset.y() && scaleX == _scaleX && scaleY == _scaleY)
        return;
    // All three are stored before the signal, so a listener reads the new values together.
    _offset = nextOffset;
    _scaleX = scaleX;
    _scaleY = scaleY;
    Q_EMIT changed();
}

// A 100 x 40 rect at the origin, with offset (10, 0) and scale 0.5 across, keeps its height and
// becomes 50 wide at x 35, about the centre (60, 20).
QRectF MorphPieceChannel::apply(const QRectF& rect) const
{
    if (isIdentity())
        return rect;
    const QPointF centre = rect.center() + _offset;
    const qreal width = rect.width() * _scaleX;
    const qreal height = rect.height() * _scaleY;
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

} // namespace qb
