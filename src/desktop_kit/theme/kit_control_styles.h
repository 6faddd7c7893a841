#pragma once

#include "desktop_kit/theme/kit_decoration.h"
#include "toolkit/text_style.h"

#include <QColor>

namespace qb {

struct KitColors;
struct KitTypography;

// The ring that shows which control has keyboard focus, drawn inside the control's box.
struct KitFocusOutlineStyle {
    QColor color;
    qreal width = 2;

    static KitFocusOutlineStyle inherit(const KitColors& colors);
    static KitFocusOutlineStyle lerp(const KitFocusOutlineStyle& a, const KitFocusOutlineStyle& b, double t);

    bool operator==(const KitFocusOutlineStyle&) const = default;
};

// An on/off switch: a capsule track with a round thumb inset by `padding`.
struct KitSwitchStyle {
    QColor onTrack;
    QColor offTrack;
    QColor thumb;
    QSizeF size{36, 20};
    qreal padding = 2;

    static KitSwitchStyle inherit(const KitColors& colors, bool touch);
    static KitSwitchStyle lerp(const KitSwitchStyle& a, const KitSwitchStyle& b, double t);

    bool operator==(const KitSwitchStyle&) const = default;
};

// The card a tile group draws around its tiles, with a divider between neighbours.
struct KitTileGroupStyle {
    KitDecoration decoration;
    QColor divider;
    qreal dividerWidth = 1;

    static KitTileGroupStyle inherit(const KitColors& colors);
    static KitTileGroupStyle lerp(const KitTileGroupStyle& a, const KitTileGroupStyle& b, double t);

    bool operator==(const KitTileGroupStyle&) const = default;
};

// The box of a text field and the text inside it. The texts around it are the form-field style's.
struct KitTextFieldStyle {
    KitDecoration decoration;
    QColor focusedBorder;
    QColor errorBorder;
    TextStyle text;
    TextStyle hint;
    qreal smallHeight = 32;
    qreal mediumHeight = 36;
    qreal horizontalPadding = 10;
    qreal gap = 6; // between the label, the box and the texts below it

    static KitTextFieldStyle inherit(const KitColors& colors, bool touch, const KitTypography& typography);
    static KitTextFieldStyle lerp(const KitTextFieldStyle& a, const KitTextFieldStyle& b, double t);

    bool operator==(const KitTextFieldStyle&) const = default;
};

} // namespace qb
