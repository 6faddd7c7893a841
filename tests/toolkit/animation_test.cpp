/*
 * Checks the toolkit's animations against a fake clock that moves only when a test advances it, in
 * frames of 16 ms. The first tests establish the clock itself, through a ticker and a plain Qt
 * property animation; the later ones rely on it to stop a spring or a timed animation at an exact
 * moment in flight. Reduced motion is switched through a fake settings service, and those tests
 * read the result without advancing time in between.
 */
#include "core/utils/process_service.h"
#include "support/fake_time.h"
#include "support/platform/fake_motion_settings.h"
#include "toolkit/spring_animation.h"
#include "toolkit/ticker.h"
#include "toolkit/timed_animation.h"

#include <QPropertyAnimation>
#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(Ticker, TicksOncePerFrameWhileRunningAndNotAtAllWhenStopped)
{
    FakeTime time;
    Ticker ticker;
    std::vector<qint64> ticks;
    QObject::connect(&ticker, &Ticker::tick,
                     [&](std::chrono::milliseconds elapsed) { ticks.push_back(elapsed.count()); });

    // Connected but not started, so three frames must pass in silence.
    time.advance(48ms);
    EXPECT_TRUE(ticks.empty());

    ticker.start();
    time.advance(64ms);
    ASSERT_FALSE(ticks.empty());
    // 64 ms is four frames. The number of ticks is left open, but the last one must report the
    // whole time since the start.
    EXPECT_EQ(ticks.back(), 64);
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    // A gap of 32 would mean a skipped frame, a gap of 0 a frame ticked twice.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], 16);

    ticker.stop();
    const auto count = ticks.size();
    time.advance(160ms);
    EXPECT_EQ(ticks.size(), count);

    // A new run counts from zero again.
    ticker.start();
    // Had the count gone on from the first run, the last tick would be 96 or more.
    time.advance(32ms);
    EXPECT_EQ(ticks.back(), 32);
}

TEST(FakeTimeDriver, StepsPropertyAnimationsFrameByFrame)
{
    // Each run makes its own clock, widget and animation, so nothing carries over and the two
    // lists of positions can be compared exactly.
    auto run = [] {
        FakeTime time;
        QWidget widget;
        QPropertyAnimation animation(&widget, "pos");
        // 100 pixels in 100 ms with Qt's default linear easing: x equals the milliseconds passed,
        // so 48 ms gives 48.
        animation.setDuration(100);
        animation.setStartValue(QPoint(0, 0));
        animation.setEndValue(QPoint(100, 0));
        std::vector<int> xs;
        QObject::connect(&animation, &QVariantAnimation::valueChanged,
                         [&](const QVariant& value) { xs.push_back(value.toPoint().x()); });
        animation.start();
        time.advance(48ms);
        EXPECT_EQ(widget.pos().x(), 48);
        EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
        // 48 + 64 = 112 ms, past the end, so the position must stop at 100 and not run on to 112.
        time.advance(64ms);
        EXPECT_EQ(widget.pos().x(), 100);
        EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
        return xs;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.back(), 100);
}

// Under-damped, so a retarget mid-flight carries real speed.
const SpringDescription kSpring = SpringDescription::withDampingRatio(1.0, 170.0, 0.6);

TEST(SpringAnimation, RetargetedMidFlightKeepsItsVelocityThenSettlesAndStopsItsTicker)
{
    FakeTime time;
    SpringAnimation spring(kSpring);
    int settled = 0;
    QObject::connect(&spring, &SpringAnimation::settled, [&] { ++settled; });
    spring.animateTo(100.0);
    time.advance(80ms);
    ASSERT_TRUE(spring.isAnimating());
    const double value = spring.value();
    const double velocity = spring.velocity();
    // Makes sure there is real speed to lose; at rest, the checks below would pass even if a
    // retarget dropped the velocity.
    ASSERT_GT(velocity, 100.0);

    spring.animateTo(-50.0);
    // Compared exactly, as no time has passed: the new target alone may not move the value or
    // change its speed.
    EXPECT_EQ(spring.value(), value);
    EXPECT_EQ(spring.velocity(), velocity);
    // From here on it is a spring that starts where the old one was, just as fast.
    const SpringSimulation continued(kSpring, value, -50.0, velocity);
    // The simulation counts in seconds from the retarget: frame 3 is 48 ms, so x(0.048).
    for (int frame = 1; frame <= 6; ++frame) {
        time.advance(16ms);
        EXPECT_NEAR(spring.value(), continued.x(frame * 0.016), 1e-6);
        EXPECT_NEAR(spring.velocity(), continued.dx(frame * 0.016), 1e-6);
    }
    // Turning to a new target does not count as settling at the old one.
    EXPECT_EQ(settled, 0);

    time.advance(3000ms);
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(spring.isAnimating());
    // Exact, not near: once settled, the value is the target itself and no small remainder is
    // left.
    EXPECT_EQ(spring.value(), -50.0);
    EXPECT_EQ(spring.velocity(), 0.0);
    int changes = 0;
    // Connected only after settling, so a single change counted here would come from a ticker
    // still running.
    QObject::connect(&spring, &SpringAnimation::valueChanged, [&] { ++changes; });
    time.advance(160ms);
    EXPECT_EQ(changes, 0);
}

// Reduced motion, on before the animation starts and turned on while it runs; each case ends the motion in
// the call that asked for it.
struct ReducedMotion {
    FakeTime time;
    FakeMotionSettings motion;
    // Declared after the settings it installs, so it is built after them and removed before they
    // go.
    ServiceOverride<MotionSettings> installed{motion};
};

TEST(SpringAnimation, UnderReducedMotionIsAtItsTargetInTheSameFrame)
{
    ReducedMotion reduced;
    SpringAnimation spring(kSpring);
    std::vector<double> values;
    int settled = 0;
    QObject::connect(&spring, &SpringAnimation::valueChanged, [&](double value) { values.push_back(value); });
    QObject::connect(&spring, &SpringAnimation::settled, [&] { ++settled; });

    reduced.motion.setDisableAnimations(true);
    spring.animateTo(100.0);
    // The single value shows that the spring jumped, with no frames on the way.
    EXPECT_EQ(values, std::vector<double>{100.0});
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(spring.isAnimating());

    reduced.motion.setDisableAnimations(false);
    spring.animateTo(0.0);
    reduced.time.advance(48ms);
    ASSERT_TRUE(spring.isAnimating());
    // The switch itself must end the flight: the checks follow with no time advanced, and the
    // count of 2 is one settling for each run.
    reduced.motion.setDisableAnimations(true);
    EXPECT_EQ(spring.value(), 0.0);
    EXPECT_EQ(spring.velocity(), 0.0);
    EXPECT_EQ(settled, 2);
    EXPECT_FALSE(spring.isAnimating());
}

TEST(TimedAnimation, UnderReducedMotionReachesItsEndAndFinishesInTheSameFrame)
{
    ReducedMotion reduced;
    TimedAnimation animation;
    animation.setDuration(200);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    std::vector<double> values;
    int finished = 0;
    QObject::connect(&animation, &QVariantAnimation::valueChanged,
                     [&](const QVariant& value) { values.push_back(value.toDouble()); });
    QObject::connect(&animation, &QAbstractAnimation::finished, [&] { ++finished; });

    reduced.motion.setDisableAnimations(true);
    animation.start();
    EXPECT_EQ(values, std::vector<double>{1.0});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);

    // Backwards, the end is the start value.
    values.clear();
    // The first run ended at 1, so the jump back to 0 is a real change of value.
    animation.setDirection(QAbstractAnimation::Backward);
    animation.start();
    EXPECT_EQ(values, std::vector<double>{0.0});
    EXPECT_EQ(finished, 2);

    reduced.motion.setDisableAnimations(false);
    animation.setDirection(QAbstractAnimation::Forward);
    animation.start();
    reduced.time.advance(48ms);
    ASSERT_EQ(animation.state(), QAbstractAnimation::Running);
    // 48 of 200 ms have passed, so the end value seen below can only come from the switch.
    EXPECT_LT(values.back(), 1.0);
    reduced.motion.setDisableAnimations(true);
    // Only the last value is compared, since the frames before the switch added their own.
    EXPECT_EQ(values.back(), 1.0);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
}

} // namespace
} // namespace qb
