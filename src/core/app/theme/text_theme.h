#pragma once

#include "toolkit/text_style.h"

#include <span>

namespace qb {

// The fifteen text slots of the type scale.
struct TextTheme {
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    static TextTheme lerp(const TextTheme& a, const TextTheme& b, double t);

    struct Slot {
        const char* name;
        TextStyle TextTheme::*member;
    };
    static std::span<const Slot> slots();

    bool operator==(const TextTheme&) const = default;
};

} // namespace qb
