#pragma once

#include "core/widgets/vibe/suminagashi.h"

class QPainter;

namespace qb {

// Draws the marbling mesh. QPainter has no per-vertex colours, but every strip of the mesh blends two inks
// linearly across its width, so each triangle is exactly a linear gradient running from its same-coloured
// edge to its third vertex. Drawn aliased: neighbouring triangles then meet without seams.
struct VibeMeshPainter {
    static void paint(QPainter& painter, const Suminagashi::Mesh& mesh);
};

} // namespace qb
