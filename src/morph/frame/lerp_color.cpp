#include "morph/frame/lerp_color.h"

#include <algorithm>

namespace qb {

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    const QColor from = a.toRgb();
    const QColor to = b.toRgb();
    // a·(1 − t) + b·t gives each end exactly at t = 0 and t = 1.
    const auto channel = [t](float x, float y) { return float(std::clamp(x * (1 - t) + y * t, 0.0, 1.0)); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace qb
