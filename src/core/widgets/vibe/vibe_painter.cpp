/*
 * Builds the glyph paths once on a 24-unit grid and draws them through a scale to the wanted box.
 * paint() takes one of two routes: glyphs without cuts go straight onto the caller's painter,
 * while those with cuts are drawn into a transparent image first. Both routes end in drawGlyph(),
 * which combines fills, strokes and cuts for each vibe.
 */
#include "core/widgets/vibe/vibe_painter.h"

#include "toolkit/angles.h"
#include "toolkit/device_pixels.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <numbers>

namespace qb {

namespace {

constexpr double kGlyphGrid = 24;
// Pen widths are in grid units, so they scale with the box: in a 16 px square kGlyphLine comes to
// 1.85 × 16 / 24 ≈ 1.23 px.
constexpr double kGlyphRim = 1.25;
constexpr double kGlyphLine = 1.85;
constexpr double kGlyphWave = 2.6;
constexpr double kGlyphCut = 1.7;

QPainterPath rainCloud()
{
    QPainterPath cloud(QPointF(5, 13));
    cloud.cubicTo(0, 12, 2, 5, 7, 6);
    cloud.cubicTo(9, 1, 16, 2, 17, 7);
    cloud.cubicTo(23, 6, 23, 14, 18, 14);
    cloud.lineTo(5, 14);
    cloud.closeSubpath();
    return cloud;
}

QPainterPath glyphSegments(std::initializer_list<QLineF> lines)
{
    QPainterPath path;
    // A moveTo() per line starts a new subpath, so the segments stay unconnected.
    for (const QLineF& line : lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    return path;
}

QPainterPath calmWaves()
{
    QPainterPath waves;
    for (double y : {8.5, 15.5}) {
        // Three half waves per row; y grows downwards, so the first one dips. A control offset of
        // 2.2 bends the curve by three quarters of that, 1.65 units.
        waves.moveTo(2.5, y);
        waves.cubicTo(4.9, y + 2.2, 6.5, y + 2.2, 8.9, y);
        waves.cubicTo(11.3, y - 2.2, 12.9, y - 2.2, 15.3, y);
        waves.cubicTo(17.7, y + 2.2, 19.3, y + 2.2, 21.5, y);
    }
    return waves;
}

QPainterPath leafPair()
{
    // Both leaves start at the stem (12, 19), and the second mirrors the first about x = 12: x = 4
    // becomes 20, 1 becomes 23.
    QPainterPath path(QPointF(12, 19));
    path.cubicTo(4, 20, 1, 14, 3, 7);
    path.cubicTo(9, 7, 12, 11, 12, 19);
    path.closeSubpath();
    path.moveTo(12, 19);
    path.cubicTo(20, 20, 23, 14, 21, 7);
    path.cubicTo(15, 7, 12, 11, 12, 19);
    path.closeSubpath();
    return path;
}

QPainterPath leafVeins()
{
    QPainterPath path(QPointF(6, 11));
    path.lineTo(12, 19);
    path.lineTo(18, 11);
    return path;
}

QPainterPath risingSun()
{
    QPainterPath path(QPointF(5, 15));
    // The box holds a circle of radius 7 around (12, 15). Its left end is the path's start, so the
    // arc joins without an extra line, and closing draws the flat base at y = 15.
    path.arcTo(QRectF(QPointF(5, 8), QPointF(19, 22)), toQtDegrees(-std::numbers::pi), toQtDegrees(std::numbers::pi));
    path.closeSubpath();
    return path;
}

QPainterPath breakingWave()
{
    QPainterPath path(QPointF(2, 20));
    path.cubicTo(9, 18, 7, 4, 15, 4);
    path.cubicTo(21, 4, 23, 11, 18, 13);
    path.cubicTo(19, 10, 16, 8, 14, 10);
    path.cubicTo(11, 14, 15, 18, 21, 20);
    path.closeSubpath();
    return path;
}

QPainterPath waveCurl()
{
    QPainterPath path(QPointF(7, 18));
    path.cubicTo(10, 15, 10, 10, 13, 8);
    return path;
}

QPainterPath twoPeaks()
{
    QPainterPath path(QPointF(11.65, 12.3));
    path.lineTo(15.4, 4.15);
    path.quadTo(15.95, 2.95, 16.5, 4.2);
    path.lineTo(22.55, 19.7);
    path.quadTo(22.95, 20.65, 21.9, 20.65);
    path.lineTo(17.1, 20.65);
    path.quadTo(16.65, 20.65, 16.42, 20.25);
    path.lineTo(11.7, 13);
    path.quadTo(11.5, 12.7, 11.65, 12.3);
    path.closeSubpath();
    path.moveTo(1.5, 19.6);
    path.lineTo(7.55, 9.8);
    path.quadTo(8.1, 8.9, 8.7, 9.85);
    path.lineTo(14.8, 19.65);
    path.quadTo(15.4, 20.65, 14.2, 20.65);
    path.lineTo(2.15, 20.65);
    path.quadTo(0.85, 20.65, 1.5, 19.6);
    path.closeSubpath();
    return path;
}

// The glyph's paths, built once: painting only scales them.
struct GlyphFigures {
    QPainterPath cloud = rainCloud();
    QPainterPath rain = glyphSegments({{7, 17, 6, 20}, {12, 17, 11, 20}, {17, 17, 16, 20}});
    QPainterPath waves = calmWaves();
    QPainterPath leaves = leafPair();
    QPainterPath veins = leafVeins();
    QPainterPath sun = risingSun();
    QPainterPath horizon =
        glyphSegments({{3, 16, 21, 16}, {7, 20, 17, 20}, {12, 2, 12, 4}, {4, 6, 5.5, 7.5}, {20, 6, 18.5, 7.5}});
    QPainterPath wave = breakingWave();
    QPainterPath curl = waveCurl();
    QPainterPath peaks = twoPeaks();
};

const GlyphFigures& glyphFigures()
{
    static const GlyphFigures shared;
    return shared;
}

void strokeGlyph(QPainter& painter, const QPainterPath& path, const QColor& color, double width)
{
    painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void fillGlyph(QPainter& painter, const QPainterPath& path, const QColor& color)
{
    // The stroke along the outline rounds the corners and grows the shape by half the rim, 0.625
    // units on each side.
    painter.fillPath(path, color);
    strokeGlyph(painter, path, color, kGlyphRim);
}

void cutGlyph(QPainter& painter, const QPainterPath& path)
{
    // Clear mode erases whatever the stroke covers, whatever the pen's colour. It would erase the
    // background too, which is why paint() supplies a separate layer; SourceOver is put back for
    // later drawing.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    strokeGlyph(painter, path, Qt::black, kGlyphCut);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Draws on a painter already scaled to the grid.
void drawGlyph(QPainter& painter, Vibe vibe, const QColor& color)
{
    const GlyphFigures& f = glyphFigures();
    switch (vibe) {
    case Vibe::sadness:
        fillGlyph(painter, f.cloud, color);
        strokeGlyph(painter, f.rain, color, kGlyphLine);
        return;
    case Vibe::peacefulness:
        strokeGlyph(painter, f.waves, color, kGlyphWave);
        return;
    case Vibe::tenderness:
        fillGlyph(painter, f.leaves, color);
        cutGlyph(painter, f.veins);
        return;
    case Vibe::joy:
        fillGlyph(painter, f.sun, color);
        strokeGlyph(painter, f.horizon, color, kGlyphLine);
        return;
    case Vibe::power:
        fillGlyph(painter, f.wave, color);
        cutGlyph(painter, f.curl);
        return;
    case Vibe::tension:
        // No rim here: twoPeaks() already rounds its corners with quadTo().
        painter.fillPath(f.peaks, color);
        return;
    }
}

} // namespace

void VibePainter::paint(QPainter& painter, const QSizeF& size, Vibe vibe, const QColor& color)
{
    if (size.isEmpty())
        return;
    const QTransform grid = QTransform::fromScale(size.width() / kGlyphGrid, size.height() / kGlyphGrid);
    // Has to name every vibe whose drawGlyph() case calls cutGlyph(); one left out would have its
    // cut erase the caller's surface.
    if (vibe != Vibe::tenderness && vibe != Vibe::power) {
        painter.save();
        painter.setTransform(grid, true);
        painter.setRenderHint(QPainter::Antialiasing);
        drawGlyph(painter, vibe, color);
        painter.restore();
        return;
    }
    // The cut clears a layer that holds the glyph alone, never what is already painted below it.
    const QTransform device = grid * painter.deviceTransform();
    // Grown to whole device pixels: a box that spans 10.5 to 26.5 across gets the 17 columns 10 to
    // 26.
    const QRect area = device.mapRect(QRectF(0, 0, kGlyphGrid, kGlyphGrid)).toAlignedRect();
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels.
    layer.fill(Qt::transparent);
    {
        // The block ends this painter before the layer is read.
        QPainter glyph(&layer);
        glyph.setRenderHint(QPainter::Antialiasing);
        // Maps the grid to the device first, then shifts area's corner to the layer's origin.
        glyph.setTransform(device * QTransform::fromTranslate(-area.x(), -area.y()));
        drawGlyph(glyph, vibe, color);
    }
    drawOnDevicePixels(painter, area.topLeft(), layer);
}

} // namespace qb
