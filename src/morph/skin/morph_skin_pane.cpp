#include "morph/skin/morph_skin_pane.h"

namespace qb {

namespace {

// QRectF's own == is fuzzy; a piece that moved a hair has moved.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

bool MorphPiece::geometryEquals(const MorphPiece& other) const
{
    return id == other.id && sameRect(rect, other.rect) && radius == other.radius && autoTag == other.autoTag &&
           channel == other.channel;
}

} // namespace qb
