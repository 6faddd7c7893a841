#include "morph/skin/morph_skin_surface.h"

#include "morph/skin/decimated_loop.h"
#include "morph/skin/inner_band.h"
#include "toolkit/color_math.h"
#include "toolkit/device_pixels.h"
#include "toolkit/paint_clipped.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr qsizetype settingsSize = 5;
constexpr qsizetype pieceSize = 6;
// The painted outline's chords pass within 3/100 px of the traced points, so its anti-aliased edge lands
// as the traced one does: about 3 px long round the pieces' ends, up to 12 px along their straight sides.
constexpr double kChord = 12;
constexpr double kChordTolerance = 0.03;

// Each visible tinted piece's rounded rect, grown by half a cell so the tint reaches the traced outline,
// which the caller then holds it to.
QList<std::pair<QPainterPath, QColor>> tintShapes(double cell, const QList<ResolvedPiece>& pieces)
{
    const double grow = cell / 2;
    QList<std::pair<QPainterPath, QColor>> shapes;
    for (const ResolvedPiece& resolved : pieces) {
        const QRectF& rect = resolved.rect;
        if (!resolved.visible || !resolved.piece->tint || rect.width() <= 0 || rect.height() <= 0)
            continue;
        const double r = std::min(resolved.piece->radius, std::min(rect.width(), rect.height()) / 2) + grow;
        QPainterPath tint;
        tint.addRoundedRect(rect.adjusted(-grow, -grow, grow, grow), r, r);
        shapes.append({std::move(tint), *resolved.piece->tint});
    }
    return shapes;
}

bool overlap(const QList<std::pair<QPainterPath, QColor>>& shapes)
{
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        for (qsizetype j = i + 1; j < shapes.size(); ++j) {
            if (shapes[i].first.boundingRect().intersects(shapes[j].first.boundingRect()))
                return true;
        }
    }
    return false;
}

// An image of `size` filled with `ground` over `pixels`, which are kept and grown as needed: a pulled piece
// changes the outline every frame, and a frame then neither allocates nor faults in fresh pages.
QImage clearedImage(std::vector<uchar>& pixels, QSize size, const QColor& ground = Qt::transparent)
{
    const qsizetype stride = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(stride * size.height());
    if (pixels.size() < bytes)
        pixels.resize(bytes);
    QImage image(pixels.data(), size.width(), size.height(), stride, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

} // namespace

MorphSkinSurface::MorphSkinSurface(LiquidTracer::Limits limits) : _limits(limits), _tracer(limits)
{
}

std::vector<double> MorphSkinSurface::signature(const Settings& settings, const QList<ResolvedPiece>& pieces,
                                                const QList<MorphMass>& extraMasses,
                                                const QList<MorphMass>& blobs) const
{
    std::vector<double> out(size_t(settingsSize + pieceSize * pieces.size() +
                                   liquidMassSignatureSize * (blobs.size() + extraMasses.size())));
    out[0] = settings.k;
    out[1] = settings.cell;
    out[2] = _limits.minCell;
    out[3] = double(_limits.sampleBudget);
    out[4] = double(settings.linksRevision);
    qsizetype index = settingsSize;
    for (const ResolvedPiece& resolved : pieces) {
        out[size_t(index)] = resolved.rect.left();
        out[size_t(index + 1)] = resolved.rect.top();
        out[size_t(index + 2)] = resolved.rect.width();
        out[size_t(index + 3)] = resolved.rect.height();
        out[size_t(index + 4)] = resolved.piece->radius;
        out[size_t(index + 5)] = resolved.visible ? 1 : 0;
        index += pieceSize;
    }
    for (const MorphMass& mass : blobs)
        index = liquidMassSignature(mass, out, index);
    for (const MorphMass& mass : extraMasses)
        index = liquidMassSignature(mass, out, index);
    return out;
}

const QPainterPath& MorphSkinSurface::path(const Settings& settings, const QList<ResolvedPiece>& pieces,
                                           const QList<MorphMass>& extraMasses, const QList<MorphMass>& blobs)
{
    std::vector<double> next = signature(settings, pieces, extraMasses, blobs);
    // Element-wise ==, so a NaN anywhere never matches and retraces.
    if (!_signature.empty() && next == _signature)
        return _path;
    _signature = std::move(next);
    LiquidField field{{}, settings.k};
    for (const ResolvedPiece& resolved : pieces) {
        if (resolved.visible)
            field.masses.append({resolved.rect, resolved.piece->radius});
    }
    field.masses.append(extraMasses);
    field.masses.append(blobs);
    _blobs = blobs;
    _loops.clear();
    _path = QPainterPath();
    _path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& traced : _tracer.traceLoops(field, settings.cell)) {
        _loops.append(decimatedLoop(traced, kChord, kChordTolerance));
        _path.addPolygon(_loops.constLast());
        _path.closeSubpath();
    }
    ++_pathRebuilds;
    return _path;
}

void MorphSkinSurface::paint(QPainter& painter, const Settings& settings, const QList<ResolvedPiece>& pieces,
                             const QList<MorphMass>& extraMasses, const QList<MorphMass>& blobs)
{
    path(settings, pieces, extraMasses, blobs);
    if (_path.isEmpty())
        return;
    const QTransform device = painter.deviceTransform();
    const QPointF whole(std::floor(device.dx()), std::floor(device.dy()));
    Look look{_pathRebuilds,  device * QTransform::fromTranslate(-whole.x(), -whole.y()),
              settings.color, settings.stroke,
              settings.cell,  {}};
    look.tints.reserve(pieces.size());
    for (const ResolvedPiece& resolved : pieces)
        look.tints.append(resolved.piece->tint);
    if (_image.isNull() || look != _look) {
        _look = std::move(look);
        render(_look, pieces);
    }
    drawOnDevicePixels(painter, whole + _imageOrigin, _image);
}

void MorphSkinSurface::render(const Look& look, const QList<ResolvedPiece>& pieces)
{
    const QRect area = look.placement.mapRect(_path.boundingRect()).toAlignedRect();
    _imageOrigin = area.topLeft();
    const QList<std::pair<QPainterPath, QColor>> tints = tintShapes(look.cell, pieces);
    // A tint over an opaque fill is one opaque colour. Then the tinted ground goes everywhere and
    // everything outside the outline is cleared, which holds each tint to the outline's anti-aliased edge
    // as painting it SourceAtop over the filled outline does.
    const bool ground = !tints.isEmpty() && look.color.alpha() == 255 && !overlap(tints);
    _image = clearedImage(_pixels, area.size(), ground ? look.color : QColor(Qt::transparent));
    const QTransform toImage = look.placement * QTransform::fromTranslate(-area.x(), -area.y());
    QPainter painter(&_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toImage);
    // Every fill here is opaque, or onto transparent pixels in Source, where Source gives what SourceOver
    // gives: a translucent fill (or a SourceAtop one) of a hundred rows or so is split across Qt's thread
    // pool and waited for, at several times what the fill itself costs.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (ground) {
        for (const auto& [shape, tint] : tints)
            painter.fillPath(shape, alphaBlend(tint, look.color));
        QPainterPath outside;
        outside.addRect(look.placement.inverted().mapRect(QRectF(area)).adjusted(-1, -1, 1, 1));
        outside.addPath(_path);
        outside.setFillRule(Qt::OddEvenFill);
        painter.fillPath(outside, Qt::transparent);
    } else {
        painter.fillPath(_path, look.color);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!ground && !tints.isEmpty()) {
        paintClipped(painter, _path, [&](QPainter& layer) {
            for (const auto& [shape, tint] : tints)
                layer.fillPath(shape, tint);
        });
    }

    const bool stroked = look.stroke.width > 0 && look.stroke.color.alpha() > 0;
    // The contour lies inside the outline by construction; its band is kept with the path it belongs to.
    if (stroked) {
        if (_bandOf != _pathRebuilds || _bandWidth != look.stroke.width) {
            _band = innerBand(_loops, look.stroke.width);
            if (!_blobs.isEmpty()) {
                // A flying surface still joined to its fellows has no contour across the join.
                QPainterPath cut;
                for (const MorphMass& blob : std::as_const(_blobs))
                    cut.addRect(blob.rect);
                _band = _band.subtracted(cut);
            }
            _bandOf = _pathRebuilds;
            _bandWidth = look.stroke.width;
        }
        // The translucent contour goes onto transparent pixels first, as above, and then over the fill as
        // one image: a plain blit, with the pixels a direct SourceOver fill would give.
        QImage contour = clearedImage(_contourPixels, area.size());
        {
            QPainter layer(&contour);
            layer.setRenderHint(QPainter::Antialiasing);
            layer.setTransform(toImage);
            layer.setCompositionMode(QPainter::CompositionMode_Source);
            layer.fillPath(_band, look.stroke.color);
        }
        painter.resetTransform();
        painter.drawImage(0, 0, contour);
    }
}

} // namespace qb
