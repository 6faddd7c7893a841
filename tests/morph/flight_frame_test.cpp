/*
 * Checks the arithmetic behind a flight without widgets or a clock: interval curves, the geometry
 * between two rects, the full frame with its colours, opacities and shape, and the landing bump.
 * Each function gets fixed input and a progress value and is compared with numbers worked out by
 * hand. Progress may leave the range 0 to 1, because the spring overshoots, so many cases check
 * which values follow it and which stop at the ends.
 */
#include "morph/frame/interval_curve.h"
#include "morph/frame/morph_flight_geometry.h"
#include "morph/frame/morph_frame.h"
#include "morph/frame/morph_landing_bump.h"
#include "support/nan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace qb {
namespace {

RoundedBorder rectangle(double radius, std::optional<BorderSide> side = std::nullopt)
{
    return {RoundedBorder::Kind::roundedRectangle, radius, side};
}

RoundedBorder superellipse(double radius, std::optional<BorderSide> side = std::nullopt)
{
    return {RoundedBorder::Kind::roundedSuperellipse, radius, side};
}

TEST(IntervalCurve, RunsOnlyInsideItsInterval)
{
    // The curve rescales its interval to 0 to 1 and holds the ends outside it: 0.425 lies 0.125
    // into a span of 0.25, which gives 0.5. The eased curve below also reaches its middle at
    // 0.625, as 0.275 / 0.55 is 0.5, and then applies the easing.
    const IntervalCurve linear{0.3, 0.55, std::nullopt};
    EXPECT_EQ(linear.transform(0), 0);
    EXPECT_EQ(linear.transform(0.2), 0);
    EXPECT_DOUBLE_EQ(linear.transform(0.425), 0.5);
    EXPECT_EQ(linear.transform(0.8), 1);
    EXPECT_EQ(linear.transform(1), 1);
    const IntervalCurve eased{0.35, 0.9, CubicBezier::easeOut};
    EXPECT_DOUBLE_EQ(eased.transform(0.625), CubicBezier::easeOut.transform(0.5));
}

TEST(MorphFlightGeometry, UniformRadiusNeedsOneCircularRadiusOnEveryCorner)
{
    const QSizeF size(40, 40);
    RoundedBorder elliptical = rectangle(16);
    elliptical.radius.topLeft = {16, 12};
    RoundedBorder oneDiffers = rectangle(16);
    oneDiffers.radius.bottomRight = {12, 12};
    EXPECT_EQ(uniformMorphRadius(rectangle(16), size), 16);
    // The radius is limited to half the shorter side, so 30 becomes 20 on a 40 × 40 box, while 28
    // fits a 300 × 150 one, where the limit is 75.
    EXPECT_EQ(uniformMorphRadius(rectangle(30), size), 20);
    EXPECT_EQ(uniformMorphRadius(superellipse(28), QSizeF(300, 150)), 28);
    EXPECT_EQ(uniformMorphRadius(elliptical, size), std::nullopt);
    EXPECT_EQ(uniformMorphRadius(oneDiffers, size), std::nullopt);
}

TEST(MorphFlightGeometry, ConcentricRadiusStaysWithinTheRectangle)
{
    const QRectF shorterSide30(0, 0, 50, 30);
    // The limit here is 30 / 2 = 15. Blending 16 and 40 halfway gives 28, cut to 15; -10 and 0
    // give -5, raised to 0; 10 and 14 give 12, which fits. A NaN progress yields the limit 15, not
    // the end radius 14.
    EXPECT_EQ(morphConcentricRadius(shorterSide30, 16, 40, 0.5), 15);
    EXPECT_EQ(morphConcentricRadius(shorterSide30, -10, 0, 0.5), 0);
    EXPECT_EQ(morphConcentricRadius(shorterSide30, 10, 14, 0.5), 12);
    EXPECT_EQ(morphConcentricRadius(shorterSide30, 10, 14, nan), 15);
}

TEST(MorphFlightGeometry, CentreFollowsTheSpringPastBothEndsWhileTheSizeStops)
{
    const QRectF source(10, 20, 40, 40);     // centre (30, 40)
    const QRectF target(100, 200, 300, 150); // centre (250, 275)
    const RoundedBorder tag = rectangle(16), surface = superellipse(28);
    struct Case {
        double t;
        QPointF centre;
        QSizeF size;
    };
    const Case cases[] = {
        {0, {30, 40}, {40, 40}},         {0.5, {140, 157.5}, {170, 95}}, {1, {250, 275}, {300, 150}},
        {1.1, {272, 298.5}, {300, 150}}, {-0.1, {8, 16.5}, {40, 40}},
    };
    // At 1.1 the centre's x is 30 + 1.1 × 220 = 272 and its y is 40 + 1.1 × 235 = 298.5, but the
    // size stays 300 × 150. At -0.1 the centre moves to (8, 16.5) with the source's size. Both
    // radii are returned unblended at each progress.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const MorphFlightGeometry geometry = morphFlightGeometry(source, tag, target, surface, c.t);
        EXPECT_DOUBLE_EQ(geometry.rect.center().x(), c.centre.x());
        EXPECT_DOUBLE_EQ(geometry.rect.center().y(), c.centre.y());
        EXPECT_DOUBLE_EQ(geometry.rect.width(), c.size.width());
        EXPECT_DOUBLE_EQ(geometry.rect.height(), c.size.height());
        EXPECT_EQ(geometry.sourceRadius, 16);
        EXPECT_EQ(geometry.targetRadius, 28);
    }
    // A NaN progress counts as 1, so a broken value shows the target's size instead of spreading
    // NaN into the rect.
    EXPECT_EQ(morphFlightGeometry(source, tag, target, surface, nan).rect.size(), target.size());
    EXPECT_EQ(clampedMorphProgress(nan), 1);
    // A shrinking overshoot never gives a negative size.
    EXPECT_EQ(morphFlightGeometry(target, surface, QRectF(0, 0, 0, 0), tag, 1).rect.size(), QSizeF(0, 0));
}

// Source and target differ in colour, alpha, border width and corner kind, so a value taken from
// the wrong end shows up in the comparisons.
class MorphFrameTest : public ::testing::Test {
protected:
    const QColor sourceColor = QColor(0xff, 0x20, 0x40, 0x80);
    const QColor targetColor = QColor(0x00, 0xa0, 0xc0, 0xff);
    const QRectF source{10, 20, 40, 40};
    const QRectF target{100, 200, 300, 150};
    const RoundedBorder tag = rectangle(16, BorderSide{Qt::red, 1});
    const RoundedBorder surface = superellipse(28, BorderSide{Qt::blue, 3});

    // Only the source border and the elevations vary between calls; rects, colours and the target
    // border come from the fixture.
    MorphFrame frame(double t, const RoundedBorder& from, double sourceElevation = 0, double targetElevation = 0) const
    {
        return computeMorphFrame(sourceColor, source, from, sourceElevation, targetColor, target, surface,
                                 targetElevation, t);
    }
};

TEST_F(MorphFrameTest, StartsAsTheSourceAndEndsAsTheTarget)
{
    const MorphFrame start = frame(0, tag);
    EXPECT_EQ(start.rect, source);
    EXPECT_EQ(start.color, sourceColor);
    EXPECT_EQ(start.sourceOpacity, 1);
    EXPECT_EQ(start.contentOpacity, 0);
    EXPECT_EQ(start.contentScale, 0.95);
    EXPECT_EQ(start.elevation, 0);
    // Even at 0 the shape is already a superellipse, although the tag is a rounded rectangle; only
    // its radius and side are the tag's.
    EXPECT_EQ(start.shape, superellipse(16, tag.side));

    const MorphFrame end = frame(1, tag);
    EXPECT_EQ(end.rect, target);
    EXPECT_EQ(end.color, targetColor);
    EXPECT_EQ(end.sourceOpacity, 0);
    EXPECT_EQ(end.contentOpacity, 1);
    EXPECT_EQ(end.contentScale, 1);
    EXPECT_EQ(end.shape, surface);

    // Past the target the frame's values stay at the target's; only the centre overshoots.
    const MorphFrame over = frame(1.1, tag);
    EXPECT_EQ(over.rect.size(), target.size());
    EXPECT_EQ(over.contentOpacity, 1);
    EXPECT_EQ(over.color, targetColor);
}

TEST_F(MorphFrameTest, FadesTurnsAndGrowsWithinTheirIntervals)
{
    struct Case {
        double t;
        double sourceOpacity;
        double contentOpacity;
        double colorMix;
    };
    const double easedHalf = CubicBezier::easeOut.transform(0.5);
    // The rows follow from three intervals. The source fades from 0.05 to 0.3, the colour mixes
    // linearly from 0.3 to 0.55, and the content appears from 0.35 to 0.9 with easing. At 0.35 the
    // colour is therefore 0.05 / 0.25 = 0.2 of the way while the content is still invisible.
    const Case cases[] = {
        {0.05, 1, 0, 0},
        {0.175, 1 - easedHalf, 0, 0},
        {0.3, 0, 0, 0},
        {0.35, 0, 0, 0.2},
        {0.425, 0, CubicBezier::easeOut.transform(0.075 / 0.55), 0.5},
        {0.55, 0, CubicBezier::easeOut.transform(0.2 / 0.55), 1},
        {0.625, 0, easedHalf, 1},
        {0.9, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const MorphFrame f = frame(c.t, tag);
        EXPECT_NEAR(f.sourceOpacity, c.sourceOpacity, 1e-12);
        EXPECT_NEAR(f.contentOpacity, c.contentOpacity, 1e-12);
        EXPECT_NEAR(f.contentScale, 0.95 + 0.05 * c.contentOpacity, 1e-12);
        // QColor keeps its channels as 16-bit integers, so the colour checks need a wider
        // tolerance than the opacities, which are plain doubles.
        EXPECT_NEAR(f.color.redF(), sourceColor.redF() + (targetColor.redF() - sourceColor.redF()) * c.colorMix, 1e-4);
        EXPECT_NEAR(f.color.alphaF(), sourceColor.alphaF() + (targetColor.alphaF() - sourceColor.alphaF()) * c.colorMix,
                    1e-4);
    }
}

TEST_F(MorphFrameTest, ElevationRisesWithTheProgressToTheThreeHalves)
{
    // The rise uses progress to the power 1.5: 0.25 becomes 0.125, which gives 2 + 8 × 0.125 = 3.
    // Past 1 the elevation stays at the target's 10.
    EXPECT_DOUBLE_EQ(frame(0.25, tag, 2, 10).elevation, 2 + 8 * 0.125);
    EXPECT_DOUBLE_EQ(frame(1.3, tag, 2, 10).elevation, 10);
}

TEST_F(MorphFrameTest, ShapeIsAConcentricSuperellipseWhenBothRadiiAreKnown)
{
    const MorphFrame half = frame(0.5, tag);
    // The rectangle at 0.5 is 170 × 95, roomy enough for the plain blend of 16 and 28.
    EXPECT_EQ(half.shape.kind, RoundedBorder::Kind::roundedSuperellipse);
    EXPECT_EQ(half.shape.radius, BorderRadius(22));
    ASSERT_TRUE(half.shape.side);
    // The side width is blended as well: halfway between 1 and 3 is 2.
    EXPECT_EQ(half.shape.side->width, 2);
}

TEST_F(MorphFrameTest, ShapeFallsBackToCornerInterpolationWithoutAUniformRadius)
{
    RoundedBorder uneven = tag;
    uneven.radius.topLeft = {16, 8};
    const MorphFrame early = frame(0.25, uneven);
    EXPECT_EQ(early.shape.kind, RoundedBorder::Kind::roundedRectangle);
    // Each corner radius is blended per axis at 0.25: 16 to 28 gives 19, and 8 to 28 gives 13. The
    // corner kind cannot be blended, so it is the source's at 0.25 and the target's at 0.75.
    EXPECT_EQ(early.shape.radius.topLeft, (BorderRadius::Corner{19, 13}));
    EXPECT_EQ(early.shape.radius.topRight, (BorderRadius::Corner{19, 19}));
    EXPECT_EQ(frame(0.75, uneven).shape.kind, RoundedBorder::Kind::roundedSuperellipse);
    EXPECT_EQ(frame(1, uneven).shape, surface);
}

TEST(MorphLandingBump, PushesAgainstTheAxisAndStretchesAlongIt)
{
    struct Case {
        const char* name;
        QPointF axis;
        double value;
        QPointF offset;
        double scaleX, scaleY;
    };
    const Case cases[] = {
        {"no axis counts as down", {0, 0}, 0.5, {0, -70}, 0.865, 1.3},
        {"an axis shorter than 1 too", {0.5, 0.5}, 0.5, {0, -70}, 0.865, 1.3},
        {"horizontal", {-200, 50}, 0.1, {13.581995002034647, -3.395498750508662}, 1.06, 0.973},
        {"below zero the bump reverses", {0, 10}, -0.2, {0, 28}, 1.054, 0.88},
        {"a diagonal counts as vertical", {3, 3}, 0.5, {-70 / std::sqrt(2), -70 / std::sqrt(2)}, 0.865, 1.3},
        {"at rest", {-200, 50}, 0, {0, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a distance of 140 and a stretch of 0.6, a value of 0.5 moves the tag 70 against the
        // axis. It scales by 1 + 0.6 × 0.5 = 1.3 along the main direction and by 1 - 0.27 × 0.5 =
        // 0.865 across it. The longer component picks the main direction, and a tie counts as
        // vertical.
        const MorphLandingBump bump = morphLandingBump(c.axis, 140, 0.6, c.value);
        EXPECT_NEAR(bump.offset.x(), c.offset.x(), 1e-9);
        EXPECT_NEAR(bump.offset.y(), c.offset.y(), 1e-9);
        EXPECT_NEAR(bump.scaleX, c.scaleX, 1e-12);
        EXPECT_NEAR(bump.scaleY, c.scaleY, 1e-12);
    }
}

TEST(MorphLandingBump, BumpedRectScalesAboutTheMovedCentre)
{
    // The centre (20, 20) moves up by 70 to y = -50, and the size is then scaled about that point:
    // 40 × 0.865 wide and 40 × 1.3 = 52 high. At value 0 the rect comes back unchanged.
    const QRectF bumped = morphBumpedRect(QRectF(0, 0, 40, 40), QPointF(0, 1), 0.5);
    EXPECT_DOUBLE_EQ(bumped.center().x(), 20);
    EXPECT_DOUBLE_EQ(bumped.center().y(), -50);
    EXPECT_DOUBLE_EQ(bumped.width(), 40 * 0.865);
    EXPECT_DOUBLE_EQ(bumped.height(), 52);
    EXPECT_EQ(morphBumpedRect(QRectF(5, 6, 40, 30), QPointF(1, 0), 0), QRectF(5, 6, 40, 30));
}

} // namespace
} // namespace qb
