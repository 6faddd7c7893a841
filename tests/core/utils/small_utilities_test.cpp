/*
 * These tests pin down three small helpers by exact values: sorting times into relative date
 * buckets, an easing curve and haptic requests. The date tests share a fixture that fixes the time
 * zone and pass "now" in explicitly, so the real clock plays no part. Grouping builds on the same
 * buckets, and the haptic test swaps the platform service for a recorder halfway through.
 */
#include "core/utils/formatting/group_by_date_bucket.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/utils/smooth_step.h"
#include "support/await_task.h"
#include "support/local_time.h"
#include "support/qt_printers.h"
#include "support/recording_haptics.h"
#include "support/scoped_time_zone.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace qb {
namespace {

class DateBuckets : public ::testing::Test {
protected:
    // Built before each test body, so the local times there are made under it. The daylight-saving
    // test depends on a zone that changes its clocks on these dates.
    testing::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(DateBuckets, EachBucketStartsAtALocalMidnight)
{
    const Timestamp now = local(2026, 3, 10, 15, 0);
    const Timestamp midnight = local(2026, 3, 10, 0, 0);
    const Timestamp sixDaysBack = local(2026, 3, 4, 0, 0);
    // Neighbouring cases step over a boundary by a microsecond: midnight itself is today, one
    // microsecond earlier is yesterday. Today and the six days before it are told apart from
    // anything older.
    const struct {
        Timestamp time;
        RelativeDateBucket bucket;
    } cases[] = {
        {now.plusMicros(3'600'000'000), RelativeDateBucket::today}, // the future counts as today
        {midnight, RelativeDateBucket::today},
        {midnight.plusMicros(-1), RelativeDateBucket::yesterday},
        {local(2026, 3, 9, 0, 0), RelativeDateBucket::yesterday},
        {local(2026, 3, 8, 23, 59), RelativeDateBucket::thisWeek},
        {sixDaysBack, RelativeDateBucket::thisWeek},
        {sixDaysBack.plusMicros(-1), RelativeDateBucket::longAgo},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeDateBucketX::of(c.time, now), c.bucket) << c.time.toIso8601().toStdString();
}

// Buckets count calendar days, not elapsed hours. From 28 March 23:30 to 30 March 00:30 only 24
// hours pass, yet two midnights lie between, so the answer is not yesterday.
TEST_F(DateBuckets, DaylightSavingChangesMoveNoBoundary)
{
    // Spring forward (Sunday 29 March has 23 hours) and fall back (Sunday 25 October has 25).
    EXPECT_EQ(RelativeDateBucketX::of(local(2026, 3, 28, 23, 30), local(2026, 3, 30, 0, 30)),
              RelativeDateBucket::thisWeek);
    // Here 25 hours and 20 minutes pass, but just one midnight.
    EXPECT_EQ(RelativeDateBucketX::of(local(2026, 10, 25, 0, 10), local(2026, 10, 26, 0, 30)),
              RelativeDateBucket::yesterday);
}

TEST_F(DateBuckets, GroupingJoinsNeighboursOnly)
{
    const Timestamp now = local(2026, 3, 10, 15, 0);
    // The last time belongs to today again but follows one from January, so it must form a fifth
    // group instead of joining the first.
    const QList<Timestamp> times{local(2026, 3, 10, 14, 0), local(2026, 3, 10, 9, 0), local(2026, 3, 9, 20, 0),
                                 local(2026, 3, 6, 8, 0),   local(2026, 1, 1, 8, 0),  local(2026, 3, 10, 8, 0)};
    const auto groups = groupByDateBucket(
        times, [](const Timestamp& t) { return t; }, now);
    ASSERT_EQ(groups.size(), 5);
    EXPECT_EQ(groups[0].first, RelativeDateBucket::today);
    EXPECT_EQ(groups[0].second, (QList<Timestamp>{times[0], times[1]}));
    EXPECT_EQ(groups[1].first, RelativeDateBucket::yesterday);
    EXPECT_EQ(groups[2].first, RelativeDateBucket::thisWeek);
    EXPECT_EQ(groups[3].first, RelativeDateBucket::longAgo);
    EXPECT_EQ(groups[4].first, RelativeDateBucket::today);
    EXPECT_EQ(groups[4].second, QList<Timestamp>{times[5]});
    EXPECT_TRUE(groupByDateBucket(
                    QList<Timestamp>{}, [](const Timestamp& t) { return t; }, now)
                    .isEmpty());
}

TEST(SmoothStep, ClampsAndEases)
{
    EXPECT_EQ(smoothStep(-1.0), 0.0);
    EXPECT_EQ(smoothStep(0.5), 0.5);
    EXPECT_EQ(smoothStep(2.0), 1.0);
    // 3t² − 2t³ at 0.25 is 0.1875 − 0.03125.
    EXPECT_DOUBLE_EQ(smoothStep(0.25), 0.15625);
}

TEST(HapticFeedback, RequestsReachThePlatformServiceAndAreNoOpsByDefault)
{
    awaitTask(HapticFeedbackHelper::lightImpact()); // the desktop service does nothing
    RecordingHaptics haptics;
    // The recorder is declared before the override that refers to it, so it is destroyed after it.
    ServiceOverride<Haptics> installed(haptics);
    awaitTask(HapticFeedbackHelper::lightImpact());
    awaitTask(HapticFeedbackHelper::mediumImpact());
    awaitTask(HapticFeedbackHelper::selectionClick());
    EXPECT_EQ(haptics.performed, (QList<HapticFeedback>{HapticFeedback::lightImpact, HapticFeedback::mediumImpact,
                                                        HapticFeedback::selectionClick}));
}

} // namespace
} // namespace qb
