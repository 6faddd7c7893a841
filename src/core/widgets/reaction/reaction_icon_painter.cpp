/*
 * Draws the reaction glyphs as vector paths that bend with two inputs, a preview pose and a
 * confirmation pulse. inputs reads both sources into one struct at the start of paint, which
 * scales the drawing to the given size and passes the struct to the paint method of the reaction.
 * While no pulse plays, its terms are zero and only the pose shapes the glyph. No state is kept
 * between frames: equal inputs give an equal picture.
 */
#include "core/widgets/reaction/reaction_icon_painter.h"

#include "core/widgets/reaction/reaction_feedback.h"
#include "toolkit/color_math.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

// The shift of 2 in a box of 28 leaves an equal margin around coordinates 0 to 24, where the
// resting paths lie. At 20 px one unit is about 0.71 px.
constexpr double kBox = 28;
constexpr double kGridShift = 2;
constexpr double kCutWidth = 1.3;
// The burst reaches about 34 units beyond the box.
constexpr double kBurstReach = 1.25;

// A bell of height 1 at m that has dropped to about 0.37 at distance w. It never quite reaches
// zero, so callers leave it out while nothing plays.
double gauss(double c, double m, double w)
{
    const double x = (c - m) / w;
    return std::exp(-x * x);
}

// QTransform applies the last call first: the pivot moves to the origin, then come scale, rotation
// and the way back.
QTransform about(QPointF pivot, double degrees, double sx = 1, double sy = 1)
{
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(degrees);
    t.scale(sx, sy);
    t.translate(-pivot.x(), -pivot.y());
    return t;
}

QPen strokeOf(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void strokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& color, double width)
{
    painter.setPen(strokeOf(color, width));
    painter.drawLine(from, to);
}

// Fills `shape` inside a layer of its own and cuts `cuts` out of it, so the cuts show whatever lies
// under the glyph and erase nothing else.
void fillCut(QPainter& painter, const QPainterPath& shape, const QList<QPainterPath>& cuts, const QColor& color)
{
    const QTransform world = painter.combinedTransform();
    // Measured in device coordinates, so the layer is only as large as the glyph; the extra unit
    // keeps the soft edges.
    const QRectF bounds = world.map(shape).boundingRect().adjusted(-1, -1, 1, 1);
    const QRect area = bounds.toAlignedRect();
    if (area.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // An area of 20 by 20 at a pixel ratio of 2 gets 40 by 40 pixels, which keeps the glyph sharp.
    QImage layer(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter cut(&layer);
        cut.setRenderHint(QPainter::Antialiasing);
        cut.translate(-area.topLeft());
        cut.setTransform(world, true);
        cut.fillPath(shape, color);
        // Clear erases wherever the pen covers, whatever its colour.
        cut.setCompositionMode(QPainter::CompositionMode_Clear);
        cut.setPen(strokeOf(Qt::black, kCutWidth));
        cut.setBrush(Qt::NoBrush);
        for (const QPainterPath& path : cuts)
            cut.drawPath(path);
    }
    painter.save();
    // The area is in device coordinates already; with the transform left on, scale and shift would
    // apply twice.
    painter.resetTransform();
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

// Mainly, a pushes out the left lobe and r the right one, while the tip (12, 21) and the notch
// (12, 6.4) stay put. Zero for both is the resting heart.
QPainterPath heartPath(double a, double r)
{
    QPainterPath path(QPointF(12, 21));
    path.cubicTo(10.4 - a, 20.4, 2.3 - a, 15.3 + 0.3 * r, 2.1 - 0.3 * a, 9.2);
    path.cubicTo(1.6 - a, 3 - a, 8.4 + 0.3 * a, 1.9 - a, 12, 6.4);
    path.cubicTo(15.3 + r, 1.1 - 0.4 * r, 22.3 + 0.6 * r, 3.6 - r, 22, 9.9);
    path.cubicTo(21.8, 15 + r, 14, 20.6, 12, 21);
    path.closeSubpath();
    return path;
}

QPainterPath leftCup()
{
    QPainterPath path(QPointF(3.2, 11.3));
    path.cubicTo(4.8, 10.6, 6.5, 10.9, 6.8, 12.3);
    path.lineTo(7.1, 18.8);
    path.cubicTo(7.1, 19.9, 6.3, 20.5, 5.3, 20.5);
    path.lineTo(3.3, 20.5);
    path.cubicTo(2.2, 20.5, 1.3, 19.6, 1.3, 18.5);
    path.lineTo(1.3, 13.5);
    path.cubicTo(1.3, 12.4, 2.1, 11.6, 3.2, 11.3);
    path.closeSubpath();
    return path;
}

// The left cup mirrored across the head and set a little lower.
QPainterPath rightCup()
{
    // x becomes 23.9 - x, so the outer edge at 1.3 lands at 22.6.
    return QTransform(-1, 0, 0, 1, 23.9, 0.3).map(leftCup());
}

// Only the thumb's points move: a value of 1 lifts its base from 4.4 to 3.9, and a negative one
// lowers it.
QPainterPath handPath(double thumb)
{
    QPainterPath path(QPointF(7.5, 11.8));
    path.lineTo(10.9, 4.4 - 0.5 * thumb);
    path.cubicTo(11.3, 1.6 - 0.25 * thumb, 14.4, 2 - 0.3 * thumb, 14.6, 4.5 - 0.35 * thumb);
    path.lineTo(14.2, 9.4);
    path.lineTo(19.5, 9.6);
    path.cubicTo(21.1, 9.6, 22.2, 10.9, 21.9, 12.4);
    path.lineTo(21.1, 18.7);
    path.cubicTo(20.9, 19.9, 19.9, 20.8, 18.7, 20.8);
    path.lineTo(10, 20.8);
    path.cubicTo(8.6, 20.8, 7.5, 19.8, 7.5, 18.6);
    path.closeSubpath();
    return path;
}

} // namespace

// One frame's values: p is the pose, c the pulse's progress, k its strength, b a swell that peaks
// midway and e a springy push that may go negative. env yields 0 unless a pulse plays.
struct ReactionIconPainter::Inputs {
    double p = 0;
    double c = 1;
    bool playing = false;
    double k = 1;
    double b = 0;
    double e = 0;

    double env(double a, double b1, double c1, double d) const
    {
        return playing ? ReactionFeedback::envelope(c, a, b1, c1, d) * k : 0;
    }
};

int ReactionIconPainter::overflowFor(double size)
{
    return int(std::ceil(size * kBurstReach));
}

Reaction ReactionIconPainter::normalised() const
{
    // Must map as ReactionFeedback does, or a maybe glyph would not recognise its own pulse in
    // confirmation.
    return reaction == Reaction::maybe ? Reaction::skip : reaction;
}

double ReactionIconPainter::confirmation() const
{
    if (feedback && feedback->current() == normalised())
        return feedback->progress();
    // Another reaction's pulse, or none, counts as one that has ended.
    return 1;
}

bool ReactionIconPainter::atRest() const
{
    const Inputs in = inputs();
    return in.p == 0 && !in.playing;
}

ReactionIconPainter::Inputs ReactionIconPainter::inputs() const
{
    Inputs in;
    // The margin above 1 lets the pose overshoot a little while bounding the distortion.
    in.p = preview ? std::clamp(preview->currentValue().toDouble(), 0.0, 1.1) : 0.0;
    in.c = confirmation();
    in.playing = in.c > 0 && in.c < 1;
    in.k = feedback ? feedback->intensity() : 1.0;
    if (in.playing) {
        const double s = std::sin(std::numbers::pi * in.c);
        in.b = s * s;
        // A small dip, the main push, then a rebound: about -0.17 at c = 0.12, 1 at 0.33 and 0.4
        // at 0.67, each times k.
        in.e = in.k * (gauss(in.c, 0.33, 0.14) - 0.28 * gauss(in.c, 0.12, 0.08) + 0.40 * gauss(in.c, 0.67, 0.10));
    }
    return in;
}

void ReactionIconPainter::paint(QPainter& painter, QSizeF size) const
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const Inputs in = inputs();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / kBox, size.height() / kBox);
    painter.translate(kGridShift, kGridShift);
    switch (normalised()) {
    case Reaction::good:
        paintThumb(painter, in);
        break;
    case Reaction::fire:
        paintHeart(painter, in);
        break;
    default:
        paintHeadphones(painter, in);
        break;
    }
    painter.restore();
}

void ReactionIconPainter::paintHeadphones(QPainter& painter, const Inputs& in) const
{
    painter.translate(0, -2 * in.e);
    // Draws the band's control points inward and down while its ends stay fixed; the cups below
    // tilt and shift by the same amount.
    const double v = 1.1 * in.p + 2.1 * in.e;
    QPainterPath band(QPointF(3.6, 13));
    band.cubicTo(2.8 + v, 1.8 + 0.65 * v, 21.2 - v, 1.8 + 0.65 * v, 20.4, 13);
    painter.strokePath(band, strokeOf(color, 2.5));

    QTransform left;
    left.translate(0.34 * v, -0.5 * in.e);
    painter.fillPath((about({4, 12}, -5 * v) * left).map(leftCup()), color);
    QTransform right;
    right.translate(-0.34 * v, -0.3 * in.e);
    painter.fillPath((about({20, 12}, 5 * v) * right).map(rightCup()), color);

    if (in.b <= 0)
        return;
    // Fully opaque once b reaches 0.5, thus from a quarter to three quarters of the pulse.
    const QColor bar = withAlpha(color, color.alphaF() * std::min(2 * in.b, 1.0));
    for (int i = 0; i < 3; ++i) {
        // Half the bar's height, between 2 and 5 units at b = 1. The 1.7 * i sets the three bars
        // out of step.
        const double reach = ((3 * std::sin(13 * in.c - 1.7 * i) + 6) * in.b + 1) / 2;
        const double x = 9 + 3 * i;
        strokeLine(painter, {x, 13.5 - reach}, {x, 13.5 + reach}, bar, 1.5);
    }
}

void ReactionIconPainter::paintThumb(QPainter& painter, const Inputs& in) const
{
    const double e3 = in.env(0.08, 0.28, 0.48, 1.0);
    const double thumb = in.p + 3.4 * in.e;
    painter.save();
    QTransform lift;
    lift.translate(0, -4 * e3);
    // Turns about the lower left of the hand, then lifts. At e3 = 1 the pulse adds 16 degrees, 12%
    // in size and 4 units of height.
    painter.setTransform(about({7, 20}, -5 * in.p - 16 * e3, 1 + 0.12 * e3, 1 + 0.12 * e3) * lift, true);
    QPainterPath upper(QPointF(15.2, 13.4 - 0.4 * in.e));
    upper.lineTo(20.8, 13.6 - 0.35 * in.e);
    QPainterPath lower(QPointF(15.4, 16.6 - 0.15 * in.e));
    lower.lineTo(20, 16.8 - 0.15 * in.e);
    fillCut(painter, handPath(thumb), {upper, lower}, color);
    QPainterPath cuff;
    cuff.addRoundedRect(QRectF(2, 11.4, 4, 9.9), 1.2, 1.2);
    painter.fillPath(cuff, color);
    painter.restore();

    const double flash = std::clamp(e3, 0.0, 1.0);
    if (flash <= 0)
        return;
    const QColor sparkle = withAlpha(color, color.alphaF() * flash);
    // At e3 = 1 this sparkle runs from (20, -1) to (23, -3), which ends above the box, where the
    // icon's overflow layer shows it.
    const QPointF first(18 + 2 * e3, 3 - 4 * e3);
    const QPointF second(22 + e3, 7 - 2 * e3);
    strokeLine(painter, first, first + QPointF(3 * e3, -2 * e3), sparkle, 2.1);
    strokeLine(painter, second, second + QPointF(3 * e3, 0.2), sparkle, 2.1);
}

void ReactionIconPainter::paintHeart(QPainter& painter, const Inputs& in) const
{
    // e1 carries the leap and e2 the shorter flash of rays; s1 and s2 squash the heart wider and
    // flatter just before the leap and near its end.
    const double e1 = in.env(0.10, 0.32, 0.57, 0.92);
    const double e2 = in.env(0.25, 0.38, 0.45, 0.67);
    const double s1 = in.playing ? in.k * gauss(in.c, 0.085, 0.055) : 0;
    const double s2 = in.playing ? in.k * gauss(in.c, 0.90, 0.055) : 0;
    const QPointF pivot(12, 14);

    for (int i = 0; i < 2 && in.playing; ++i) {
        const double sign = i == 0 ? -1 : 1;
        // The right heart sets off 0.04 later, yet both are gone at 0.91. At d = 1 a heart sits 26
        // units to the side and 27 up, at 0.68 of its size.
        const double d = in.k * ReactionFeedback::ease(0.13 + 0.04 * i, 0.38 + 0.04 * i, in.c) *
                         (1 - ReactionFeedback::ease(0.57 + 0.04 * i, 0.91, in.c));
        if (d <= 0)
            continue;
        QTransform place;
        place.translate(12 + sign * 26 * d, 14 - 27 * d);
        place.rotate(sign * 30 * d);
        place.scale(0.68 * d, 0.68 * d);
        place.translate(-12, -14);
        painter.fillPath(place.map(heartPath(0, 0)), withAlpha(color, color.alphaF() * std::min(2 * d, 1.0)));
    }

    const double flash = std::clamp(e2, 0.0, 1.0);
    if (flash > 0) {
        const QColor ray = withAlpha(color, color.alphaF() * flash);
        // With y pointing down, -90 is straight up. At e2 = 1 that ray runs from y = -27 to -31.
        for (double degrees : {-140.0, -90.0, -40.0}) {
            const double angle = degrees * std::numbers::pi / 180;
            const QPointF direction(std::cos(angle), std::sin(angle));
            const QPointF from = QPointF(12, 2) + direction * (24 + 5 * e2);
            strokeLine(painter, from, from + direction * (4 * e2), ray, 1.9);
        }
    }

    // The pose fades as the leap grows, so a hovered heart doesn't add its full lean to the jump.
    const double pose = in.p * (1 - e1);
    const double w = 1.2 * pose + in.e;
    // The factor b brings the wobble to zero at both ends of the pulse, so it starts and stops
    // without a jerk.
    const double wobble = in.playing ? 0.6 * std::sin(9 * in.c) * in.b : 0;
    const double a = 0.8 * w;
    const double r = 0.7 * w + wobble;
    QTransform lift;
    lift.translate(0, -(15 * e1 + 2.5 * pose));
    const QTransform heart = about(pivot, -5 * e1 - 6 * pose, 1 + 0.2 * pose + 0.6 * e1 + 0.13 * s1 + 0.08 * s2,
                                   1 + 0.24 * pose + 0.48 * e1 - 0.18 * s1 - 0.09 * s2) *
                             lift;
    painter.save();
    painter.setTransform(heart, true);
    // Follows a and r like the left lobe, which keeps the cut inside the bent outline.
    QPainterPath highlight(QPointF(7.4 - 0.25 * a, 6.3 - 0.4 * a));
    highlight.cubicTo(5.8 - 0.4 * a, 6.2 - 0.3 * a, 5.3 - 0.5 * a, 7.8 + 0.25 * r, 5.8 - 0.3 * a, 9.4 + 0.25 * r);
    fillCut(painter, heartPath(a, r), {highlight}, color);
    painter.restore();
}

bool ReactionIconPainter::shouldRepaint(const ReactionIconPainter& old) const
{
    // Compares which sources are used, not their current values; changes in those reach the icon
    // through its connections.
    return normalised() != old.normalised() || color != old.color || preview != old.preview || feedback != old.feedback;
}

} // namespace qb
