#pragma once

class QWidget;

namespace qb {

// What the layout shells read of the window: its logical width and the safe-area insets at its left and
// right edges (none on this desktop), in one place, so a media scope of the frame can answer it later.
struct WindowMetrics {
    double width = 0;
    double left = 0;
    double right = 0;

    static WindowMetrics of(const QWidget* from);
};

} // namespace qb
