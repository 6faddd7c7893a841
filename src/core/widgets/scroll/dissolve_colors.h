#pragma once

#include <QColor>
#include <QGradientStops>
#include <array>

namespace qb {

// The four alpha steps every edge fade mixes its base colour through: the alpha is set (not multiplied) to
// amount × 1, × 0.8, × 0.45 and 0.
inline std::array<QColor, 4> dissolveColors(QColor color, double amount)
{
    std::array<QColor, 4> out;
    const double alphas[4] = {1.0, 0.8, 0.45, 0.0};
    for (int i = 0; i < 4; ++i) {
        out[i] = color;
        out[i].setAlphaF(float(amount * alphas[i]));
    }
    return out;
}

// Those colours at four positions along a gradient.
inline QGradientStops dissolveStops(QColor color, double amount, std::array<double, 4> at)
{
    const auto colors = dissolveColors(color, amount);
    QGradientStops stops;
    for (int i = 0; i < 4; ++i)
        stops.append({at[i], colors[i]});
    return stops;
}

} // namespace qb
