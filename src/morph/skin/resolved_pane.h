#pragma once

#include "morph/skin/morph_skin_pane.h"

#include <QRectF>

namespace qb {

class MorphFlight;

// A piece as one paint sees it: where its surface is and whether it is part of the surface at all. A
// piece's live flight hides it while airborne and bumps it while landing; without one the piece is
// visible at its channel's rectangle.
struct ResolvedPiece {
    const MorphPiece* piece = nullptr;
    QRectF rect = {};
    bool visible = true;
    MorphFlight* flight = nullptr;
};

} // namespace qb
