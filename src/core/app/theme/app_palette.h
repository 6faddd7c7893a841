#pragma once

#include "core/data/models/vibe.h"

#include <QColor>

namespace qb {

struct ColorScheme;

// Colour helpers every screen uses.
struct AppPalette {
    // The colour at alpha 0.16 over the background.
    static QColor wash(const QColor& color, const QColor& background);
    // The colour at alpha 0.08 over the background.
    static QColor tint(const QColor& color, const QColor& background);
    // The primary washed over the background: selected rows and tiles.
    static QColor selected(const ColorScheme& scheme, const QColor& background);

    // The readable ink of a vibe on this background: its colour for light or dark backgrounds, shifted
    // just far enough towards black (light) or white (dark) to reach a contrast of 3.5.
    static QColor vibeInk(Vibe vibe, const QColor& background);
    // How far vibeInk shifts the vibe's colour, as a mixing fraction: 0 when it is readable as it is,
    // otherwise the smallest of 16 bisection rounds that reaches the contrast.
    static double vibeInkShift(Vibe vibe, const QColor& background);
    // The colour a vibe starts from on this background.
    static QColor vibeCandidate(Vibe vibe, const QColor& background);
    // `color` moved component-wise towards `target` by `fraction`, rounded to 8 bits per channel.
    static QColor mixTowards(const QColor& color, const QColor& target, double fraction);

    static constexpr double vibeContrast = 3.5;
    // Backgrounds of a relative luminance above this count as light.
    static constexpr double lightLuminance = 0.179;
};

} // namespace qb
