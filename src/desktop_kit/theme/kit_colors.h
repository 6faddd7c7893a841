#pragma once

#include "toolkit/brightness.h"

#include <QColor>

namespace qb {

// The colour roles of the component kit.
struct KitColors {
    Brightness brightness = Brightness::light;
    QColor background;
    QColor foreground;
    QColor primary;
    QColor primaryForeground;
    QColor secondary;
    QColor secondaryForeground;
    QColor muted;
    QColor mutedForeground;
    QColor destructive;
    QColor destructiveForeground;
    QColor error;
    QColor errorForeground;
    QColor card;
    QColor border;
    QColor barrier; // behind modal layers
    double disabledOpacity = 0.5;
    // The kit's own adjustments of a filled control under the pointer: its fill's alpha times these.
    double hoveredOpacity = 0.9;
    double pressedOpacity = 0.8;

    // A colour as disabled controls show it: its alpha times the disabled opacity.
    QColor disable(const QColor& color) const;
    QColor hover(const QColor& color) const;
    QColor press(const QColor& color) const;

    // Every colour blends; brightness switches halfway; the opacities stay the kit's.
    static KitColors lerp(const KitColors& a, const KitColors& b, double t);

    bool operator==(const KitColors&) const = default;
};

} // namespace qb
