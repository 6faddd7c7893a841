#include "morph/widgets/advance_while.h"
#include "morph/widgets/morph_pill_host.h"
#include "support/fake_time.h"
#include "toolkit/cubic_bezier.h"
#include "toolkit/spring_simulation.h"
#include "toolkit/ticker.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Three slots of 40 px: centres 20, 60 and 100 on a track of 120.
constexpr double kSlot = 40;
constexpr double kExtent = 120;

double hitCentre(double x)
{
    for (int i = 0; i < 3; ++i) {
        if ((i + 1) * kSlot > x)
            return i * kSlot + kSlot / 2;
    }
    return 2 * kSlot + kSlot / 2;
}

double snapCentre(double x)
{
    return std::clamp(std::floor(x / kSlot), 0.0, 2.0) * kSlot + kSlot / 2;
}

struct Target {
    double centre;
    bool byCarry;
    bool operator==(const Target&) const = default;
};

void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.centre << (target.byCarry ? " by carry" : "");
}

class MorphPillHostTest : public ::testing::Test {
protected:
    Ticker& ticker() const { return *host.findChild<Ticker*>(); }
    bool ticking() const { return ticker().state() == QAbstractAnimation::Running; }
    // Frames until everything rests.
    int settle()
    {
        return advanceWhile(
            time, [this] { return ticking(); }, 200);
    }
    // One frame that comes `ms` after the previous one.
    void lateFrame(int ms) { ticker().setCurrentTime(ticker().currentTime() + ms); }

    FakeTime time;
    std::vector<Target> targets;
    MorphPillHost host{hitCentre, snapCentre, [this](double centre, bool byCarry) {
                           // The target is already set when the owner hears of it.
                           EXPECT_TRUE(host.lifted());
                           targets.push_back({centre, byCarry});
                       }};
    int changes = 0;
    QMetaObject::Connection counting = QObject::connect(&host, &MorphPillHost::changed, [this] { ++changes; });
};

TEST_F(MorphPillHostTest, GesturesEndOnTheRightSlot)
{
    struct Case {
        const char* name;
        double restsAt;
        std::function<void(MorphPillHost&, FakeTime&)> gesture;
        Target reported;
        double endsAt;
    };
    const auto frames = [](FakeTime& time, int count) { time.advance(count * 16ms); };
    const std::vector<Case> cases = {
        {"a tap on the resting slot",
         60,
         [&](MorphPillHost& h, FakeTime& t) {
             h.down(70);
             frames(t, 3);
             EXPECT_TRUE(h.lifted());
             EXPECT_EQ(h.position(), 60) << "lifts in place";
             h.up();
         },
         {60, false},
         60},
        {"a 10 px drag that ends over a neighbour",
         20,
         [&](MorphPillHost& h, FakeTime& t) {
             h.down(35);
             h.move(40);
             frames(t, 2);
             h.move(45);
             frames(t, 4);
             EXPECT_TRUE(h.dragging());
             h.up();
         },
         {20, false},
         20},
        {"a 30 px drag",
         20,
         [&](MorphPillHost& h, FakeTime& t) {
             h.down(35);
             for (double x = 40; x <= 65; x += 5) {
                 h.move(x);
                 frames(t, 2);
             }
             frames(t, 10);
             h.up();
         },
         {60, true},
         60},
        {"a carry back onto the pressed slot",
         60,
         [&](MorphPillHost& h, FakeTime& t) {
             h.down(60);
             h.move(90);
             frames(t, 10);
             h.move(62);
             frames(t, 10);
             h.up();
         },
         {60, true},
         60},
        {"a cancelled drag",
         20,
         [&](MorphPillHost& h, FakeTime& t) {
             h.down(65);
             frames(t, 4);
             h.move(110);
             frames(t, 10);
             EXPECT_GT(h.position(), 60);
             h.cancel();
             EXPECT_FALSE(h.dragging());
         },
         {20, false},
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        targets.clear();
        host.jumpTo(c.restsAt);
        c.gesture(host, time);
        EXPECT_EQ(targets, std::vector<Target>{c.reported});
        settle();
        EXPECT_FALSE(ticking());
        EXPECT_FALSE(host.lifted());
        EXPECT_FALSE(host.pressed());
        EXPECT_EQ(host.position(), c.endsAt);
        EXPECT_EQ(host.swell(), 0);
        // The squash may come to rest a hair away from 0.
        const QSizeF size = host.resolveSize(QSizeF(60, 40), QSizeF(40, 30));
        EXPECT_NEAR(size.width(), 40, 40 * 0.0005);
        EXPECT_NEAR(size.height(), 30, 30 * 0.0005);
        EXPECT_EQ(host.chromeShift(kExtent), 0);
    }
}

TEST_F(MorphPillHostTest, ADragPastTheLastSlotHoldsThePillWhileTheChromeShiftGrows)
{
    host.jumpTo(100);
    host.down(100);
    host.move(105);
    // Measured against a wide extent, so the shift has room to grow.
    const double extent = 400;
    double shift = 0;
    for (double x = 130; x <= 400; x += 30) {
        host.move(x);
        time.advance(32ms);
        EXPECT_LE(host.position(), 100);
        const double next = host.chromeShift(extent);
        EXPECT_GT(next, shift);
        EXPECT_LT(next, 4);
        shift = next;
    }
    EXPECT_NEAR(host.position(), 100, 1e-6);
    host.move(600);
    EXPECT_EQ(host.chromeShift(extent), 4) << "a stretch beyond the extent saturates";
    host.up();
    settle();
    EXPECT_EQ(host.chromeShift(kExtent), 0);
    EXPECT_EQ(targets, (std::vector<Target>{{100, true}}));
}

TEST_F(MorphPillHostTest, ChromeShiftOfAStretchEqualToTheExtentIsFourEitherWay)
{
    EXPECT_EQ(host.chromeShift(kExtent), 0);
    host.jumpTo(60);
    host.down(60);
    host.move(65); // starts the drag; the stretch counts from here
    host.move(65 + kExtent);
    EXPECT_DOUBLE_EQ(host.chromeShift(kExtent), 4);
    host.move(65 - kExtent);
    EXPECT_DOUBLE_EQ(host.chromeShift(kExtent), -4);
    host.move(65 - kExtent / 2);
    EXPECT_DOUBLE_EQ(host.chromeShift(kExtent), -4 * CubicBezier::easeOut.transform(0.5));
}

TEST_F(MorphPillHostTest, TheFirstFrameMovesNothingAndALateFrameFinishes)
{
    host.jumpTo(20);
    EXPECT_EQ(changes, 0) << "a jump notifies nobody";
    EXPECT_FALSE(ticking());

    host.down(100);
    ASSERT_TRUE(ticking());
    lateFrame(0);
    EXPECT_EQ(host.position(), 20);
    EXPECT_EQ(host.swell(), 0);
    EXPECT_EQ(changes, 0);
    time.advance(16ms);
    EXPECT_GT(host.position(), 20);
    EXPECT_GT(host.swell(), 0);
    EXPECT_EQ(changes, 1);

    host.up();
    time.advance(48ms);
    changes = 0;
    lateFrame(1500);
    EXPECT_EQ(host.position(), 100);
    EXPECT_FALSE(host.lifted());
    EXPECT_EQ(host.swell(), 0);
    EXPECT_EQ(host.resolveSize(QSizeF(60, 40), QSizeF(40, 30)), QSizeF(40, 30));
    EXPECT_FALSE(ticking());
    EXPECT_EQ(changes, 1);

    // A late frame while pressed puts the pill lifted at its target and keeps the ticker for the pointer.
    host.down(20);
    time.advance(16ms);
    lateFrame(1200);
    EXPECT_EQ(host.position(), 20);
    EXPECT_TRUE(host.lifted());
    EXPECT_EQ(host.swell(), 1);
    EXPECT_TRUE(ticking());
}

TEST_F(MorphPillHostTest, JumpToWaitsForTheNextFrameThatMovesSomething)
{
    host.jumpTo(20);
    host.settleTo(100);
    time.advance(160ms);
    changes = 0;
    host.jumpTo(60);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(host.position(), 60);
    time.advance(16ms);
    EXPECT_EQ(changes, 1);
}

TEST_F(MorphPillHostTest, ThePillLowersFromNinetyTwoPercentOfItsTravel)
{
    host.jumpTo(20);
    host.settleTo(100);
    double before = 0;
    while (host.lifted()) {
        before = (host.position() - 20) / 80;
        time.advance(16ms);
    }
    const double at = (host.position() - 20) / 80;
    EXPECT_LT(before, 0.92);
    EXPECT_GE(at, 0.92);
    EXPECT_LT(at, 0.999) << "before it arrives";
}

// Each spring's motion is closer to the closed form of its damping ratio than to that of a ratio 0.05 either
// side. The sub-stepped integration runs about half a sub-step ahead of the closed form.
TEST_F(MorphPillHostTest, SpringsHaveTheirDampingRatios)
{
    struct Trace {
        const char* name;
        double stiffness, ratio;
        std::function<double()> read;
        double start, end;
    };
    const auto lift = [this](bool horizontal) {
        const QSizeF size = host.resolveSize(QSizeF(1, 1), QSizeF(0, 0));
        return horizontal ? size.width() : size.height();
    };
    const auto check = [this](const std::vector<Trace>& traces) {
        const int startMs = ticker().currentTime();
        std::vector<std::array<double, 3>> errors(traces.size());
        for (int frame = 0; frame < 30; ++frame) {
            time.advance(16ms);
            const double t = (ticker().currentTime() - startMs) / 1000.0 + 1.0 / 480;
            for (size_t i = 0; i < traces.size(); ++i) {
                const Trace& trace = traces[i];
                for (int j = 0; j < 3; ++j) {
                    const SpringSimulation exact(
                        SpringDescription::withDampingRatio(1, trace.stiffness, trace.ratio + (j - 1) * 0.05),
                        trace.start, trace.end, 0);
                    errors[i][size_t(j)] += std::pow(trace.read() - exact.x(t), 2);
                }
            }
        }
        for (size_t i = 0; i < traces.size(); ++i) {
            EXPECT_LT(errors[i][1], errors[i][0]) << traces[i].name;
            EXPECT_LT(errors[i][1], errors[i][2]) << traces[i].name;
        }
    };
    // A settle from 20 to 100 moves the position.
    host.jumpTo(20);
    host.settleTo(100);
    check({{"position", 280, 0.938, [this] { return host.position(); }, 20, 100}});
    settle();

    // A press in place lifts without squash.
    host.down(100);
    check({{"lift x", 250, 0.601, [&] { return lift(true); }, 0, 1},
           {"lift y", 250, 0.699, [&] { return lift(false); }, 0, 1},
           {"swell", 1000, 1, [this] { return host.swell(); }, 0, 1}});

    // The stretch relaxes from where the drag left it.
    host.move(105);
    host.move(105 + 60);
    host.up();
    const auto stretch = [this] {
        // chromeShift over a huge extent is 4·E(stretch / extent); read the stretch back through E's inverse.
        const double shift = host.chromeShift(1e6) / 4;
        double low = 0, high = 1;
        for (int i = 0; i < 60; ++i) {
            const double mid = (low + high) / 2;
            (CubicBezier::easeOut.transform(mid) < shift ? low : high) = mid;
        }
        return low * 1e6;
    };
    check({{"stretch", 300, 1, stretch, 60, 0}});
}

TEST_F(MorphPillHostTest, AnIdleHostCostsNothing)
{
    host.jumpTo(20);
    int frames = 0;
    const auto frame = [&] {
        changes = 0;
        time.advance(16ms);
        ++frames;
        EXPECT_LE(changes, 1) << "frame " << frames;
    };
    host.down(65);
    for (int i = 0; i < 5; ++i)
        frame();
    for (double x = 70; x < 110; x += 10) {
        host.move(x);
        frame();
    }
    host.up();
    while (ticking())
        frame();
    EXPECT_LT(frames, 150);
    changes = 0;
    time.advance(1s);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(ticking());
}

} // namespace
} // namespace qb
