#include "core/app/theme/app_typography.h"

#include "core/app/theme/color_scheme.h"

namespace qb {

namespace {

TextStyle style(const QColor& color, int weight, double size, double height,
                std::optional<double> letterSpacing = std::nullopt)
{
    return {.color = color,
            .fontFamily = QString::fromLatin1(AppTypography::fontFamily),
            .fontWeight = weight,
            .fontSize = size,
            .height = height,
            .letterSpacing = letterSpacing};
}

} // namespace

TextTheme AppTypography::of(const ColorScheme& scheme)
{
    const QColor& c = scheme.onSurface;
    const TextStyle display = style(c, 700, 28, 1.25, -0.25);
    return {.displayLarge = display,
            .displayMedium = display,
            .displaySmall = display,
            .headlineLarge = display,
            .headlineMedium = display,
            .headlineSmall = style(c, 500, 20, 1.2),
            .titleLarge = style(c, 600, 20, 1.35),
            .titleMedium = style(c, 600, 16, 1.2),
            .titleSmall = style(c, 600, 14, 1.4),
            .bodyLarge = style(c, 400, 16, 1.5),
            .bodyMedium = style(c, 400, 14, 1.4),
            .bodySmall = style(c, 400, 13, 1.35),
            .labelLarge = style(c, 500, 14, 1.4),
            .labelMedium = style(c, 400, 12, 1.3),
            .labelSmall = style(c, 600, 11, 1.3, 0.5)};
}

TextTheme AppTypography::tone(const TextTheme& theme, const QColor& color)
{
    TextTheme out = theme;
    for (const TextTheme::Slot& slot : TextTheme::slots())
        (out.*slot.member).color = color;
    return out;
}

TextStyle AppTypography::glyph(const QColor& color, double size, int weight)
{
    return style(color, weight, size, 1.0, 0.0);
}

} // namespace qb
