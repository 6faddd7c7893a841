#pragma once

#include "morph/liquid_field/liquid_tracer.h"
#include "morph/skin/resolved_pane.h"
#include "morph/theme/morph_stroke.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <optional>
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
        qint64 linksRevision = 0;
    };

    explicit MorphSkinSurface(LiquidTracer::Limits limits);

    // The outline of the visible pieces, then the extra masses, then the blobs of flying pieces: the traced
    // loops, less the points that a chord between their neighbours passes within 3/100 px of.
    const QPainterPath& path(const Settings& settings, const QList<ResolvedPiece>& pieces,
                             const QList<MorphMass>& extraMasses, const QList<MorphMass>& blobs = {});
    // Fills the outline, lays each visible piece's tint over its part, and strokes the outline's inner half
    // except inside the blobs, where a flying surface is still joined to its fellows.
    // The result is kept at device resolution and drawn again as it is while nothing about it changes.
    void paint(QPainter& painter, const Settings& settings, const QList<ResolvedPiece>& pieces,
               const QList<MorphMass>& extraMasses, const QList<MorphMass>& blobs = {});

    // How often the outline was traced again, and what the tracer did the last time.
    qint64 pathRebuilds() const { return _pathRebuilds; }
    const LiquidTracer& tracer() const { return _tracer; }

private:
    // What the kept image shows: the outline (by its rebuild), its colours, and where on the device pixel
    // grid it lands (the device transform less its whole-pixel translation).
    struct Look {
        qint64 path = -1;
        QTransform placement;
        QColor color;
        MorphStroke stroke;
        double cell = 0;
        QList<std::optional<QColor>> tints;

        bool operator==(const Look&) const = default;
    };

    void render(const Look& look, const QList<ResolvedPiece>& pieces);
    std::vector<double> signature(const Settings& settings, const QList<ResolvedPiece>& pieces,
                                  const QList<MorphMass>& extraMasses, const QList<MorphMass>& blobs) const;

    LiquidTracer::Limits _limits;
    LiquidTracer _tracer;
    std::vector<double> _signature; // empty until the first trace
    QList<QPolygonF> _loops;        // the traced loops as painted
    QPainterPath _path;             // of _loops
    QList<MorphMass> _blobs;        // of the last trace
    // The contour's band inside _path, of the rebuild and width it was made for.
    QPainterPath _band;
    qint64 _bandOf = -1;
    double _bandWidth = 0;
    qint64 _pathRebuilds = 0;
    Look _look;
    std::vector<uchar> _pixels;        // under _image, grown as needed
    std::vector<uchar> _contourPixels; // under the contour's layer while it is drawn
    QImage _image;                     // the look at device resolution
    QPoint _imageOrigin;               // its top-left in device pixels, less the painter's whole-pixel translation
};

} // namespace qb
