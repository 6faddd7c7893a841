/*
 * Turns the pill's rectangle and the body's levels into the outline that the track clips to and
 * strokes. outline walks across the width, asks band for the thickness at each x and lets halfAt
 * add the end caps and the pill's joint; path then mirrors the samples about the centre line.
 * flush works apart from this, adjusting the pill's rectangle near the track's ends.
 */
#include "core/widgets/vibe/vibe_track_shape.h"

#include "core/utils/smooth_step.h"
#include "core/widgets/vibe/vibe_body.h"
#include "core/widgets/vibe/vibe_silhouette.h"

#include <QPolygonF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace qb {

QPainterPath VibeOutline::path(double cy, double edge) const
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(xs.size() * 2));
    // The top edge runs left to right and the bottom edge back again, so the polygon does not
    // cross itself. An inset larger than the half-thickness collapses to the centre line.
    for (size_t i = 0; i < xs.size(); ++i)
        polygon.append(QPointF(xs[i], cy - std::max(halves[i] - edge, 0.0)));
    for (size_t i = xs.size(); i-- > 0;)
        polygon.append(QPointF(xs[i], cy + std::max(halves[i] - edge, 0.0)));
    QPainterPath shape;
    shape.addPolygon(polygon);
    shape.closeSubpath();
    return shape;
}

double VibeTrackShape::band(double level, double trackHeight)
{
    // For a track 48 high, level 0 gives 40, level 0.5 gives 24 and level 1 gives 8. The track
    // must be at least 4 high, or the clamp's bounds are reversed.
    return std::clamp(trackHeight - 8 - (trackHeight - 16) * level, 4.0, trackHeight);
}

double VibeTrackShape::halfAt(double x, double band, const QRectF& pill, double width, double cy, double leftHalf,
                              double rightHalf)
{
    const double d = std::min(x, width - x);
    const double e = x >= width / 2 ? rightHalf : leftHalf;
    // How far x is into the cap, from 0 at its inner edge to 1 at the tip. With e 20 and d 8 it is
    // 0.6, which leaves 0.8 of the half-thickness. A zero e takes the first branch and avoids the
    // division.
    const double l = d >= e ? 0.0 : (e - d) / e;
    const double top = cy - band / 2 * std::sqrt(1 - l * l);
    // This reach puts the fillet's centre no further out than the cap's inner edge, so the fillet
    // ends before the cap starts to curve.
    const double reach = x >= pill.center().x() ? width - pill.right() - rightHalf : pill.left() - leftHalf;
    const double radius = std::min(pill.width(), pill.height()) / 2;
    return std::max(cy - VibeSilhouette::joinAt(pill, x, top, radius, reach), 0.0);
}

VibeOutline VibeTrackShape::outline(const QRectF& pill, double width, double cy, double trackHeight,
                                    const VibeBody& body)
{
    // The width must be positive here, since the body is sampled by fraction of it.
    const auto bandAt = [&](double x) { return band(body.at(x / width), trackHeight); };
    const double leftHalf = bandAt(0) / 2;
    const double rightHalf = bandAt(width) / 2;
    const double sixth = width / 6;
    VibeOutline outline;
    outline.xs.reserve(size_t(std::max(width, 0.0)) + 8);
    outline.halves.reserve(outline.xs.capacity());
    double x = 0;
    while (true) {
        outline.xs.push_back(x);
        outline.halves.push_back(halfAt(x, bandAt(x), pill, width, cy, leftHalf, rightHalf));
        if (x >= width)
            break;
        x = std::min(x + (x < sixth || x > width - sixth ? 0.5 : 2.0), width);
    }
    return outline;
}

QRectF VibeTrackShape::flush(const QRectF& pill, const QSizeF& size)
{
    const double r = std::min(pill.width(), pill.height()) / 2;
    if (r <= 0)
        return pill;
    // The stretch is capped by the free space, so a pill 3 px from the end grows by no more than 3
    // and stays on the track.
    const double left = std::min(4 * (1 - smoothStep((pill.left() - 4) / r)), pill.left());
    const double gap = size.width() - pill.right();
    const double right = std::min(4 * (1 - smoothStep((gap - 4) / r)), gap);
    if (left == 0 && right == 0)
        return pill;
    return QRectF(QPointF(pill.left() - left, pill.top()), QPointF(pill.right() + right, pill.bottom()));
}

} // namespace qb
