#pragma once

#include "toolkit/brightness.h"

#include <QColor>
#include <optional>
#include <span>

namespace qb {

// The colour roles of the interface (those of a Material 3 scheme that the application reads). Roles
// that readers fall back from when unset are optional; ours set every one.
struct ColorScheme {
    Brightness brightness = Brightness::light;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    std::optional<QColor> secondaryContainer;
    QColor onSecondaryContainer;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor surfaceDim;
    QColor surfaceBright;
    std::optional<QColor> surfaceContainerLowest;
    QColor surfaceContainerLow;
    std::optional<QColor> surfaceContainer;
    std::optional<QColor> surfaceContainerHigh;
    QColor surfaceContainerHighest;
    std::optional<QColor> onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    std::optional<QColor> shadow;
    std::optional<QColor> scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor surfaceTint;

    static ColorScheme light();
    static ColorScheme dark();

    // Every role blends; the brightness switches half-way.
    static ColorScheme lerp(const ColorScheme& a, const ColorScheme& b, double t);

    struct Role {
        const char* name;
        QColor ColorScheme::*member;
    };
    struct OptionalRole {
        const char* name;
        std::optional<QColor> ColorScheme::*member;
    };
    static std::span<const Role> roles();
    static std::span<const OptionalRole> optionalRoles();

    bool operator==(const ColorScheme&) const = default;
};

} // namespace qb
