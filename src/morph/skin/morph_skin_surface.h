#pragma once

#include "morph/liquid_field/liquid_tracer.h"
#include "morph/skin/resolved_piece.h"
#include "morph/theme/morph_stroke.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <vector>

class QPainter;

namespace qb {

// What a skin paints under its pieces: the liquid outline of their surfaces, filled, tinted per piece
// and outlined on its inner edge. The outline is traced again only when the paint signature (the field's
// settings, each piece's surface, every extra mass) differs from the last paint's, and then only the
// clusters that changed.
class MorphSkinSurface {
public:
    struct Settings {
        double k = 24;   // blend radius of the liquid union
        double cell = 6; // sampling cell, before the tracer's minimum applies
        QColor color = {};
        MorphStroke stroke = {};
    };

    explicit MorphSkinSurface(LiquidTracer::Limits limits);

    // The outline of the visible pieces, then the extra masses.
    const QPainterPath& path(const Settings& settings, const QList<ResolvedPiece>& pieces,
                             const QList<MorphMass>& extraMasses);
    // Fills the outline, lays each visible piece's tint over its part, and strokes the outline's inner half.
    void paint(QPainter& painter, const Settings& settings, const QList<ResolvedPiece>& pieces,
               const QList<MorphMass>& extraMasses);

    // How often the outline was traced again, and what the tracer did the last time.
    qint64 pathRebuilds() const { return _pathRebuilds; }
    const LiquidTracer& tracer() const { return _tracer; }

private:
    std::vector<double> signature(const Settings& settings, const QList<ResolvedPiece>& pieces,
                                  const QList<MorphMass>& extraMasses) const;

    LiquidTracer::Limits _limits;
    LiquidTracer _tracer;
    std::vector<double> _signature; // empty until the first trace
    QPainterPath _path;
    QPen _strokePen;
    qint64 _pathRebuilds = 0;
};

} // namespace qb
