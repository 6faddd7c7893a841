#pragma once

#include "core/app/theme/text_theme.h"

namespace qb {

struct AppInk;
struct ColorScheme;

// Three copies of the text theme, each in one colour; an extension of the application theme.
struct AppTextTones {
    TextTheme muted;       // on surface variant
    TextTheme destructive; // error
    TextTheme tertiary;    // AppInk.tertiary

    static AppTextTones of(const TextTheme& textTheme, const ColorScheme& scheme, const AppInk& ink);

    AppTextTones lerp(const AppTextTones* other, double t) const;

    bool operator==(const AppTextTones&) const = default;
};

} // namespace qb
