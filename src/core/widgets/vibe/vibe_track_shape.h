#pragma once

#include <QPainterPath>
#include <QRectF>
#include <vector>

class QSizeF;

namespace qb {

class VibeBody;

// The vibe scale's track for one frame: sample abscissas from 0 to the width and the half-thickness of
// the shape at each, symmetric about the centre line.
struct VibeOutline {
    std::vector<double> xs;
    std::vector<double> halves;

    // The closed shape, each side inset by `edge`.
    QPainterPath path(double cy, double edge = 0) const;
};

// The geometry of the track: an ink band whose thickness follows the body's level, rounded into caps at
// both ends, out of which the pill rises as a capsule joined by fillets.
struct VibeTrackShape {
    // The band's thickness at a level between 0 (no vibe: h − 8) and 1 (a vibe shown: 8).
    static double band(double level, double trackHeight);
    // Half the shape's thickness at x for a band `band` thick there; the ends are caps of radius
    // leftHalf and rightHalf.
    static double halfAt(double x, double band, const QRectF& pill, double width, double cy, double leftHalf,
                         double rightHalf);
    // Samples every 0.5 px in the outer sixths, where the caps curve, and every 2 px between; the last
    // sample is exactly the width.
    static VibeOutline outline(const QRectF& pill, double width, double cy, double trackHeight, const VibeBody& body);
    // The pill stretched to touch a track end it comes within 4 px of, the stretch fading out over the
    // pill's radius.
    static QRectF flush(const QRectF& pill, const QSizeF& size);
};

} // namespace qb
