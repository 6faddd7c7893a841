#pragma once

class QRectF;

namespace qb {

// The vibe scale's outline where the pill rises out of the ink line: the top edge of a horizontal band
// joined to a capsule by a concave fillet (screen coordinates, y grows downwards).
struct VibeSilhouette {
    // The top edge at x of the union of the band whose top is at y and the capsule `rect` of end radius
    // c, with a fillet whose centre lies `reach` + c from the nearer end circle's centre.
    static double joinAt(const QRectF& rect, double x, double y, double c, double reach);
    // The radius of the circle that rests on the band's top line y, touches the end circle of radius c
    // centred at `centreY` from outside and has its centre `reach` + c away from it; at most c.
    static double fitFillet(double y, double centreY, double c, double reach);
};

} // namespace qb
