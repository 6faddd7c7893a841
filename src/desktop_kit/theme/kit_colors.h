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

    // A colour as disabled controls show it: its alpha times the disabled opacity.
    QColor disable(const QColor& color) const;

    bool operator==(const KitColors&) const = default;
};

} // namespace qb
