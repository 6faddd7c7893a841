#pragma once

#include <QColor>
#include <QString>

namespace qb {

// Colour arithmetic in the sRGB space, on unit-range channels.

// Channel by channel, alpha included; t outside 0..1 extrapolates and clamps.
QColor lerpColor(const QColor& a, const QColor& b, double t);
// The same colour with its alpha replaced.
QColor withAlpha(const QColor& color, double alpha);
// `foreground` composited source-over onto `background`.
QColor alphaBlend(const QColor& foreground, const QColor& background);
// Relative luminance as WCAG 2.0 defines it (alpha ignored).
double relativeLuminance(const QColor& color);
// WCAG contrast ratio, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
// "Color(0xaarrggbb)", the text form values print their colours with.
QString colorText(const QColor& color);
// The colour as one number at full precision, for hashing values that hold colours.
inline quint64 colorKey(const QColor& color)
{
    return color.rgba64();
}

} // namespace qb
