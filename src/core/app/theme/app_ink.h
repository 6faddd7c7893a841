#pragma once

#include <QColor>

namespace qb {

struct ColorScheme;

// Highlight and third-tone colours by brightness; an extension of the application theme.
struct AppInk {
    QColor hover;    // under the pointer
    QColor pressed;  // while pressed
    QColor tertiary; // the third text tone, and fallback glyphs

    static AppInk of(const ColorScheme& scheme);

    AppInk lerp(const AppInk* other, double t) const;

    bool operator==(const AppInk&) const = default;
};

} // namespace qb
