#pragma once

#include "desktop_kit/theme/kit_decoration.h"

namespace qb {

struct KitColors;

// A tile's surface: the idle decoration and the fills that draw attention to it.
struct KitTileStyle {
    KitDecoration decoration;
    QColor hoveredFill;  // hovered or pressed
    QColor selectedFill; // selected, hovered or not

    struct State {
        bool hovered = false;
        bool pressed = false;
        bool selected = false;
    };
    // Only the fill changes with the state; shape and shadows stay.
    KitDecoration decorationFor(State state) const;

    // `grouped`: a tile inside a tile group, whose outline the group draws.
    static KitTileStyle inherit(const KitColors& colors, bool grouped);
    static KitTileStyle lerp(const KitTileStyle& a, const KitTileStyle& b, double t);

    bool operator==(const KitTileStyle&) const = default;
};

} // namespace qb
