/*
 * Checks the geometry that draws the track as one outline: a horizontal band from which the pill
 * rises as a capsule, joined by rounded fillets. VibeSilhouette gives the fillet radius that fits
 * and the height of the joined edge at a given x; VibeTrackShape gives the band's thickness,
 * samples the whole outline and stretches pills near an end. Expected values are worked out
 * separately from circle geometry. As y grows downwards, a smaller y means higher up.
 */
#include "core/utils/smooth_step.h"
#include "core/widgets/vibe/vibe_body.h"
#include "core/widgets/vibe/vibe_silhouette.h"
#include "core/widgets/vibe/vibe_track_shape.h"

#include <QRectF>
#include <QSizeF>
#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A capsule of end radius 20 standing out of a band whose top is at 20.
const QRectF kCapsule(100, 4, 60, 40);
// Half the capsule's height of 40, so its end circles are centred at (120, 24) and (140, 24).
constexpr double kRadius = 20;
constexpr double kTop = 20;
// Narrow enough that the fillet is smaller than the capsule's radius.
constexpr double kReach = 6;

// Top of an end circle at horizontal distance `e` from its centre, by Pythagoras: for 10 it is 24
// - sqrt(300) = 6.68. `e` must not exceed the radius, or the root has no real value.
double circleTop(double e)
{
    return kCapsule.top() + kRadius - std::sqrt(kRadius * kRadius - e * e);
}

TEST(VibeSilhouette, JoinAtTable)
{
    struct Case {
        const char* name;
        double x;
        double y;
        double radius;
        double expected;
    };
    // A radius of zero or less means there is no capsule, and a band at or above the capsule's top
    // hides it; in these cases the band's own y comes back. At x = 110 the point is 10 px from the
    // left circle's centre.
    const Case cases[] = {
        {"no capsule", 130, kTop, 0, kTop},
        {"negative radius", 130, kTop, -3, kTop},
        {"band above the capsule", 130, 2, kRadius, 2},
        {"band at the capsule's top", 130, kCapsule.top(), kRadius, kCapsule.top()},
        {"two radii left of the end circle", 80, kTop, kRadius, kTop},
        {"two radii right of the end circle", 180, kTop, kRadius, kTop},
        {"straight part", 130, kTop, kRadius, kCapsule.top()},
        {"on the end circle", 110, kTop, kRadius, circleTop(10)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VibeSilhouette::joinAt(kCapsule, c.x, c.y, c.radius, kReach), c.expected, 1e-9) << c.name;
}

TEST(VibeSilhouette, FilletTouchesTheBandAtDAndTheEndCircleAtT)
{
    // For these numbers (20 + f)^2 - (4 + f)^2 = 26^2, that is 384 + 32f = 676, so f = 9.125.
    const double f = VibeSilhouette::fitFillet(kTop, kCapsule.top() + kRadius, kRadius, kReach);
    ASSERT_GT(f, 0);
    ASSERT_LE(f, kRadius);
    // Height of the fillet's centre relative to the end circle's: 20 - 9.125 - 24 = -13.125, so it
    // lies above it.
    const double v = kTop - f - (kCapsule.top() + kRadius);
    // Touching circles have their centres 20 + f apart. With the vertical part known, Pythagoras
    // gives the horizontal part, 26.
    const double d = std::sqrt((kRadius + f) * (kRadius + f) - v * v);
    // The touching point lies on the line between the centres, 20 / 29.125 of the way along: 26 *
    // 0.687 = 17.85.
    const double t = kRadius * d / (kRadius + f);
    // The fillet's centre sits `reach` + c from the end circle's centre, on the band's side.
    EXPECT_NEAR(d, kReach + kRadius, 1e-9);
    const double left = kCapsule.left() + kRadius;
    EXPECT_NEAR(VibeSilhouette::joinAt(kCapsule, left - d, kTop, kRadius, kReach), kTop, 1e-9);
    EXPECT_NEAR(VibeSilhouette::joinAt(kCapsule, left - t, kTop, kRadius, kReach), circleTop(t), 1e-9);
    // Between the two it lies above both the band and the circle, and it is continuous.
    double previous = kTop;
    // Walks from the band towards the capsule in quarter pixels. The edge may only rise, and a
    // step of 1.5 px or more would mean a break in the curve.
    for (double e = d; e >= t; e -= 0.25) {
        const double y = VibeSilhouette::joinAt(kCapsule, left - e, kTop, kRadius, kReach);
        EXPECT_LE(y, kTop + 1e-9) << e;
        EXPECT_LE(y, previous + 1e-9) << e;
        EXPECT_LT(std::abs(y - previous), 1.5) << e;
        previous = y;
    }
    // Just past D the band's own top holds.
    EXPECT_EQ(VibeSilhouette::joinAt(kCapsule, left - d - 0.5, kTop, kRadius, kReach), kTop);
}

TEST(VibeSilhouette, FitFilletTable)
{
    struct Case {
        const char* name;
        double y;
        double reach;
        double expected;
    };
    const double centre = 24;
    // With the band through the centre the equation becomes (20 + f)^2 - f^2 = 30^2, so f = 500 /
    // 40 = 12.5. A reach of -20 leaves a span of 0, and the result is 0 rather than a negative
    // radius.
    const Case cases[] = {
        {"band top at or above the capsule's top", centre - kRadius, 10, kRadius},
        {"band top far above", 0, 10, kRadius},
        {"no room at all", kTop, -kRadius, 0},
        {"wide room is capped at the capsule radius", kTop, 500, kRadius},
        {"band through the centre", centre, 10, (30.0 * 30 - 400) / 40},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VibeSilhouette::fitFillet(c.y, centre, kRadius, c.reach), c.expected, 1e-9) << c.name;
}

TEST(VibeTrackShape, BandIsTheFullTrackLessEightWithoutAVibeAndEightWithOne)
{
    struct Case {
        double level;
        double height;
        double expected;
    };
    // The level blends between the two thicknesses: halfway at height 48 gives (40 + 8) / 2 = 24.
    // Very low tracks have limits: 10 px without a vibe gives 4, not 2, and 6 px with one gives
    // the full 6.
    for (const Case& c : {Case{0, 48, 40}, Case{1, 48, 8}, Case{0.5, 48, 24}, Case{0, 40, 32}, Case{1, 40, 8},
                          Case{0, 10, 4}, Case{1, 6, 6}}) {
        EXPECT_DOUBLE_EQ(VibeTrackShape::band(c.level, c.height), c.expected) << c.level << ' ' << c.height;
    }
}

TEST(VibeTrackShape, OutlineSamplesFinelyWhereTheCapsCurve)
{
    VibeBody body(false);
    const QRectF pill(196, 4, 88, 40);
    // A width of 479 does not divide evenly into the steps, so the last step has to be cut short
    // to end on the edge.
    const VibeOutline outline = VibeTrackShape::outline(pill, 479, 24, 48, body);
    ASSERT_EQ(outline.xs.size(), outline.halves.size());
    EXPECT_EQ(outline.xs.front(), 0);
    EXPECT_EQ(outline.xs.back(), 479);
    const double sixth = 479 / 6.0;
    for (size_t i = 1; i < outline.xs.size(); ++i) {
        const double from = outline.xs[i - 1];
        const double step = outline.xs[i] - from;
        // The step depends on where it starts: 0.5 px in the first and last sixth (79.83 px), 2 px
        // between them.
        const double expected = from < sixth || from > 479 - sixth ? 0.5 : 2.0;
        if (i + 1 < outline.xs.size())
            ASSERT_DOUBLE_EQ(step, expected) << from;
        else
            ASSERT_TRUE(step > 0 && step <= expected) << from;
    }
    // Without a vibe: a 40 px band with round ends, the pill hidden inside it.
    EXPECT_DOUBLE_EQ(outline.halves[outline.xs.size() / 2], 20);
    EXPECT_DOUBLE_EQ(outline.halves.front(), 0);
    EXPECT_DOUBLE_EQ(outline.halves.back(), 0);
}

TEST(VibeTrackShape, WithAVibeTheLineIsThinAndThePillRisesFromIt)
{
    VibeBody body(true);
    const QRectF pill(196, 4, 88, 40);
    const VibeOutline outline = VibeTrackShape::outline(pill, 480, 24, 48, body);
    // Half height at the first sample at or to the right of `x`; the samples ascend, so the first
    // hit is the nearest on that side.
    const auto halfAt = [&](double x) {
        for (size_t i = 0; i < outline.xs.size(); ++i) {
            if (outline.xs[i] >= x)
                return outline.halves[i];
        }
        return outline.halves.back();
    };
    // The line is 8 px thick, so half of it is 4; at the pill's centre it is half of 40.
    EXPECT_DOUBLE_EQ(halfAt(100), 4);
    EXPECT_DOUBLE_EQ(halfAt(400), 4);
    EXPECT_DOUBLE_EQ(halfAt(240), 20);
    // The fillet widens the line before the capsule starts.
    EXPECT_GT(halfAt(190), 4);
    // 190 is 6 px to the left of the pill, inside the fillet.
    EXPECT_LT(halfAt(190), 20);
    // Around the centre line y = 24 the pill reaches up to 4 and the line only to 20, so (240, 5)
    // is inside and (100, 15) is not.
    const QPainterPath shape = outline.path(24);
    EXPECT_TRUE(shape.contains(QPointF(240, 5)));
    EXPECT_FALSE(shape.contains(QPointF(100, 15)));
    EXPECT_TRUE(outline.path(24, 3).boundingRect().height() < shape.boundingRect().height());
}

TEST(VibeTrackShape, FlushStretchesOnlyPillsNearAnEnd)
{
    const QSizeF size(480, 48);
    struct Case {
        const char* name;
        QRectF pill;
        QRectF expected;
    };
    const double r = 20;
    // A pill 4 px from an end is stretched by those 4 px while its far edge stays put: 4 to 76
    // becomes 0 to 76. The stretch fades to nothing once the gap reaches 4 + r = 24, and a pill
    // without width is left alone.
    const Case cases[] = {
        {"at the left end", QRectF(4, 4, 72, 40), QRectF(0, 4, 76, 40)},
        {"touching the left end", QRectF(0, 4, 72, 40), QRectF(0, 4, 72, 40)},
        {"half a pixel from it", QRectF(0.5, 4, 72, 40), QRectF(0, 4, 72.5, 40)},
        {"4 + r from the left end", QRectF(4 + r, 4, 72, 40), QRectF(4 + r, 4, 72, 40)},
        {"further in", QRectF(200, 4, 72, 40), QRectF(200, 4, 72, 40)},
        {"at the right end", QRectF(404, 4, 72, 40), QRectF(404, 4, 76, 40)},
        {"part way into the fade", QRectF(4 + r / 2, 4, 72, 40),
         QRectF(4 + r / 2 - 4 * (1 - smoothStep(0.5)), 4, 72 + 4 * (1 - smoothStep(0.5)), 40)},
        {"no size", QRectF(2, 4, 0, 40), QRectF(2, 4, 0, 40)},
    };
    for (const Case& c : cases) {
        const QRectF flushed = VibeTrackShape::flush(c.pill, size);
        EXPECT_NEAR(flushed.left(), c.expected.left(), 1e-9) << c.name;
        EXPECT_NEAR(flushed.right(), c.expected.right(), 1e-9) << c.name;
        // Only the horizontal extent may change, so top and bottom are compared exactly.
        EXPECT_EQ(flushed.top(), c.expected.top()) << c.name;
        EXPECT_EQ(flushed.bottom(), c.expected.bottom()) << c.name;
    }
}

} // namespace
} // namespace qb
