/*
 * Fixed pixel measures for the pictures of a music card, picked by a size enum and usable in
 * constant expressions.
 */
#pragma once

#include <QtGlobal>

namespace qb {

// `inline` is a keyword, hence the underscore.
enum class AlbumArtSize { inline_, row, hero };
enum class UserAvatarSize { inline_, compact, row, hero };
enum class PlatformLogoSize { row };

constexpr qreal albumArtSide(AlbumArtSize size)
{
    switch (size) {
    case AlbumArtSize::inline_:
        return 24;
    case AlbumArtSize::row:
        return 56;
    case AlbumArtSize::hero:
        return 80;
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, so a compiler can warn when a new enumerator gets no case.
    return 0;
}

constexpr qreal albumArtRadius(AlbumArtSize size)
{
    // Row (56) and hero (80) share the 16 px radius.
    return size == AlbumArtSize::inline_ ? 8 : 16;
}

constexpr qreal userAvatarDiameter(UserAvatarSize size)
{
    switch (size) {
    case UserAvatarSize::inline_:
        return 32;
    case UserAvatarSize::compact:
        return 40;
    case UserAvatarSize::row:
        return 56;
    case UserAvatarSize::hero:
        return 72;
    }
    return 0;
}

constexpr qreal platformLogoSide(PlatformLogoSize)
{
    return 32;
}

// The logo inside the badge is clipped to this radius.
constexpr qreal platformLogoClipRadius(PlatformLogoSize)
{
    return 4;
}

} // namespace qb
