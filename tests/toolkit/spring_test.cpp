/*
 * Checks the maths behind spring and curve animations against independently computed numbers. A
 * duration and a bounce become a spring description, which SpringSimulation evaluates in closed
 * form while SpringState walks it step by step, so the two can be held against each other.
 * CubicBezier is checked against a bisection and against points taken from the curve itself.
 * Invalid durations, bounces and step sizes have to throw ArgumentError.
 */
#include "toolkit/cubic_bezier.h"
#include "toolkit/spring_motion.h"
#include "toolkit/spring_state.h"
#include "json/argument_error.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

struct SpringCase {
    std::chrono::milliseconds duration;
    double bounce;
    double stiffness;
    double damping;
    double ratio;
    double precision; // half a unit of the last digit quoted
};

TEST(SpringMotion, DerivesStiffnessAndDampingFromDurationAndBounce)
{
    // With mass 1 the expected values fit stiffness = (2π / duration)² and damping = 4π(1 -
    // bounce) / duration. For 400 ms without bounce that is 15.708² = 246.74 and 31.416; a bounce
    // of 0.27 leaves a damping ratio of 0.73.
    const SpringCase cases[] = {
        {400ms, 0.0, 246.7401, 31.4159, 1.0, 5e-5},   // flight opening
        {550ms, 0.27, 130.5072, 16.6790, 0.73, 5e-5}, // flight closing
        {281ms, 0.0, 499.9736, 44.7202, 1.0, 5e-5},   // flight under reduced motion
        {300ms, 0.3, 438.65, 29.32, 0.7, 5e-3},       // marbling wave
        {500ms, 0.0, 157.9, 25.13, 1.0, 5e-2},        // sheet route
    };
    for (const auto& c : cases) {
        const SpringDescription spring = SpringMotion{c.duration, c.bounce}.description();
        EXPECT_DOUBLE_EQ(spring.mass, 1.0);
        EXPECT_NEAR(spring.stiffness, c.stiffness, c.precision) << c.duration.count();
        EXPECT_NEAR(spring.damping, c.damping, c.precision) << c.duration.count();
        EXPECT_NEAR(spring.dampingRatio(), c.ratio, 1e-9) << c.duration.count();
    }
    // A negative bounce over-damps.
    EXPECT_NEAR(SpringDescription::fromDurationAndBounce(500ms, -0.5).dampingRatio(), 2.0, 1e-9);
}

// Values that would divide by zero or never settle fail at once instead of hanging a frame loop.
TEST(SpringMotion, RefusesSpringsThatCannotSettle)
{
    // The ratio for a negative bounce fits 1 / (1 + bounce), so it has no finite value at -1. NaN
    // is listed separately because every ordered comparison with it is false, so a plain "not
    // above zero" test written as <= would let it through.
    const struct {
        std::chrono::duration<double> duration;
        double bounce;
        const char* argument;
    } refused[] = {
        {0ms, 0.0, "duration"},  {-100ms, 0.0, "duration"}, {std::chrono::duration<double>(NAN), 0.0, "duration"},
        {400ms, -1.0, "bounce"}, {400ms, -1.5, "bounce"},   {400ms, NAN, "bounce"},
    };
    for (const auto& c : refused) {
        // Caught by hand instead of with EXPECT_THROW, because the name of the refused argument is
        // checked as well.
        try {
            SpringDescription::fromDurationAndBounce(c.duration, c.bounce);
            ADD_FAILURE() << c.duration.count() << " s, bounce " << c.bounce << " was accepted";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.name(), QString::fromLatin1(c.argument)) << c.duration.count() << " s, bounce " << c.bounce;
        }
    }
    // Just inside the bounds still derives a spring.
    EXPECT_GT(SpringDescription::fromDurationAndBounce(400ms, -0.99).dampingRatio(), 1.0);
    // A motion made without values is usable.
    EXPECT_EQ(SpringMotion{}.description(), SpringDescription::fromDurationAndBounce(500ms, 0.0));
}

TEST(SpringMotion, EqualWhenTheDerivedSpringIsEqual)
{
    // The tolerance takes no part in the comparison. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ((SpringMotion{400ms, 0.0}), (SpringMotion{400ms, 0.0, Tolerance{0.1, 0.1, 0.1}}));
    EXPECT_NE((SpringMotion{400ms, 0.0}), (SpringMotion{550ms, 0.27}));
}

// The closed form has to agree with a fine numeric integration of m·x'' = −k·(x − end) − c·x'.
TEST(SpringSimulation, ClosedFormMatchesTheOscillatorInEveryDampingRegime)
{
    const SpringDescription springs[] = {
        SpringDescription::withDampingRatio(1, 246.74, 1.0), // critical
        SpringDescription::withDampingRatio(1, 130.5, 0.73), // under
        SpringDescription::withDampingRatio(1, 200.0, 2.0),  // over
    };
    for (const auto& spring : springs) {
        // Starts at 0.2 moving away from the target at 1.0, so the velocity term of the closed
        // form is put to work as well as the distance term.
        const SpringSimulation simulation(spring, 0.2, 1.0, -2.5);
        EXPECT_NEAR(simulation.x(0), 0.2, 1e-12);
        EXPECT_NEAR(simulation.dx(0), -2.5, 1e-9);
        SpringState state{0.2, -2.5};
        // 60000 steps of this size cover 0.6 s, compared every 0.05 s. The stepping is only
        // first-order accurate, which is why the step is so small and the tolerances below are
        // wider than those at time 0.
        const double h = 1e-5;
        for (int step = 1; step <= 60000; ++step) {
            state.step(1.0, h, spring.stiffness / spring.mass, spring.damping / spring.mass);
            if (step % 5000 == 0) {
                const double t = step * h;
                EXPECT_NEAR(simulation.x(t), state.value, 1e-3) << spring.dampingRatio() << " at " << t;
                EXPECT_NEAR(simulation.dx(t), state.velocity, 2e-2) << spring.dampingRatio() << " at " << t;
            }
        }
    }
}

TEST(SpringSimulation, IsDoneOnlyWhenCloseAndSlow)
{
    const SpringSimulation simulation(SpringMotion{400ms, 0.0}.description(), 0.0, 1.0, 0.0);
    // At time 0 the velocity is zero but the target is a whole unit away, so being slow is not
    // enough.
    EXPECT_FALSE(simulation.isDone(0.0));
    EXPECT_FALSE(simulation.isDone(0.2));
    double t = 0;
    // Walks in steps of 1 ms to the first moment that counts as done. For this spring the distance
    // left falls to 1e-3 at about 0.59 s, inside the bounds checked below.
    while (!simulation.isDone(t))
        t += 0.001;
    EXPECT_LT(std::abs(simulation.x(t) - 1.0), 1e-3);
    EXPECT_NE(simulation.x(t), 1.0); // never snapped
    EXPECT_GT(t, 0.4);
    EXPECT_LT(t, 1.0);
    // Already at rest on the target: done at once.
    EXPECT_TRUE(SpringSimulation(SpringMotion{400ms, 0.0}.description(), 1.0, 1.0, 0.0).isDone(0.0));
}

TEST(SpringState, AdvancesInSubStepsOfAtMostTheGivenSize)
{
    SpringState frame{0.0, 0.0};
    // A frame of 1/60 with steps of at most 1/240 has to come out as exactly four steps.
    frame.advance(10.0, 1.0 / 60, 1000.0, 63.0, 1.0 / 240);
    SpringState quarters{0.0, 0.0};
    for (int i = 0; i < 4; ++i)
        quarters.step(10.0, 1.0 / 240, 1000.0, 63.0);
    EXPECT_NEAR(frame.value, quarters.value, 1e-12);
    EXPECT_NEAR(frame.velocity, quarters.velocity, 1e-12);
    // Semi-implicit: the first step's new velocity already moves the value.
    SpringState one{0.0, 0.0};
    // The velocity becomes 0.1 × 100 × (1 - 0) = 10 and then moves the value by 0.1 × 10 = 1.
    // Using the old velocity would leave the value at 0.
    one.step(1.0, 0.1, 100.0, 0.0);
    EXPECT_DOUBLE_EQ(one.velocity, 10.0);
    EXPECT_DOUBLE_EQ(one.value, 1.0);
    // A stiff spring stepped a whole slow frame at once still settles when sub-stepped.
    SpringState stiff{0.0, 0.0};
    // Covers 2 s in frames of 1/30. Damping taken from the old velocity would scale it by 1 -
    // 63.2/30 ≈ -1.1 in a whole-frame step, which grows; at 1/240 the factor is about 0.74.
    for (int i = 0; i < 60; ++i)
        stiff.advance(1.0, 1.0 / 30, 1000.0, 2 * std::sqrt(1000.0), 1.0 / 240);
    EXPECT_NEAR(stiff.value, 1.0, 1e-6);
}

TEST(SpringState, RefusesAStepThatIsNotPositive)
{
    // The state must also be untouched after the throw, so the check has to come before the first
    // step is taken.
    for (const double maxStep : {0.0, -1.0 / 240, double(NAN)}) {
        SpringState state{0.0, 0.0};
        EXPECT_THROW(state.advance(1.0, 1.0 / 60, 1000.0, 63.0, maxStep), ArgumentError) << maxStep;
        EXPECT_EQ(state, (SpringState{0.0, 0.0})) << maxStep;
    }
}

TEST(CubicBezier, SolvesTheCurveForTheTimeFraction)
{
    const CubicBezier linear(0.0, 0.0, 1.0, 1.0);
    const CubicBezier ease(0.25, 0.1, 0.25, 1.0);
    // Its x runs almost flat around the middle of the curve, where a small error in x becomes a
    // large one in the curve parameter.
    const CubicBezier steep(0.9, 0.0, 0.1, 1.0);
    for (double t = 0; t <= 1.0; t += 0.05)
        EXPECT_NEAR(linear.transform(t), t, 1e-9);
    EXPECT_EQ(ease.transform(0), 0);
    EXPECT_EQ(ease.transform(1), 1);
    // Reference values solved independently (bisection on x to 1e-12).
    auto reference = [](double x1, double y1, double x2, double y2, double t) {
        auto bez = [](double a, double b, double s) {
            return 3 * a * (1 - s) * (1 - s) * s + 3 * b * (1 - s) * s * s + s * s * s;
        };
        double lo = 0, hi = 1;
        // Halves the bracket until it is narrower than 1e-13, keeping the half where x(s) crosses
        // t. This relies on x(s) rising throughout, as it does for both curves tested here.
        while (hi - lo > 1e-13) {
            const double mid = (lo + hi) / 2;
            (bez(x1, x2, mid) < t ? lo : hi) = mid;
        }
        return bez(y1, y2, (lo + hi) / 2);
    };
    for (double t : {0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99}) {
        EXPECT_NEAR(ease.transform(t), reference(0.25, 0.1, 0.25, 1.0, t), 1e-8) << t;
        EXPECT_NEAR(steep.transform(t), reference(0.9, 0.0, 0.1, 1.0, t), 1e-8) << t;
    }
}

TEST(CubicBezier, SolvesEaseOutToFullPrecision)
{
    const CubicBezier& easeOut = CubicBezier::easeOut;
    EXPECT_EQ(easeOut.transform(0), 0);
    EXPECT_EQ(easeOut.transform(1), 1);
    EXPECT_NEAR(easeOut.transform(0.25), 0.37813813082510966, 1e-14);
    EXPECT_NEAR(easeOut.transform(0.5), 0.6846431874274606, 1e-14);
    EXPECT_NEAR(easeOut.transform(0.75), 0.906535349281175, 1e-14);

    // Any point (x(s), y(s)) of the curve maps x to y, also where the slope is flat.
    const auto coordinate = [](double c1, double c2, double s) {
        return 3 * (1 - s) * (1 - s) * s * c1 + 3 * (1 - s) * s * s * c2 + s * s * s;
    };
    // The first curve is flat in x at its start, the second at its end, and the third nearly so in
    // the middle. Taking s as given yields exact pairs of x and y without solving anything.
    const std::array<std::array<double, 4>, 3> curves = {{{0, 0, 0.58, 1}, {0.42, 0, 1, 1}, {0.9, 0.1, 0.1, 0.9}}};
    for (const auto& [x1, y1, x2, y2] : curves) {
        const CubicBezier curve(x1, y1, x2, y2);
        for (double s = 0.001; s < 1; s += 0.0137)
            EXPECT_NEAR(curve.transform(coordinate(x1, x2, s)), coordinate(y1, y2, s), 1e-12);
    }
}

} // namespace
} // namespace qb
