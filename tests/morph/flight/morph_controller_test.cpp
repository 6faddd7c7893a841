/*
 * Runs a MorphController on fake time, with no widgets, to pin which spring it picks, when it
 * hands off and what a switch to instant motion does to it. Its value goes to 1 on opening and
 * back to 0 on closing; the callback given to the constructor runs on the way down.
 */
#include "morph/controller/morph_controller.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using std::chrono::milliseconds;

struct SpringCase {
    const char* name;
    bool disable;
    bool closing;
    double stiffness;
    double damping;
};

TEST(MorphController, SpringsComeFromTheMotionsDurationAndBounce)
{
    FakeTime time;
    // With a mass of 1 the damping ratio is damping / (2 × √stiffness). Normal opening gives
    // 31.4159 / (2 × 15.708) = 1, critically damped, and so do both instant springs; normal
    // closing gives about 0.73 and so overshoots.
    const SpringCase cases[] = {
        {"normal open", false, false, 246.7401, 31.4159},
        {"normal close", false, true, 130.5072, 16.6790},
        {"instant open", true, false, 499.9736, 44.7202},
        {"instant close", true, true, 499.9736, 44.7202},
    };
    for (const SpringCase& each : cases) {
        MorphController controller([] {});
        controller.setDisableAnimations(each.disable);
        controller.open();
        // No time passes between the calls: only the choice of spring is looked at.
        if (each.closing)
            controller.close();
        EXPECT_NEAR(controller.spring().stiffness, each.stiffness, 1e-4) << each.name;
        EXPECT_NEAR(controller.spring().damping, each.damping, 1e-4) << each.name;
        EXPECT_EQ(controller.spring().mass, 1.0) << each.name;
    }
}

// A close hands off once: the under-damped spring swings below 0 and back without a second handoff, and
// the critically damped one hands off before it settles.
TEST(MorphController, EveryCloseHandsOffExactlyOnce)
{
    for (const bool instant : {false, true}) {
        FakeTime time;
        QList<double> handoffs;
        // The callback has to read the controller it is built into, so it goes through a pointer
        // filled in right after construction, before anything can hand off.
        MorphController* controller = nullptr;
        MorphController owned([&] { handoffs.append(controller->value()); });
        controller = &owned;
        owned.setDisableAnimations(instant);
        owned.open();
        time.advance(milliseconds(2000));
        ASSERT_FALSE(owned.isAnimating());
        ASSERT_EQ(owned.value(), 1);
        ASSERT_TRUE(handoffs.isEmpty()) << "opening never hands off";

        owned.close();
        double lowest = 1;
        for (int frame = 0; frame < 300 && owned.isAnimating(); ++frame) {
            time.advance(milliseconds(16));
            // Sampled once a frame, since the swing below 0 is over by the time the spring rests.
            lowest = std::min(lowest, owned.value());
        }
        EXPECT_FALSE(owned.isAnimating());
        ASSERT_EQ(handoffs.size(), 1) << (instant ? "instant" : "normal");
        // The hand-off comes once the value is within 0.001 of 0 or past it, not when the spring
        // stops.
        EXPECT_LE(handoffs.first(), 0.001);
        EXPECT_EQ(owned.value(), 0) << "settles exactly at the target";
        if (!instant) {
            // From a standing start, a ratio of 0.73 overshoots by about 3%, which leaves -0.01
            // some room for the 16 ms between samples.
            EXPECT_LT(lowest, -0.01) << "the close spring swings below 0";
        }
    }
}

TEST(MorphController, TurningAnimationsOffSwitchesARunningSpringAtOnce)
{
    FakeTime time;
    MorphController controller([] {});
    controller.open();
    time.advance(milliseconds(48));
    const double value = controller.value();
    controller.setDisableAnimations(true);
    EXPECT_NEAR(controller.spring().stiffness, 499.9736, 1e-4);
    EXPECT_TRUE(controller.isAnimating());
    // Compared exactly, because no time has passed: a jump here would be visible in the middle of
    // a flight.
    EXPECT_EQ(controller.value(), value) << "the new spring starts where the old one was";
    time.advance(milliseconds(2000));
    controller.close();
    EXPECT_EQ(controller.velocity(), 0) << "a close from rest under instant motion starts still";
}

} // namespace
} // namespace qb
