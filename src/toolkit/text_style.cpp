#include "toolkit/text_style.h"

#include "toolkit/color_math.h"
#include "toolkit/font_faces.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double defaultFontSize = 14.0;

// A value one side lacks is taken from the other side.
std::optional<double> lerpOptional(const std::optional<double>& a, const std::optional<double>& b, double t)
{
    if (!a && !b)
        return std::nullopt;
    const double from = a ? *a : *b;
    const double to = b ? *b : *a;
    return from + (to - from) * t;
}

// Point sizes are what QFont keeps as a real number; converting through the screen's logical DPI gives
// the exact logical pixel size back when Qt renders.
double pointsForPixels(double pixels)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return pixels * 72.0 / dpi;
}

} // namespace

QFont TextStyle::font(double textScale) const
{
    QFont out = FontFaces::font(fontFamily, weightOrNormal());
    out.setPointSizeF(pointsForPixels(fontSize.value_or(defaultFontSize) * textScale));
    if (letterSpacing)
        out.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing * textScale);
    out.setHintingPreference(QFont::PreferNoHinting);
    return out;
}

TextLineMetrics TextStyle::lineMetrics(double textScale) const
{
    const QFontMetricsF metrics(font(textScale));
    const double glyphs = metrics.ascent() + metrics.descent();
    const double lineHeight = height ? *height * fontSize.value_or(defaultFontSize) * textScale : glyphs;
    return {lineHeight, (lineHeight - glyphs) / 2.0 + metrics.ascent()};
}

TextStyle TextStyle::lerp(const TextStyle& a, const TextStyle& b, double t)
{
    TextStyle out = t < 0.5 ? a : b;
    if (a.color || b.color)
        out.color = lerpColor(a.color.value_or(Qt::transparent), b.color.value_or(Qt::transparent), t);
    out.fontSize = lerpOptional(a.fontSize, b.fontSize, t);
    out.height = lerpOptional(a.height, b.height, t);
    out.letterSpacing = lerpOptional(a.letterSpacing, b.letterSpacing, t);
    if (a.fontWeight || b.fontWeight) {
        const double steps = (a.weightOrNormal() + (b.weightOrNormal() - a.weightOrNormal()) * t) / 100.0;
        out.fontWeight = int(std::clamp(std::round(steps), 1.0, 9.0)) * 100;
    }
    return out;
}

} // namespace qb
