#pragma once

#include "morph/theme/morph_skin_style.h"

#include <QColor>

class QWidget;

namespace qb {

// The morph engine's extension of the application theme.
struct MorphTheme {
    QColor scrimColor;
    QColor shadowColor;
    MorphSkinStyle skinStyle;

    // The extension of the theme above `from`, or none. Views that read it follow the theme scope's
    // themeChanged signal.
    static const MorphTheme* maybeOf(const QWidget* from);

    // Colours blend channel by channel; the style stays "ink", the only one. Towards nothing: unchanged.
    MorphTheme lerp(const MorphTheme* other, double t) const;

    bool operator==(const MorphTheme&) const = default;
};

size_t qHash(const MorphTheme& theme, size_t seed = 0) noexcept;

} // namespace qb
