#pragma once

#include "desktop_kit/theme/kit_button_style.h"
#include "desktop_kit/theme/kit_colors.h"
#include "desktop_kit/theme/kit_control_styles.h"
#include "desktop_kit/theme/kit_overlay_styles.h"
#include "desktop_kit/theme/kit_popover_menu_style.h"
#include "desktop_kit/theme/kit_popover_style.h"
#include "desktop_kit/theme/kit_style.h"
#include "desktop_kit/theme/kit_tile_style.h"
#include "desktop_kit/theme/kit_tooltip_style.h"
#include "desktop_kit/theme/kit_typography.h"

#include <QPalette>
#include <QString>

namespace qb {

// Everything the desktop kit's controls are drawn from. Our own kit widgets read it directly; the few
// stock Qt widgets we keep (line and text edits) get its palette().
struct KitTheme {
    KitColors colors;
    bool touch = false; // larger targets and text for touch input
    KitTypography typography;
    KitStyle style;
    QString debugLabel;
    KitPopoverMenuStyle popoverMenuStyle;
    KitPopoverStyle popoverStyle;
    KitTooltipStyle tooltipStyle;
    KitTileStyle tileStyle;
    KitTileStyle tileGroupTileStyle; // a tile inside a tile group
    KitTileGroupStyle tileGroupStyle;
    KitButtonStyle buttonStyle;
    KitFocusOutlineStyle focusOutlineStyle;
    KitSwitchStyle switchStyle;
    KitTextFieldStyle textFieldStyle;
    KitDialogStyle dialogStyle;
    KitToastStyle toastStyle;

    // The kit's own defaults for every control, from the colours, touch mode, typography and style.
    static KitTheme inherit(KitColors colors, bool touch, KitTypography typography, KitStyle style, QString debugLabel);
    // Colours, text styles, decorations, shadows and sizes blend; touch mode and the label switch halfway.
    static KitTheme lerp(const KitTheme& a, const KitTheme& b, double t);

    QPalette palette() const;

    bool operator==(const KitTheme&) const = default;
};

} // namespace qb
