#include "core/utils/process_service.h"
#include "support/fake_time.h"
#include "support/platform/fake_app_lifecycle.h"
#include "support/scoped_time_zone.h"
#include "toolkit/wall_clock_follower.h"

#include <QDateTime>
#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// A row that tells the time, on a page: renewed as it shows, once a minute and at midnight while it shows,
// at once on a wake or a clock jump, and never while it is hidden, when nothing waits at all.
TEST(WallClockFollower, RenewsWhileShownEachMinuteAtMidnightAndOnAWake)
{
    testing::ScopedTimeZone zone("Europe/Berlin");
    FakeTime time(Timestamp::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(23, 57, 30))));
    FakeAppLifecycle lifecycle;
    ServiceOverride<AppLifecycle> lifecycleInstalled{lifecycle};
    QWidget page;
    auto* row = new QWidget(&page);
    int renewed = 0;
    new WallClockFollower(row, [&] { ++renewed; });
    EXPECT_FALSE(WallClockFollower::beating());

    page.show();
    EXPECT_EQ(renewed, 1) << "as it shows";
    EXPECT_TRUE(WallClockFollower::beating());
    time.advance(59s);
    EXPECT_EQ(renewed, 1);
    time.advance(1s);
    EXPECT_EQ(renewed, 2) << "a minute on";
    time.advance(60s);
    EXPECT_EQ(renewed, 3);
    time.advance(30s);
    EXPECT_EQ(renewed, 4) << "at midnight, half a minute later";

    // A wake: at once, and the next minute counts from then.
    time.advance(20s);
    lifecycle.jumpClock();
    EXPECT_EQ(renewed, 5);
    lifecycle.resume();
    EXPECT_EQ(renewed, 6);
    time.advance(59s);
    EXPECT_EQ(renewed, 6);
    time.advance(1s);
    EXPECT_EQ(renewed, 7);

    page.hide();
    EXPECT_FALSE(WallClockFollower::beating());
    EXPECT_EQ(time.pendingSleepers(), 0);
    time.advance(5min);
    lifecycle.resume();
    EXPECT_EQ(renewed, 7) << "renewed while hidden";
    page.show();
    EXPECT_EQ(renewed, 8) << "shown again";
}

} // namespace
} // namespace qb
