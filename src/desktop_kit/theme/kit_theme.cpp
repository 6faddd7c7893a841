#include "desktop_kit/theme/kit_theme.h"

namespace qb {

KitTheme KitTheme::inherit(KitColors colors, bool touch, KitTypography typography, KitStyle style, QString debugLabel)
{
    KitTheme theme{.colors = std::move(colors),
                   .touch = touch,
                   .typography = std::move(typography),
                   .style = std::move(style),
                   .debugLabel = std::move(debugLabel),
                   .popoverMenuStyle = {},
                   .popoverStyle = {},
                   .tooltipStyle = {},
                   .tileStyle = {},
                   .tileGroupTileStyle = {},
                   .tileGroupStyle = {},
                   .buttonStyle = {},
                   .focusOutlineStyle = {},
                   .switchStyle = {},
                   .textFieldStyle = {},
                   .dialogStyle = {},
                   .toastStyle = {}};
    theme.popoverMenuStyle = KitPopoverMenuStyle::inherit(theme.colors, touch, theme.typography);
    theme.popoverStyle = KitPopoverStyle::inherit(theme.colors);
    theme.tooltipStyle = KitTooltipStyle::inherit(theme.colors, theme.typography);
    theme.tileStyle = KitTileStyle::inherit(theme.colors, false);
    theme.tileGroupTileStyle = KitTileStyle::inherit(theme.colors, true);
    theme.tileGroupStyle = KitTileGroupStyle::inherit(theme.colors);
    theme.buttonStyle = KitButtonStyle::inherit(theme.colors, touch, theme.typography);
    theme.focusOutlineStyle = KitFocusOutlineStyle::inherit(theme.colors);
    theme.switchStyle = KitSwitchStyle::inherit(theme.colors, touch);
    theme.textFieldStyle = KitTextFieldStyle::inherit(theme.colors, touch, theme.typography);
    theme.dialogStyle = KitDialogStyle::inherit(theme.colors, theme.typography);
    theme.toastStyle = KitToastStyle::inherit(theme.colors, theme.typography);
    return theme;
}

KitTheme KitTheme::lerp(const KitTheme& a, const KitTheme& b, double t)
{
    const KitTheme& near = t < 0.5 ? a : b;
    return {.colors = KitColors::lerp(a.colors, b.colors, t),
            .touch = near.touch,
            .typography = KitTypography::lerp(a.typography, b.typography, t),
            .style = KitStyle::lerp(a.style, b.style, t),
            .debugLabel = near.debugLabel,
            .popoverMenuStyle = KitPopoverMenuStyle::lerp(a.popoverMenuStyle, b.popoverMenuStyle, t),
            .popoverStyle = KitPopoverStyle::lerp(a.popoverStyle, b.popoverStyle, t),
            .tooltipStyle = KitTooltipStyle::lerp(a.tooltipStyle, b.tooltipStyle, t),
            .tileStyle = KitTileStyle::lerp(a.tileStyle, b.tileStyle, t),
            .tileGroupTileStyle = KitTileStyle::lerp(a.tileGroupTileStyle, b.tileGroupTileStyle, t),
            .tileGroupStyle = KitTileGroupStyle::lerp(a.tileGroupStyle, b.tileGroupStyle, t),
            .buttonStyle = KitButtonStyle::lerp(a.buttonStyle, b.buttonStyle, t),
            .focusOutlineStyle = KitFocusOutlineStyle::lerp(a.focusOutlineStyle, b.focusOutlineStyle, t),
            .switchStyle = KitSwitchStyle::lerp(a.switchStyle, b.switchStyle, t),
            .textFieldStyle = KitTextFieldStyle::lerp(a.textFieldStyle, b.textFieldStyle, t),
            .dialogStyle = KitDialogStyle::lerp(a.dialogStyle, b.dialogStyle, t),
            .toastStyle = KitToastStyle::lerp(a.toastStyle, b.toastStyle, t)};
}

QPalette KitTheme::palette() const
{
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
        palette.setColor(QPalette::Disabled, role, colors.disable(color));
    };
    set(QPalette::Window, colors.background);
    set(QPalette::WindowText, colors.foreground);
    set(QPalette::Base, colors.background);
    set(QPalette::AlternateBase, colors.muted);
    set(QPalette::Text, colors.foreground);
    set(QPalette::PlaceholderText, colors.mutedForeground);
    set(QPalette::Button, colors.secondary);
    set(QPalette::ButtonText, colors.secondaryForeground);
    set(QPalette::Highlight, colors.primary);
    set(QPalette::HighlightedText, colors.primaryForeground);
    set(QPalette::ToolTipBase, colors.card);
    set(QPalette::ToolTipText, colors.foreground);
    set(QPalette::Link, colors.primary);
    set(QPalette::BrightText, colors.errorForeground);
    return palette;
}

} // namespace qb
