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
                   .tileGroupTileStyle = {}};
    theme.popoverMenuStyle = KitPopoverMenuStyle::inherit(theme.colors, touch, theme.typography);
    theme.popoverStyle = KitPopoverStyle::inherit(theme.colors);
    theme.tooltipStyle = KitTooltipStyle::inherit(theme.colors, theme.typography);
    theme.tileStyle = KitTileStyle::inherit(theme.colors, false);
    theme.tileGroupTileStyle = KitTileStyle::inherit(theme.colors, true);
    return theme;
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
