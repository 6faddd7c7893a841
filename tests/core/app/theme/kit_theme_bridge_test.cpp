/*
 * Pins how an app theme becomes a kit theme and how often that work is done. The first tests ask
 * one bridge for the same and for different theme objects and read its derivation count, because
 * results are reused by object and kept in one slot for light and one for dark. The later tests
 * call the static derive() directly, with no cache between, and compare colours, text styles,
 * decorations and the palette with the scheme they came from.
 */
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(KitThemeBridge, DerivesOncePerThemeObject)
{
    KitThemeBridge bridge;
    const auto light = AppTheme::of(Brightness::light, {});
    const auto dark = AppTheme::of(Brightness::dark, {});

    const auto first = bridge.kitThemeOf(light);
    EXPECT_EQ(bridge.kitThemeOf(light), first);
    EXPECT_EQ(bridge.derivations(), 1);
    // The frame rebuilds on every window zone change with the same theme object: nothing is derived.
    for (int zoneChange = 0; zoneChange < 10; ++zoneChange)
        bridge.kitThemeOf(light);
    EXPECT_EQ(bridge.derivations(), 1);

    // Dark costs a second derivation but does not push light out: asking for light again returns
    // the first result and the count stays at 2.
    bridge.kitThemeOf(dark);
    EXPECT_EQ(bridge.kitThemeOf(light), first);
    EXPECT_EQ(bridge.derivations(), 2);
}

TEST(KitThemeBridge, KeepsTheLastLightAndDarkResults)
{
    KitThemeBridge bridge;
    const auto light = AppTheme::of(Brightness::light, {});
    const auto dark = AppTheme::of(Brightness::dark, {});
    bridge.toKitTheme(light);
    const auto darkKit = bridge.toKitTheme(dark);
    bridge.toKitTheme(light);
    // Light and dark cost one derivation each. The third request finds light still in its slot, so
    // switching back and forth costs nothing more.
    EXPECT_EQ(bridge.derivations(), 2);

    // A new light object (a density change) replaces the light slot and leaves the dark one.
    const auto compactLight = AppTheme::of(Brightness::light, {-2, -2});
    bridge.toKitTheme(compactLight);
    EXPECT_EQ(bridge.derivations(), 3);
    EXPECT_EQ(bridge.toKitTheme(dark), darkKit);
    EXPECT_EQ(bridge.derivations(), 3);
    // The first light object is still alive and unchanged, but its slot now holds the compact one,
    // so it is derived again and the count goes from 3 to 4. Each brightness remembers a single
    // object.
    bridge.toKitTheme(light);
    EXPECT_EQ(bridge.derivations(), 4);
}

TEST(KitThemeBridge, ForgetsThemeObjectsThatAreGone)
{
    KitThemeBridge bridge;
    // The test keeps no reference to these themes, so one may be gone before the next is built and
    // its address may be used again. They are built from equal arguments too, so matching by bare
    // address or by content could leave the count at 1.
    bridge.kitThemeOf(AppTheme::of(Brightness::light, {}));
    bridge.kitThemeOf(AppTheme::of(Brightness::light, {}));
    bridge.kitThemeOf(AppTheme::of(Brightness::light, {}));
    // Each new object is derived, even one that lands at a dead object's address.
    EXPECT_EQ(bridge.derivations(), 3);
}

TEST(KitThemeBridge, MapsTheSchemeOntoTheKitRoles)
{
    const auto theme = AppTheme::of(Brightness::light, {});
    // derive() needs no bridge object and takes the theme by reference, so the cache plays no part
    // in the mapping tests.
    const KitTheme kit = KitThemeBridge::derive(*theme);
    const ColorScheme& s = theme->colorScheme;
    EXPECT_EQ(kit.debugLabel, QStringLiteral("lark_moor/light"));
    EXPECT_EQ(KitThemeBridge::derive(*AppTheme::of(Brightness::dark, {})).debugLabel, QStringLiteral("lark_moor/dark"));
    EXPECT_FALSE(kit.touch);

    const KitColors& c = kit.colors;
    EXPECT_EQ(c.brightness, Brightness::light);
    // The scheme roles read with a star are dereferenced, so the theme has to fill them in; the
    // roles without a star are compared as they are.
    EXPECT_EQ(c.background, *s.surfaceContainerLowest);
    EXPECT_EQ(c.foreground, s.onSurface);
    EXPECT_EQ(c.primary, s.primary);
    EXPECT_EQ(c.primaryForeground, s.onPrimary);
    EXPECT_EQ(c.secondary, s.secondary);
    EXPECT_EQ(c.secondaryForeground, s.onSecondary);
    EXPECT_EQ(c.muted, *s.secondaryContainer);
    EXPECT_EQ(c.mutedForeground, *s.onSurfaceVariant);
    // The destructive and error pairs both come from the scheme's error colours, so a change to
    // those moves all four kit roles.
    EXPECT_EQ(c.destructive, s.error);
    EXPECT_EQ(c.destructiveForeground, s.onError);
    EXPECT_EQ(c.error, s.error);
    EXPECT_EQ(c.errorForeground, s.onError);
    EXPECT_EQ(c.card, *s.surfaceContainer);
    EXPECT_EQ(c.border, s.outlineVariant);
    EXPECT_EQ(c.barrier, *s.scrim);

    // The middle size takes bodyMedium whole, including its colour and line height, not just the
    // font size.
    EXPECT_EQ(kit.typography.sans.md, theme->textTheme.bodyMedium);
    // Both scales are equal in full, so a change to the sans styles has to reach mono as well.
    EXPECT_EQ(kit.typography.mono, kit.typography.sans);
    EXPECT_EQ(kit.typography.sans.sm.fontFamily, QStringLiteral("SourceCodePro"));

    const KitFormFieldStyle& field = kit.style.formFieldStyle;
    EXPECT_EQ(field.label.color, s.onSurfaceVariant);
    EXPECT_EQ(field.label.fontSize, 14.0);
    EXPECT_EQ(field.labelError.color, s.error);
    EXPECT_EQ(field.labelDisabled.color, c.disable(*s.onSurfaceVariant));
    // Disabling halves the opacity. QColor keeps alpha as a 16-bit integer, which cannot hold
    // exactly 0.5, hence the tolerance.
    EXPECT_NEAR(field.labelDisabled.color->alphaF(), 0.5, 1e-4);
    EXPECT_EQ(field.labelDisabledError.color, c.disable(s.error));
    EXPECT_EQ(field.description.fontSize, 12.0);
    EXPECT_EQ(field.error.color, s.error);
    EXPECT_EQ(field.errorDisabled.color, c.disable(s.error));
}

TEST(KitThemeBridge, FloatingSurfacesAndTileAttention)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const auto theme = AppTheme::of(brightness, {});
        const ColorScheme& s = theme->colorScheme;
        const KitTheme kit = KitThemeBridge::derive(*theme);

        // Popover and tooltip must match this decoration in every part, the empty last member
        // included. The menu is checked below only for its fill and border colour.
        const KitDecoration floating{
            *s.surfaceContainerHigh,
            RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 16, BorderSide{s.outline, 1}},
            {}};
        EXPECT_EQ(kit.popoverStyle.decoration, floating);
        EXPECT_EQ(kit.tooltipStyle.decoration, floating);
        EXPECT_EQ(kit.popoverMenuStyle.decoration.fill, *s.surfaceContainerHigh);
        EXPECT_EQ(kit.popoverMenuStyle.decoration.shape.side->color, s.outline);

        // These values are 0xAARRGGBB and compared through rgba(), so the leading FF also requires
        // an opaque fill.
        const QRgb hovered = brightness == Brightness::light ? 0xFFE8E8E8 : 0xFF1A1A1A;
        // Single tiles and tiles inside a group have separate styles, which must react to the
        // states in the same way.
        for (const KitTileStyle* tiles : {&kit.tileStyle, &kit.tileGroupTileStyle}) {
            EXPECT_EQ(tiles->decorationFor({.hovered = true}).fill.rgba(), hovered);
            EXPECT_EQ(tiles->decorationFor({.pressed = true}).fill.rgba(), hovered);
            const QColor selected = tiles->decorationFor({.selected = true}).fill;
            // Selection wins over hover: a selected tile keeps its fill while the pointer is on
            // it.
            EXPECT_EQ(tiles->decorationFor({.hovered = true, .selected = true}).fill, selected);
            // Selected stands out more than hovered: darker in the light theme (CD against E8),
            // lighter in the dark one (34 against 1A).
            EXPECT_EQ(selected.rgba(), brightness == Brightness::light ? 0xFFCDCDCEu : 0xFF343434u);
            // Only the fill changes with the state.
            EXPECT_EQ(tiles->decorationFor({.hovered = true}).shape, tiles->decoration.shape);
        }
    }
}

TEST(KitTheme, PaletteForTheStockWidgets)
{
    // The app theme is a temporary that this line does not keep, so the kit theme must not depend
    // on it when palette() is called next.
    const KitTheme kit = KitThemeBridge::derive(*AppTheme::of(Brightness::dark, {}));
    const QPalette palette = kit.palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), kit.colors.foreground);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), kit.colors.background);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::PlaceholderText), kit.colors.mutedForeground);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), kit.colors.primary);
    // QPalette holds colours per group, so the disabled text needs an entry of its own; setting
    // the active one alone would not dim it.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), kit.colors.disable(kit.colors.foreground));
}

} // namespace
} // namespace qb
