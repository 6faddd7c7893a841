#include "desktop_kit/theme/kit_theme.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

KitColors colors()
{
    return {.brightness = Brightness::light,
            .background = Qt::white,
            .foreground = Qt::black,
            .primary = Qt::darkGray,
            .primaryForeground = Qt::white,
            .secondary = Qt::lightGray,
            .secondaryForeground = Qt::black,
            .muted = Qt::lightGray,
            .mutedForeground = Qt::gray,
            .destructive = Qt::red,
            .destructiveForeground = Qt::white,
            .error = Qt::red,
            .errorForeground = Qt::white,
            .card = Qt::white,
            .border = Qt::gray,
            .barrier = QColor(0, 0, 0, 51)};
}

TEST(KitTheme, InheritsTheKitDefaultsFromColoursAndTouchMode)
{
    const KitColors c = colors();
    const KitTypography desk{KitTypeface::inherit(c, false, QStringLiteral("Sans")),
                             KitTypeface::inherit(c, false, QStringLiteral("Mono"))};
    const KitTheme theme = KitTheme::inherit(c, false, desk, {}, QStringLiteral("kit/light"));
    EXPECT_EQ(theme.typography.sans.md.fontSize, 14.0);
    EXPECT_EQ(KitTypeface::inherit(c, true, QStringLiteral("Sans")).md.fontSize, 16.0);
    EXPECT_EQ(theme.typography.sans.md.color, c.foreground);
    EXPECT_EQ(theme.popoverMenuStyle.itemHeight, 32.0);
    EXPECT_EQ(KitTheme::inherit(c, true, desk, {}, {}).popoverMenuStyle.itemHeight, 40.0);
    EXPECT_EQ(theme.popoverStyle.decoration.fill, c.background);
    EXPECT_EQ(theme.tooltipStyle.decoration.fill, c.card);
    EXPECT_EQ(theme.tooltipStyle.showDelay, std::chrono::milliseconds(500));
    EXPECT_TRUE(theme.tileStyle.decoration.shape.side.has_value());
    EXPECT_FALSE(theme.tileGroupTileStyle.decoration.shape.side.has_value()); // the group draws the outline
    EXPECT_EQ(theme.debugLabel, QStringLiteral("kit/light"));
}

TEST(KitTileStyle, OnlyTheFillFollowsTheState)
{
    KitTileStyle tile = KitTileStyle::inherit(colors(), false);
    tile.hoveredFill = Qt::yellow;
    tile.selectedFill = Qt::green;
    EXPECT_EQ(tile.decorationFor({}), tile.decoration);
    EXPECT_EQ(tile.decorationFor({.hovered = true}).fill, QColor(Qt::yellow));
    EXPECT_EQ(tile.decorationFor({.pressed = true}).fill, QColor(Qt::yellow));
    EXPECT_EQ(tile.decorationFor({.selected = true}).fill, QColor(Qt::green));
    EXPECT_EQ(tile.decorationFor({.hovered = true, .pressed = true, .selected = true}).fill, QColor(Qt::green));
    EXPECT_EQ(tile.decorationFor({.selected = true}).shape, tile.decoration.shape);
}

TEST(KitColors, DisabledColoursFadeByTheDisabledOpacity)
{
    const KitColors c = colors();
    EXPECT_NEAR(c.disable(Qt::black).alphaF(), 0.5, 1e-4);
    EXPECT_NEAR(c.disable(QColor(0, 0, 0, 51)).alphaF(), 0.1, 1e-3);
    EXPECT_EQ(c.disable(Qt::black).rgb(), QColor(Qt::black).rgb());
}

} // namespace
} // namespace qb
