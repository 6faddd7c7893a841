#pragma once

#include "core/data/models/vibe.h"

#include <QColor>

class QPainter;
class QSizeF;

namespace qb {

// The hand-drawn glyph of each vibe on a 24-unit grid, scaled to the box in each direction. The cuts
// through tenderness's leaves and power's wave erase the glyph only: whatever lies under the box shows
// through them.
struct VibePainter {
    static void paint(QPainter& painter, const QSizeF& size, Vibe vibe, const QColor& color);
};

} // namespace qb
