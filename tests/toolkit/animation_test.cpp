#include "support/fake_time.h"
#include "toolkit/ticker.h"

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

    time.advance(48ms);
    EXPECT_TRUE(ticks.empty());

    ticker.start();
    time.advance(64ms);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back(), 64);
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], 16);

    ticker.stop();
    const auto count = ticks.size();
    time.advance(160ms);
    EXPECT_EQ(ticks.size(), count);

    // A new run counts from zero again.
    ticker.start();
    time.advance(32ms);
    EXPECT_EQ(ticks.back(), 32);
}

TEST(FakeTimeDriver, StepsPropertyAnimationsFrameByFrame)
{
    auto run = [] {
        FakeTime time;
        QWidget widget;
        QPropertyAnimation animation(&widget, "pos");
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
        time.advance(64ms);
        EXPECT_EQ(widget.pos().x(), 100);
        EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
        return xs;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.back(), 100);
}

} // namespace
} // namespace qb
