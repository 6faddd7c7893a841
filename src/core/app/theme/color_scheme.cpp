#include "core/app/theme/color_scheme.h"

#include "toolkit/color_math.h"

namespace qb {

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

} // namespace

ColorScheme ColorScheme::light()
{
    return {.brightness = Brightness::light,
            .primary = argb(0xFF18181B),
            .onPrimary = argb(0xFFFAFAFA),
            .primaryContainer = argb(0xFFF0F0F0),
            .onPrimaryContainer = argb(0xFF09090B),
            .secondary = argb(0xFFF4F4F5),
            .onSecondary = argb(0xFF18181B),
            .secondaryContainer = argb(0xFFF4F4F5),
            .onSecondaryContainer = argb(0xFF71717B),
            .error = argb(0xFFE7000B),
            .onError = argb(0xFFFAFAFA),
            .surface = argb(0xFFFAFAFA),
            .onSurface = argb(0xFF09090B),
            .surfaceDim = argb(0xFFE8E8E8),
            .surfaceBright = argb(0xFFFFFFFF),
            .surfaceContainerLowest = argb(0xFFFFFFFF),
            .surfaceContainerLow = argb(0xFFF0F0F0),
            .surfaceContainer = argb(0xFFF0F0F0),
            .surfaceContainerHigh = argb(0xFFE8E8E8),
            .surfaceContainerHighest = argb(0xFFE8E8E8),
            .onSurfaceVariant = argb(0xFF71717B),
            .outline = argb(0x26000000),
            .outlineVariant = argb(0xFFE4E4E7),
            .shadow = argb(0x00000000),
            .scrim = argb(0x33000000),
            .inverseSurface = argb(0xFF09090B),
            .onInverseSurface = argb(0xFFFAFAFA),
            .inversePrimary = argb(0xFFE4E4E7),
            .surfaceTint = argb(0x00000000)};
}

ColorScheme ColorScheme::dark()
{
    return {.brightness = Brightness::dark,
            .primary = argb(0xFFE4E4E7),
            .onPrimary = argb(0xFF18181B),
            .primaryContainer = argb(0xFF121212),
            .onPrimaryContainer = argb(0xFFFAFAFA),
            .secondary = argb(0xFF27272A),
            .onSecondary = argb(0xFFFAFAFA),
            .secondaryContainer = argb(0xFF27272A),
            .onSecondaryContainer = argb(0xFF9F9FA9),
            .error = argb(0xFFFF6467),
            .onError = argb(0xFFFAFAFA),
            .surface = argb(0xFF0A0A0A),
            .onSurface = argb(0xFFFAFAFA),
            .surfaceDim = argb(0xFF09090B),
            .surfaceBright = argb(0xFF27272A),
            .surfaceContainerLowest = argb(0xFF09090B),
            .surfaceContainerLow = argb(0xFF121212),
            .surfaceContainer = argb(0xFF121212),
            .surfaceContainerHigh = argb(0xFF1A1A1A),
            .surfaceContainerHighest = argb(0xFF1A1A1A),
            .onSurfaceVariant = argb(0xFF9F9FA9),
            .outline = argb(0x26FFFFFF),
            .outlineVariant = argb(0x1AFFFFFF),
            .shadow = argb(0x00000000),
            .scrim = argb(0x7A000000),
            .inverseSurface = argb(0xFFFFFFFF),
            .onInverseSurface = argb(0xFF09090B),
            .inversePrimary = argb(0xFF18181B),
            .surfaceTint = argb(0x00000000)};
}

std::span<const ColorScheme::Role> ColorScheme::roles()
{
    static const Role table[] = {
        {"primary", &ColorScheme::primary},
        {"onPrimary", &ColorScheme::onPrimary},
        {"primaryContainer", &ColorScheme::primaryContainer},
        {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
        {"secondary", &ColorScheme::secondary},
        {"onSecondary", &ColorScheme::onSecondary},
        {"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
        {"error", &ColorScheme::error},
        {"onError", &ColorScheme::onError},
        {"surface", &ColorScheme::surface},
        {"onSurface", &ColorScheme::onSurface},
        {"surfaceDim", &ColorScheme::surfaceDim},
        {"surfaceBright", &ColorScheme::surfaceBright},
        {"surfaceContainerLow", &ColorScheme::surfaceContainerLow},
        {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
        {"outline", &ColorScheme::outline},
        {"outlineVariant", &ColorScheme::outlineVariant},
        {"inverseSurface", &ColorScheme::inverseSurface},
        {"onInverseSurface", &ColorScheme::onInverseSurface},
        {"inversePrimary", &ColorScheme::inversePrimary},
        {"surfaceTint", &ColorScheme::surfaceTint},
    };
    return table;
}

std::span<const ColorScheme::OptionalRole> ColorScheme::optionalRoles()
{
    static const OptionalRole table[] = {
        {"secondaryContainer", &ColorScheme::secondaryContainer},
        {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest},
        {"surfaceContainer", &ColorScheme::surfaceContainer},
        {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh},
        {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
        {"shadow", &ColorScheme::shadow},
        {"scrim", &ColorScheme::scrim},
    };
    return table;
}

ColorScheme ColorScheme::lerp(const ColorScheme& a, const ColorScheme& b, double t)
{
    ColorScheme out = t < 0.5 ? a : b;
    for (const Role& role : roles())
        out.*role.member = lerpColor(a.*role.member, b.*role.member, t);
    for (const OptionalRole& role : optionalRoles()) {
        const auto& from = a.*role.member;
        const auto& to = b.*role.member;
        if (from && to)
            out.*role.member = lerpColor(*from, *to, t);
    }
    return out;
}

} // namespace qb
