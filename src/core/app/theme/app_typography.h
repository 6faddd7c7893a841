#pragma once

#include "core/app/theme/text_theme.h"

#include <QColor>
#include <array>

namespace qb {

struct ColorScheme;

// The application's text: everything in its own monospaced family, with Inter (the kit's font) as the
// only fallback. The family name resolves to the embedded faces through AppFonts.
struct AppTypography {
    static constexpr const char* fontFamily = "SourceCodePro";
    static constexpr const char* fallbackFamily = "Inter";

    struct Face {
        int weight;
        const char* name;
    };
    // The faces the application carries, lightest first: the weight ladder of AppTextEmphasis.
    static constexpr std::array<Face, 4> bundledFaces{
        {{400, "Regular"}, {500, "Medium"}, {600, "SemiBold"}, {700, "Bold"}}};

    // The type scale, coloured on-surface.
    static TextTheme of(const ColorScheme& scheme);
    // The text theme with every slot (body and display alike) in one colour.
    static TextTheme tone(const TextTheme& theme, const QColor& color);
    // A style for a single glyph or figure: line height 1, no letter spacing.
    static TextStyle glyph(const QColor& color, double size, int weight = 400);
};

} // namespace qb
