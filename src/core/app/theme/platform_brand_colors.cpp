#include "core/app/theme/platform_brand_colors.h"

#include <array>

namespace qb {

namespace {

struct Brand {
    QStringView id;
    QRgb color;
};

constexpr std::array<Brand, 8> brands{{
    {u"SPOTIFY", 0xFF1DB954},
    {u"APPLE_MUSIC", 0xFFFC3C44},
    {u"YOUTUBE_MUSIC", 0xFFFF0000},
    {u"YANDEX", 0xFFFFCC00},
    {u"DEEZER", 0xFFA238FF},
    {u"TIDAL", 0xFF00FFFF},
    {u"SOUNDCLOUD", 0xFFFF5500},
    {u"VK_MUSIC", 0xFF0077FF},
}};

} // namespace

QColor PlatformBrandColors::of(QStringView platformId)
{
    for (const Brand& brand : brands) {
        if (brand.id == platformId)
            return QColor::fromRgba(brand.color);
    }
    return QColor::fromRgba(0xFF808080);
}

} // namespace qb
