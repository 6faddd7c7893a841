/*
 * Blends, composites and measures colours through QColor's floating-point channels, and prints
 * them as hex text. Luminance first undoes the sRGB curve, and the contrast ratio is built from
 * two luminances.
 */
#include "toolkit/color_math.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

double lerp(double a, double b, double t)
{
    // Extrapolation can leave the unit range: 0.8 to 1.0 at t = 2 gives 1.2, held at 1.
    return std::clamp(a + (b - a) * t, 0.0, 1.0);
}

double linearChannel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF(), t)), float(lerp(a.greenF(), b.greenF(), t)),
                            float(lerp(a.blueF(), b.blueF(), t)), float(lerp(a.alphaF(), b.alphaF(), t)));
}

QColor withAlpha(const QColor& color, double alpha)
{
    QColor out = color;
    out.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return out;
}

QColor alphaBlend(const QColor& foreground, const QColor& background)
{
    const double alpha = foreground.alphaF();
    // Leaving here also keeps outAlpha above 0 for the division below, even when both colours are
    // fully transparent.
    if (alpha == 0.0)
        return background;
    const double inverse = 1.0 - alpha;
    const double backAlpha = background.alphaF() * inverse;
    const double outAlpha = alpha + backAlpha;
    // Channels are not premultiplied, hence the division by the combined alpha.
    auto channel = [&](double f, double b) { return float((f * alpha + b * backAlpha) / outAlpha); };
    return QColor::fromRgbF(channel(foreground.redF(), background.redF()),
                            channel(foreground.greenF(), background.greenF()),
                            channel(foreground.blueF(), background.blueF()), float(outAlpha));
}

double relativeLuminance(const QColor& color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF()) +
           0.0722 * linearChannel(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter one goes on top, so argument order doesn't matter: black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString colorText(const QColor& color)
{
    return QStringLiteral("Color(0x%1)").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

} // namespace qb
