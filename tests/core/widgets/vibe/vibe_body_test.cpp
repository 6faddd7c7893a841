/*
 * Checks VibeBody, a row of points along the track that travel between 0 and 1 on springs, using a
 * fake clock. setLying() takes whether to skip the animation, the target (true for 1, false for 0)
 * and the slot's centre as a fraction of the width. The body also drives a Suminagashi simulation,
 * and its ticker must stop once both have come to rest.
 */
#include "core/widgets/vibe/vibe_body.h"
#include "support/fake_time.h"
#include "support/signal_counter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The centre of slot 3 (joy) as a fraction of the width, and the wave point nearest it.
constexpr double kJoyCentre = 3.5 / 6;
// 0.5833 * 128 is 74.67, so point 75 is the nearest.
constexpr int kJoyPoint = 75;

TEST(WaveSpring, IsThreeHundredMillisecondsWithBounce)
{
    const SpringDescription spring = VibeBody::waveSpring();
    EXPECT_DOUBLE_EQ(spring.mass, 1);
    // With mass 1 the stiffness is (2 * pi / 0.3)^2 = 438.65, and the damping is 2 * 0.7 *
    // sqrt(438.65) = 29.32.
    EXPECT_NEAR(spring.stiffness, 4 * std::numbers::pi * std::numbers::pi / 0.09, 1e-9);
    EXPECT_NEAR(spring.stiffness, 438.65, 0.01);
    EXPECT_NEAR(spring.damping, 29.32, 0.01);
    EXPECT_NEAR(spring.dampingRatio(), 0.7, 1e-12);
}

TEST(VibeBody, CreatedLyingIsAtOneEverywhereWithoutTicking)
{
    FakeTime time;
    VibeBody body(true);
    for (int i = 0; i < VibeBody::wavePoints; ++i)
        EXPECT_EQ(body.value(i), 1) << i;
    EXPECT_EQ(body.mean(), 1);
    // Fractions beyond either end and between two points must read 1 as well.
    for (double f : {-0.5, 0.0, 0.3, 0.5001, 1.0, 2.0})
        EXPECT_EQ(body.at(f), 1) << f;
    EXPECT_FALSE(body.ticking());
    // moving() is not the same as ticking(): a body resting at 1 still counts as moving, while one
    // resting at 0 does not.
    EXPECT_TRUE(body.moving());
}

TEST(VibeBody, SameLyingChangesNothing)
{
    FakeTime time;
    VibeBody body(false);
    testing::SignalCounter changes(&body, &VibeBody::changed);
    // The target is already 0, so asking for an animation starts none and notifies nobody.
    body.setLying(false, false, kJoyCentre);
    time.advance(100ms);
    EXPECT_FALSE(body.ticking());
    EXPECT_FALSE(body.moving());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(body.mean(), 0);
}

TEST(VibeBody, ReducedMotionJumpsToTheEndAndNotifiesOnce)
{
    FakeTime time;
    VibeBody body(false);
    testing::SignalCounter changes(&body, &VibeBody::changed);
    body.setLying(true, true, kJoyCentre);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(body.mean(), 1);
    EXPECT_FALSE(body.ticking());
    // Nor does a touch start any marbling.
    body.follow(true, 200);
    time.advance(100ms);
    EXPECT_FALSE(body.ticking());
    EXPECT_EQ(changes.count(), 1);
    // Each jump notifies once; the touch in between added nothing to the count.
    body.setLying(true, false, kJoyCentre);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(body.mean(), 0);
}

TEST(VibeBody, ShowingAVibeThinsTheFarEndFirstAndReachesTheSlotAfterTheCrossing)
{
    FakeTime time;
    VibeBody body(false);
    body.setLying(false, true, kJoyCentre);
    time.advance(160ms);
    // The thinning runs from the far (left) end towards the slot.
    EXPECT_GT(body.value(0), body.value(30));
    EXPECT_GT(body.value(30), 0);
    // The right end has begun as well, while the slot between the two ends has not.
    EXPECT_GT(body.value(128), 0);
    EXPECT_EQ(body.value(kJoyPoint), 0);
    time.advance(100ms);
    // At 260 ms the slot is still untouched; by 360 ms it has started to rise.
    EXPECT_EQ(body.value(kJoyPoint), 0);
    time.advance(100ms);
    EXPECT_GT(body.value(kJoyPoint), 0);
    time.advance(1500ms);
    // Every point lands exactly on its target, and the ticker stops.
    for (int i = 0; i < VibeBody::wavePoints; ++i)
        ASSERT_EQ(body.value(i), 1) << i;
    EXPECT_FALSE(body.ticking());
}

TEST(VibeBody, ClearingAVibeSwellsOutwardFromTheSlot)
{
    FakeTime time;
    VibeBody body(true);
    // The order is reversed here: the slot leaves 1 first, points 20 away on either side lag
    // behind it, and the left end has not started at 100 ms.
    body.setLying(false, false, kJoyCentre);
    time.advance(100ms);
    EXPECT_LT(body.value(kJoyPoint), 1);
    EXPECT_LT(body.value(kJoyPoint), body.value(kJoyPoint - 20));
    EXPECT_LT(body.value(kJoyPoint), body.value(kJoyPoint + 20));
    EXPECT_EQ(body.value(0), 1);
    time.advance(2s);
    EXPECT_EQ(body.mean(), 0);
    EXPECT_FALSE(body.moving());
}

TEST(VibeBody, FinishJumpsToTheEndWithoutNotifying)
{
    FakeTime time;
    VibeBody body(false);
    body.setLying(false, true, kJoyCentre);
    time.advance(50ms);
    // Attached only now, so the notifications of the first 50 ms are not counted.
    testing::SignalCounter changes(&body, &VibeBody::changed);
    body.finish();
    EXPECT_EQ(body.mean(), 1);
    EXPECT_FALSE(body.ticking());
    // finish() has to settle the inks too, not just the wave.
    EXPECT_TRUE(body.simulation().settled());
    EXPECT_EQ(changes.count(), 0);
}

TEST(VibeBody, HeldPressStirsUntilReleaseAndTheTickerStopsSoonAfter)
{
    FakeTime time;
    VibeBody body(true);
    Suminagashi& inks = body.simulation();
    // The pill's centre is 196 + 44 = 240, the position reported by the touch below.
    inks.place(QRectF(196, 4, 88, 40), 480);
    body.follow(true, 240);
    EXPECT_EQ(inks.agitation(), 1);
    time.advance(2s);
    // While held, the agitation falls from 1 to a floor of 0.35 and stays there, which keeps the
    // ticker running.
    EXPECT_EQ(inks.agitation(), 0.35);
    EXPECT_TRUE(body.ticking());
    body.follow(false, 240);
    time.advance(400ms);
    EXPECT_LT(inks.agitation(), 0.35);
    // Three seconds after the release the inks are at rest, and nothing needs the ticker any more.
    time.advance(2600ms);
    EXPECT_EQ(inks.agitation(), 0);
    EXPECT_TRUE(inks.settled());
    EXPECT_FALSE(body.ticking());
}

} // namespace
} // namespace qb
