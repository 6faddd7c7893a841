/*
 * Pins down the numbers behind the look of the app: tap zones and text factors by density, text
 * scaling with its floor, the bottom bar inset, brand colours and border shapes. The density tests
 * come first because the text scale cases build on their factors of 1.0 and 0.9. The functions
 * under test are called directly with plain values, so no widget is needed.
 */
#include "core/app/theme/app_density.h"
#include "core/app/theme/app_layout.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_text_scale.h"
#include "core/app/theme/platform_brand_colors.h"

#include <QHash>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(AppDensity, CarriesItsDensityTapZoneAndTextFactor)
{
    EXPECT_EQ(tapZone(AppDensity::comfortable), 48);
    EXPECT_EQ(tapZone(AppDensity::compact), 40);
    EXPECT_EQ(textFactor(AppDensity::comfortable), 1.0);
    EXPECT_EQ(textFactor(AppDensity::compact), 0.9);
    EXPECT_EQ(visualDensityOf(AppDensity::compact), (VisualDensity{-2, -2}));
    EXPECT_EQ(visualDensityOf(AppDensity::comfortable), (VisualDensity{0, 0}));
    // A step of visual density is worth 4 pixels of tap zone and the vertical one counts: 48 - 1 *
    // 4 = 44. Compact, at -2, gives 48 - 8 = 40 by the same sum.
    EXPECT_EQ(tapZoneOf(VisualDensity{0, -1}), 44);
    EXPECT_EQ(toString(AppDensity::compact), QStringLiteral("AppDensity.compact"));
    EXPECT_EQ(toName(AppDensity::comfortable), QStringLiteral("comfortable"));
    // The title line of the window sits at half the tap zone plus 8.
    EXPECT_EQ(tapZone(AppDensity::comfortable) / 2 + 8, 32);
    EXPECT_EQ(tapZone(AppDensity::compact) / 2 + 8, 28);
}

TEST(AppDensity, ReadsOnlyTheExactNames)
{
    EXPECT_EQ(densityFromName(u"compact"), AppDensity::compact);
    EXPECT_EQ(densityFromName(u"comfortable"), AppDensity::comfortable);
    // Wrong case, an unknown word, empty text and a trailing space all fall back to comfortable;
    // none of them is trimmed or reported as an error.
    for (QStringView other : {u"Compact", u"dense", u"", u"compact "})
        EXPECT_EQ(densityFromName(other), AppDensity::comfortable) << other.toString().toStdString();
}

TEST(AppTextScale, AppliesTheDensityFactorAndNeverGoesBelowTheFloor)
{
    struct Case {
        double system;
        AppDensity density;
        double factor;
    };
    // The floor of 0.8 applies after the density factor: 0.85 * 0.9 = 0.765 is raised to 0.8,
    // while 2.0 * 0.9 = 1.8 passes unchanged. A system scale of 0.7 is raised even at comfortable
    // density.
    const Case cases[] = {
        {1.0, AppDensity::comfortable, 1.0}, {1.0, AppDensity::compact, 0.9}, {0.85, AppDensity::compact, 0.8},
        {0.7, AppDensity::comfortable, 0.8}, {2.0, AppDensity::compact, 1.8}, {1.2, AppDensity::comfortable, 1.2},
    };
    for (const Case& c : cases) {
        // Factors are products of doubles, so they are compared within a small tolerance.
        const ClampedTextScaler scaler = AppTextScale::of(TextScaler{c.system}, c.density);
        EXPECT_NEAR(scaler.textScaleFactor(), c.factor, 1e-12) << c.system;
        EXPECT_NEAR(scaler.scale(20), 20 * c.factor, 1e-12) << c.system;
    }
    // Scalers compare by value, both the inner scale and the factor, and equal ones must hash
    // alike or a hash lookup would miss them.
    const DensityTextScaler compact{TextScaler{1.0}, 0.9};
    EXPECT_EQ(compact, (DensityTextScaler{TextScaler{1.0}, 0.9}));
    EXPECT_EQ(qHash(compact), qHash(DensityTextScaler{TextScaler{1.0}, 0.9}));
    EXPECT_NE(compact, (DensityTextScaler{TextScaler{1.1}, 0.9}));
    EXPECT_EQ(compact.toString(), QStringLiteral("DensityTextScaler(linear (1.0x) x 0.9)"));
    // A rebuild with unchanged settings gives an equal scaler.
    EXPECT_EQ(AppTextScale::of(TextScaler{1.0}, AppDensity::compact),
              AppTextScale::of(TextScaler{1.0}, AppDensity::compact));
}

TEST(AppLayout, BottomBarInset)
{
    for (qreal padding : {0.0, 10.0, 24.0})
        EXPECT_EQ(AppLayout::bottomBarInset(padding), 12) << padding;
    // Up to a padding of 24 the inset stays at 12. Above that it grows with the padding: 32 - 12 =
    // 20.
    EXPECT_EQ(AppLayout::bottomBarInset(32), 20);
}

TEST(PlatformBrandColors, ByExactPlatformId)
{
    // Ids match by exact case, so "spotify" gets the same neutral grey as an unknown or empty id.
    const std::pair<QStringView, QRgb> brands[] = {
        {u"SPOTIFY", 0xFF1DB954},    {u"APPLE_MUSIC", 0xFFFC3C44}, {u"YOUTUBE_MUSIC", 0xFFFF0000},
        {u"YANDEX", 0xFFFFCC00},     {u"DEEZER", 0xFFA238FF},      {u"TIDAL", 0xFF00FFFF},
        {u"SOUNDCLOUD", 0xFFFF5500}, {u"VK_MUSIC", 0xFF0077FF},    {u"spotify", 0xFF808080},
        {u"", 0xFF808080},           {u"BANDCAMP", 0xFF808080},
    };
    for (const auto& [id, color] : brands)
        EXPECT_EQ(PlatformBrandColors::of(id).rgba(), color) << id.toString().toStdString();
}

TEST(AppShapes, ContinuousCornersAndTheFloatingContour)
{
    // With no side passed in, the border has none, which differs from having a side of zero width.
    const RoundedBorder card = AppShapes::of(16);
    EXPECT_EQ(card.kind, RoundedBorder::Kind::roundedSuperellipse);
    EXPECT_EQ(card.radius, 16);
    EXPECT_FALSE(card.side.has_value());
    EXPECT_EQ(AppShapes::of(8, BorderSide{Qt::red, 1}).side, (BorderSide{Qt::red, 1}));
    // The dark contour is white at alpha 0x26, that is 38 of 255 or about 15 percent, one pixel
    // wide.
    const MorphStroke contour = AppSkin::floatingContour(ColorScheme::dark());
    EXPECT_EQ(contour, (MorphStroke{QColor::fromRgba(0x26FFFFFF), 1.0}));
}

} // namespace
} // namespace qb
