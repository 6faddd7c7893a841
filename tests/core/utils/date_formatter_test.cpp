/*
 * Checks the texts DateFormatter gives for moments and durations in English and Russian, mostly at
 * the edges where one form gives way to the next. DateTexts fixes the time zone first and then the
 * clock, so each age is exact and each local date is known. The language and locale are passed to
 * every call, while some tests also change the process's default locale to show that it has no
 * influence. Skeletons and durations need neither clock nor zone and use no fixture.
 */
#include "core/utils/formatting/date_formatter.h"
#include "core/utils/formatting/date_skeleton.h"
#include "support/fake_time.h"
#include "support/local_time.h"
#include "support/qt_printers.h"
#include "support/scoped_time_zone.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The tests run in Europe/Berlin (daylight saving from 2026-03-29 to 2026-10-25).

Timestamp before(Timestamp t, std::chrono::microseconds span)
{
    // Taking microseconds lets any literal used here, from 30s to 24h, convert without loss.
    return t.plusMicros(-span.count());
}

class DateTexts : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(_locale); }

    testing::ScopedTimeZone zone{"Europe/Berlin"};   // first: the times below are local times
    const Timestamp now = local(2026, 3, 10, 15, 0); // a Tuesday
    // The formatter's idea of now stands still at this moment, so an age of 59min + 59s cannot
    // slip over the hour while a test runs.
    FakeTime time{now};

private:
    // A default-constructed QLocale copies the default in force, here the one from before the test
    // body; TearDown puts it back.
    QLocale _locale;
};

TEST_F(DateTexts, FormatGivesTheRelativeAgeInBothLanguages)
{
    QLocale::setDefault(QLocale(QStringLiteral("en")));
    // Ages are cut down to whole units: 90s is 1 min, and 22h + 59min is 22 hours. The Russian
    // noun follows the number's ending: 1 and 21 take "час", 3 and 22 "часа", 5 and 11 "часов".
    const struct {
        std::chrono::microseconds age;
        const char* en;
        const char* ru;
    } cases[] = {
        {0s, "just now", "только что"},        {59s, "just now", "только что"},
        {90s, "1 min ago", "1 мин назад"},     {59min + 59s, "59 min ago", "59 мин назад"},
        {60min, "1 hour ago", "1 час назад"},  {3h, "3 hours ago", "3 часа назад"},
        {5h, "5 hours ago", "5 часов назад"},  {11h, "11 hours ago", "11 часов назад"},
        {21h, "21 hours ago", "21 час назад"}, {22h + 59min, "22 hours ago", "22 часа назад"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatter::format(before(now, c.age), Language::en, "en"), QString::fromUtf8(c.en));
        EXPECT_EQ(DateFormatter::format(before(now, c.age), Language::ru, "ru"), QString::fromUtf8(c.ru));
    }
}

// The date is in the language in force, whatever the process's default locale.
TEST_F(DateTexts, FormatFallsBackToTheDateInTheGivenLocale)
{
    QLocale::setDefault(QLocale(QStringLiteral("en")));
    // At exactly 24 hours the age gives way to the date; one microsecond into the future does the
    // same, so no negative age is shown.
    EXPECT_EQ(DateFormatter::format(before(now, 24h), Language::en, "en"), QStringLiteral("Mar 9, 2026"));
    EXPECT_EQ(DateFormatter::format(now.plusMicros(1), Language::en, "en"), QStringLiteral("Mar 10, 2026")); // future
    EXPECT_EQ(DateFormatter::format(local(2025, 1, 5, 9, 0), Language::ru, "ru"), QStringLiteral("5 янв. 2025 г."));
    QLocale::setDefault(QLocale(QStringLiteral("ru")));
    EXPECT_EQ(DateFormatter::format(before(now, 24h), Language::en, "en"), QStringLiteral("Mar 9, 2026"));
}

TEST_F(DateTexts, ListStampsInBothLanguages)
{
    // Under an hour the age is shown, then the clock time for the rest of today, "Yesterday", and
    // the weekday up to six days back. 4 March is six days before the 10th and reads "Wed"; 3
    // March is seven days back, a Tuesday like today, so it gets a date. Another year brings the
    // numeric form with the year.
    const struct {
        Timestamp time;
        const char* en;
        const char* ru;
    } cases[] = {
        {before(now, 30s), "just now", "только что"},
        {before(now, 59min + 59s), "59 min ago", "59 мин назад"},
        {before(now, 60min), "14:00", "14:00"},
        {local(2026, 3, 10, 0, 5), "00:05", "00:05"},
        {local(2026, 3, 10, 17, 0), "17:00", "17:00"}, // later today
        {local(2026, 3, 9, 23, 30), "Yesterday", "Вчера"},
        {local(2026, 3, 9, 0, 0), "Yesterday", "Вчера"},
        {local(2026, 3, 8, 23, 59), "Sun", "вс"},
        {local(2026, 3, 4, 0, 0), "Wed", "ср"},
        {local(2026, 3, 3, 23, 59), "Mar 3", "3 мар."},
        {local(2026, 3, 11, 9, 0), "Mar 11", "11 мар."}, // a future day
        {local(2025, 12, 30, 9, 0), "12/30/2025", "30.12.2025"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatter::listStamp(c.time, Language::en, QStringLiteral("en")), QString::fromUtf8(c.en));
        EXPECT_EQ(DateFormatter::listStamp(c.time, Language::ru, QStringLiteral("ru")), QString::fromUtf8(c.ru));
    }
}

TEST_F(DateTexts, ListStampCountsCalendarDaysAcrossADaylightSavingChange)
{
    // Clocks went forward on Sunday 29 March: Saturday 23:30 to Monday 00:30 is only 24 hours.
    time.setNow(local(2026, 3, 30, 0, 30));
    // Two calendar days back gives the weekday; dividing the 24 elapsed hours by a day would give
    // one and wrongly say "Yesterday".
    EXPECT_EQ(DateFormatter::listStamp(local(2026, 3, 28, 23, 30), Language::en, QStringLiteral("en")),
              QStringLiteral("Sat"));
    // Only 23 hours 20 minutes earlier, yet on the previous calendar day, so no clock time is
    // shown.
    EXPECT_EQ(DateFormatter::listStamp(local(2026, 3, 29, 0, 10), Language::en, QStringLiteral("en")),
              QStringLiteral("Yesterday"));
}

TEST(DateSkeletons, TheFullMonthDateReadsInEachLanguage)
{
    // The Russian month takes the genitive after the day.
    const QDateTime day(QDate(2026, 1, 5), QTime(23, 59));
    // The skeleton asks for date fields only, so 23:59 neither appears nor moves the day.
    EXPECT_EQ(formatSkeleton(day, DateSkeleton::yMMMMd, QLocale(QStringLiteral("en"))),
              QStringLiteral("January 5, 2026"));
    EXPECT_EQ(formatSkeleton(day, DateSkeleton::yMMMMd, QLocale(QStringLiteral("ru"))),
              QString::fromUtf8("5 января 2026 г."));
}

TEST(DurationTexts, ClockForms)
{
    using std::chrono::microseconds;
    // Below one hour there is no hour field and the minutes are not padded; from 1h on, minutes
    // take two digits.
    EXPECT_EQ(DateFormatter::formatDuration(59min + 59s), QStringLiteral("59:59"));
    EXPECT_EQ(DateFormatter::formatDuration(1h), QStringLiteral("1:00:00"));
    EXPECT_EQ(DateFormatter::formatDuration(3min + 7s), QStringLiteral("3:07"));
    // The 999ms are dropped, not rounded up to 1:02:04.
    EXPECT_EQ(DateFormatter::formatDuration(1h + 2min + 3s + 999ms), QStringLiteral("1:02:03"));
    // Hours run on past 24 instead of turning into days.
    EXPECT_EQ(DateFormatter::formatDuration(26h + 5s), QStringLiteral("26:00:05"));
    EXPECT_EQ(DateFormatter::formatDurationSeconds(0), QStringLiteral("0:00"));
    // 605 seconds are 10 * 60 + 5.
    EXPECT_EQ(DateFormatter::formatDurationSeconds(605), QStringLiteral("10:05"));
}

} // namespace
} // namespace qb
