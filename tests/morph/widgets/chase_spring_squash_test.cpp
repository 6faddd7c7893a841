#include "morph/widgets/chase_spring.h"
#include "morph/widgets/morph_squash.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ChaseSpringTest, RunsUntilItRestsAtItsTarget)
{
    ChaseSpring spring;
    spring.grab(QPointF(10, -4), QPointF(0, 0));
    // Grabbed where it is: the first tick finds it at rest, which still counts as running.
    EXPECT_TRUE(spring.tick(1.0 / 60));
    EXPECT_TRUE(spring.isResting());
    EXPECT_FALSE(spring.tick(1.0 / 60));

    spring.setTarget(QPointF(10, -4));
    EXPECT_FALSE(spring.tick(1.0 / 60)) << "the same target keeps it resting";

    spring.setTarget(QPointF(40, 20));
    EXPECT_FALSE(spring.tick(0)) << "no time, no step";
    int frames = 0;
    while (spring.tick(1.0 / 60))
        ++frames;
    EXPECT_EQ(spring.position(), QPointF(40, 20));
    EXPECT_EQ(spring.velocity(), QPointF(0, 0));
    // Critically damped at 900: about a third of a second, without overshoot.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 40);
}

TEST(ChaseSpringTest, NeverOvershootsAndStaysStableOnLongFrames)
{
    ChaseSpring spring;
    spring.grab({}, {});
    spring.setTarget(QPointF(100, 0));
    double highest = 0;
    // Long frames are sub-stepped, so even a whole second in one call stays bounded.
    for (double dt : {0.2, 1.0, 0.5}) {
        spring.tick(dt);
        highest = std::max(highest, spring.position().x());
    }
    EXPECT_LE(highest, 100.0);
    EXPECT_GT(highest, 99.0);
}

TEST(MorphSquashTest, FollowsTheAccelerationAlongX)
{
    const double dt = 1.0 / 60;
    // One or two samples give no acceleration: the value eases towards 0 from wherever it was.
    MorphSquash squash;
    EXPECT_EQ(squash.track(QPointF(0, 0), dt, 0), 0);
    EXPECT_EQ(squash.track(QPointF(10, 0), dt, dt), 0);

    struct Case {
        const char* name;
        double speedChange; // per frame, px/s
        int sign;
    };
    for (const Case& c : {Case{"speeding up", 600, 1}, Case{"slowing down", -600, -1}}) {
        SCOPED_TRACE(c.name);
        MorphSquash tracked;
        double x = 0, v = c.speedChange > 0 ? 0 : 3000;
        double value = 0;
        for (int frame = 0; frame < 12; ++frame) {
            value = tracked.track(QPointF(x, 0), dt, frame * dt);
            v += c.speedChange;
            x += v * dt;
        }
        EXPECT_EQ(value > 0 ? 1 : -1, c.sign);
        EXPECT_LE(std::abs(value), 0.3);
        // Accelerating along y counts against x.
        MorphSquash vertical;
        double y = 0, vy = c.speedChange > 0 ? 0 : 3000, yValue = 0;
        for (int frame = 0; frame < 12; ++frame) {
            yValue = vertical.track(QPointF(0, y), dt, frame * dt);
            vy += c.speedChange;
            y += vy * dt;
        }
        EXPECT_NEAR(yValue, -value, 1e-12);
    }

    // Old samples leave the window: after the motion stops, the value eases back towards 0.
    MorphSquash stopping;
    double value = 0;
    for (int frame = 0; frame < 10; ++frame)
        value = stopping.track(QPointF(frame * frame * 2.0, 0), dt, frame * dt);
    ASSERT_GT(value, 0);
    double later = value;
    for (int frame = 10; frame < 60; ++frame)
        later = stopping.track(QPointF(200, 0), dt, frame * dt);
    EXPECT_LT(std::abs(later), 0.05 * value);
    stopping.reset();
    EXPECT_EQ(stopping.value(), 0);
}

TEST(MorphSquashTest, OneOrTwoSamplesEaseAnEarlierValueTowardsZero)
{
    MorphSquash squash;
    const double dt = 1.0 / 60;
    for (int frame = 0; frame < 6; ++frame)
        squash.track(QPointF(frame * frame * 5.0, 0), dt, frame * dt);
    const double before = squash.value();
    ASSERT_GT(before, 0);
    // A pause longer than the window leaves only the new sample.
    const double after = squash.track(QPointF(100, 0), dt, 10);
    EXPECT_GT(after, 0);
    EXPECT_LT(after, before);
    EXPECT_NEAR(after, before * (1 - dt / 0.18), 1e-12);
}

} // namespace
} // namespace qb
