/*
 * Finds the top edge where a pill's capsule rises from a band: joinAt takes the higher of band,
 * capsule and fillet at one x, with the fillet's radius from fitFillet.
 */
#include "core/widgets/vibe/vibe_silhouette.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace qb {

double VibeSilhouette::joinAt(const QRectF& rect, double x, double y, double c, double reach)
{
    if (c <= 0 || y <= rect.top())
        return y;
    const double e = std::max({rect.left() + c - x, x - (rect.right() - c), 0.0});
    // The fillet radius f is at most c, so its centre lies at most 2c out and the band is
    // undisturbed beyond.
    if (e >= 2 * c)
        return y;
    const double centreY = rect.top() + c;
    const double capsule = e >= c ? y : std::min(y, centreY - std::sqrt(c * c - e * e));
    const double f = fitFillet(y, centreY, c, reach);
    if (f <= 0)
        return capsule;
    const double v = y - f - centreY;
    const double q = (c + f) * (c + f) - v * v;
    if (q <= 0)
        return capsule;
    const double d = std::sqrt(q);
    const double tangent = c * d / (c + f);
    if (e < tangent || e > d)
        return capsule;
    const double fillet = y - f + std::sqrt(std::max(f * f - (e - d) * (e - d), 0.0));
    return std::min(capsule, fillet);
}

double VibeSilhouette::fitFillet(double y, double centreY, double c, double reach)
{
    const double a = y - centreY;
    if (c + a <= 0)
        return c;
    // With c 10, a 0 and reach 5 this gives (225 - 100) / 20 = 6.25; reach 10 gives 15, cut to 10.
    return std::clamp(((reach + c) * (reach + c) - c * c + a * a) / (2 * (c + a)), 0.0, c);
}

} // namespace qb
