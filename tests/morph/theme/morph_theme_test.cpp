#include "morph/fixed_theme_scope.h"
#include "morph/theme/morph_stroke.h"
#include "morph/theme/morph_surface.h"
#include "morph/theme/morph_theme.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

const MorphTheme light{QColor::fromRgba(0x33000000), QColor::fromRgba(0x00000000), MorphSkinStyle::ink()};
const MorphTheme dark{QColor::fromRgba(0x7A000000), QColor::fromRgba(0x00000000), MorphSkinStyle::ink()};

TEST(MorphTheme, InterpolatesColoursAndKeepsTheInkStyle)
{
    const MorphTheme mid = light.lerp(&dark, 0.5);
    EXPECT_NEAR(mid.scrimColor.alphaF(), (0x33 + 0x7A) / 2.0 / 255, 1e-4);
    EXPECT_EQ(mid.shadowColor.alpha(), 0);
    EXPECT_EQ(mid.skinStyle, MorphSkinStyle::ink());
    EXPECT_EQ(light.lerp(nullptr, 0.7), light);
    EXPECT_EQ(light.lerp(&dark, 1.0), dark);
    EXPECT_NE(light, dark);
    EXPECT_EQ(qHash(light), qHash(MorphTheme(light)));
}

TEST(MorphTheme, IsReadFromTheThemeAboveTheView)
{
    QWidget root;
    auto* view = new QWidget(&root);
    EXPECT_EQ(MorphTheme::maybeOf(view), nullptr);
    new FixedThemeScope(&root, ThemeExtensions().with(dark));
    ASSERT_NE(MorphTheme::maybeOf(view), nullptr);
    EXPECT_EQ(*MorphTheme::maybeOf(view), dark);
}

TEST(MorphSkinStyle, TheInkStyle)
{
    const MorphSkinStyle& ink = MorphSkinStyle::ink();
    EXPECT_EQ(ink.name, QStringLiteral("ink"));
    EXPECT_EQ(ink.k, 10.0);
    EXPECT_EQ(ink.cell, 6.0);
    EXPECT_EQ(ink.minCell, 2);
    EXPECT_EQ(ink.toString(), QStringLiteral("MorphSkinStyle.ink"));
}

TEST(MorphSurface, EqualShapeAndColourAreTheSameSurface)
{
    const RoundedBorder pill{RoundedBorder::Kind::roundedSuperellipse, 9999, {}};
    const MorphSurface a{pill, QColor(0xF0, 0xF0, 0xF0), 0};
    const MorphSurface b{pill, QColor(0xF0, 0xF0, 0xF0), 0};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    const MorphSurface squared = a.copyWith(RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 16, {}});
    EXPECT_NE(squared, a);
    EXPECT_EQ(squared.color, a.color);
    EXPECT_EQ(a.toString(), QStringLiteral("MorphSurface(shape: RoundedSuperellipseBorder(BorderSide.none, radius: "
                                           "9999.0), color: Color(0xfff0f0f0), elevation: 0.0)"));
}

TEST(MorphStroke, ComparesAndPrints)
{
    const MorphStroke stroke{QColor::fromRgba(0x26FFFFFF), 1};
    EXPECT_EQ(stroke, (MorphStroke{QColor::fromRgba(0x26FFFFFF), 1}));
    EXPECT_NE(stroke, (MorphStroke{QColor::fromRgba(0x26000000), 1}));
    EXPECT_EQ(stroke.toString(), QStringLiteral("MorphStroke(color: Color(0x26ffffff), width: 1.0)"));
}

} // namespace
} // namespace qb
