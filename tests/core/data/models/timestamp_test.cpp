/*
 * Checks parsing, writing and zone conversion of Timestamp, a count of microseconds since the
 * epoch together with a flag for UTC or local form. Most tests feed ISO 8601 texts through parse
 * and compare the count, the flag and the text written back. The fixture tests run in a zone at
 * UTC+05:30 without clock changes in the dates used, while the plain tests set Berlin themselves
 * to cover days on which the clocks change.
 */
#include "core/data/models/timestamp.h"
#include "support/model_test_support.h"
#include "support/scoped_time_zone.h"
#include "json/format_error.h"

#include <QCoreApplication>

namespace qb {
namespace {

class TimestampTest : public LocalZoneTest {};

TEST_F(TimestampTest, ParsesZonesAndFractionsAndWritesThemBack)
{
    struct Case {
        const char* text;
        qint64 micros;
        bool utc;
        const char* written;    // toIso8601
        const char* writtenUtc; // toUtcIso8601
    };
    // Despite its name this instant is 12:34:56 UTC on 2024-03-10, not twelve o'clock.
    const qint64 noon = kNoonUtcMicros;
    // An offset is subtracted: 10:04:56-0230 becomes 12:34:56 UTC. A bare date is local midnight,
    // so its row goes back 12:34:56 to UTC midnight and another 05:30, to 18:30 the day before.
    // The 1969 row, at -1, needs rounding down when split into seconds and fraction; truncating
    // would give the wrong second.
    const Case cases[] = {
        {"2024-03-10T12:34:56.789Z", noon + 789000, true, "2024-03-10T12:34:56.789Z", "2024-03-10T12:34:56.789Z"},
        {"2024-03-10T12:34:56.789012Z", noon + 789012, true, "2024-03-10T12:34:56.789012Z",
         "2024-03-10T12:34:56.789012Z"},
        // Six digits whose last three are zero are written as three.
        {"2024-03-10T12:34:56.789000Z", noon + 789000, true, "2024-03-10T12:34:56.789Z", "2024-03-10T12:34:56.789Z"},
        {"2024-03-10T12:34:56Z", noon, true, "2024-03-10T12:34:56.000Z", "2024-03-10T12:34:56.000Z"},
        // Digits past the sixth are dropped.
        {"2024-03-10T12:34:56.1234567Z", noon + 123456, true, "2024-03-10T12:34:56.123456Z",
         "2024-03-10T12:34:56.123456Z"},
        {"2024-03-10T15:34:56.5+03:00", noon + 500000, true, "2024-03-10T12:34:56.500Z", "2024-03-10T12:34:56.500Z"},
        {"2024-03-10T10:04:56-0230", noon, true, "2024-03-10T12:34:56.000Z", "2024-03-10T12:34:56.000Z"},
        // No zone: local time (UTC+05:30 here).
        {"2024-03-10T18:04:56.250", noon + 250000, false, "2024-03-10T18:04:56.250", "2024-03-10T12:34:56.250Z"},
        {"2024-03-10T18:04:56.000001", noon + 1, false, "2024-03-10T18:04:56.000001", "2024-03-10T12:34:56.000001Z"},
        {"2024-03-10", noon - (12 * 3600 + 34 * 60 + 56) * 1000000LL - kZoneOffsetMicros, false,
         "2024-03-10T00:00:00.000", "2024-03-09T18:30:00.000Z"},
        {"1969-12-31T23:59:59.999999Z", -1, true, "1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = Timestamp::parse(QString::fromLatin1(c.text));
        // The lines below dereference the result, so a failed parse has to end the test here.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->micros, c.micros);
        EXPECT_EQ(t->utc, c.utc);
        EXPECT_EQ(t->toIso8601(), QLatin1String(c.written));
        EXPECT_EQ(t->toUtcIso8601(), QLatin1String(c.writtenUtc));
        // toIso8601 keeps the zone form, so parsing it restores count and flag alike; the UTC text
        // would lose the local flag.
        EXPECT_EQ(Timestamp::parse(t->toIso8601()), t);
    }
}

TEST_F(TimestampTest, ConvertsBetweenUtcAndLocalKeepingTheInstant)
{
    const auto utc = *Timestamp::parse(u"2024-03-10T12:34:56.789012Z");
    const Timestamp local = utc.toLocal();
    EXPECT_EQ(local.micros, utc.micros);
    EXPECT_EQ(local.toIso8601(), QLatin1String("2024-03-10T18:04:56.789012"));
    EXPECT_EQ(local.toUtc(), utc);
    // Same instant, different zone kind: not equal.
    EXPECT_NE(local, utc);
    EXPECT_NE(qHash(local), qHash(utc));
}

TEST_F(TimestampTest, RejectsTextThatIsNotIso8601)
{
    // These fail for different reasons, among them a 30 February, a minute of 60 and a decimal
    // point with no digit after it.
    for (const char* text : {"", "yesterday", "2024-13-01", "2024-02-30T00:00:00Z", "2024-03-10T12:60:00Z",
                             "2024-03-10T12:34:56.Z", "10/03/2024"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Timestamp::parse(QString::fromLatin1(text)), std::nullopt);
    }
    try {
        (void)Timestamp::parseOrThrow(u"yesterday");
        // Reached only if nothing was thrown. FAIL returns from the test.
        FAIL() << "no failure";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid date format\nyesterday"));
    }
}

TEST_F(TimestampTest, FieldsOutOfRangeAndInstantsTheTypeCannotHoldAreRefused)
{
    // Signed 64-bit microseconds reach about 292,000 years either side of 1970, so year 290000
    // fits and 300000 must be refused rather than overflow. Hour 24 is accepted only with
    // everything after it zero, and offsets go up to 18:00 in either direction.
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"+300000-01-01T00:00:00Z", false},   {"-999999-01-01T00:00:00Z", false},  {"+300000-01-01T00:00:00", false},
        {"+290000-01-01T00:00:00Z", true},    {"-290000-01-01T00:00:00Z", true},   {"2024-03-10T24:00:00Z", true},
        {"2024-03-10T24:00", true},           {"2024-03-10T24:59:59Z", false},     {"2024-03-10T24:00:00.001Z", false},
        {"2024-03-10T25:00:00Z", false},      {"2024-03-10T23:60:00Z", false},     {"2024-03-10T23:59:60Z", false},
        {"2024-03-10T12:00:00+18:00", true},  {"2024-03-10T12:00:00-18:00", true}, {"2024-03-10T12:00:00+18:01", false},
        {"2024-03-10T12:00:00+99:99", false}, {"2024-03-10T12:00:00-0960", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Timestamp::parse(QString::fromLatin1(c.text)).has_value(), c.reads);
    }
    // The end of a day is the start of the next.
    EXPECT_EQ(Timestamp::parse(u"2024-03-10T24:00:00Z"), Timestamp::parse(u"2024-03-11T00:00:00Z"));
    // The same rule holds for local time, where the next midnight comes from the zone.
    EXPECT_EQ(Timestamp::parse(u"2024-03-10T24:00"), Timestamp::parse(u"2024-03-11T00:00"));
}

TEST(TimestampEndOfDay, IsTheNextMidnightOnADayOfTwentyFiveHours)
{
    const testing::ScopedTimeZone berlin("Europe/Berlin");
    // The clocks went back an hour on that day; the next midnight is already winter time.
    const std::optional<Timestamp> end = Timestamp::parse(u"2024-10-27T24:00");
    ASSERT_TRUE(end);
    EXPECT_EQ(end, Timestamp::parse(u"2024-10-28T00:00"));
    // Midnight on the 28th is at UTC+1, hence 23:00Z. Adding 24 hours to the start of the 27th,
    // 22:00Z the day before, would land an hour early.
    EXPECT_EQ(end->micros, Timestamp::parse(u"2024-10-27T23:00:00Z")->micros);
    EXPECT_FALSE(end->utc);
}

TEST(TimestampLocalTime, AgreesWithQtAcrossClockChanges)
{
    const testing::ScopedTimeZone berlin("Europe/Berlin");
    // The first four lie on both sides of Berlin's changes: 00:59:59.999Z is 01:59:59.999 local,
    // and a millisecond later it is 03:00. The others cover a negative count and a far year.
    for (const char* utc : {"2024-03-31T00:59:59.999Z", "2024-03-31T01:00:00Z", "2024-10-27T00:59:59Z",
                            "2024-10-27T01:00:00Z", "1969-12-31T23:30:00.250Z", "2100-01-01T00:00:00Z"}) {
        const Timestamp instant = *Timestamp::parse(QString::fromLatin1(utc));
        const QDateTime local = instant.toLocal().toDateTime();
        // The division truncates toward zero, which is harmless here because the instants are
        // whole milliseconds, even the one before 1970.
        const QDateTime qt = QDateTime::fromMSecsSinceEpoch(instant.micros / 1000);
        // QDateTime equality compares instants, so the local date and clock time are checked on
        // their own as well.
        EXPECT_EQ(local.date(), qt.date()) << utc;
        EXPECT_EQ(local.time(), qt.time()) << utc;
        EXPECT_EQ(local, qt) << utc;
    }
}

TEST(TimestampLocalTime, FollowsAZoneChangeFromTheNextTurnOn)
{
    const testing::ScopedTimeZone berlin("Europe/Berlin");
    const Timestamp noon = *Timestamp::parse(u"2024-01-15T12:00:00Z");
    // Berlin is at UTC+1 in January. This conversion also comes before the change of zone, so a
    // remembered zone would show up below.
    EXPECT_EQ(noon.toLocal().toDateTime().time(), QTime(13, 0));

    // The zone changes under the running app, which nobody tells.
    qputenv("TZ", "America/New_York");
    // Delivers posted events without running an event loop, which serves as the next turn; only
    // after it is the new zone expected.
    QCoreApplication::sendPostedEvents();
    // New York is at UTC-5 in January, so 12:00Z reads as 07:00.
    EXPECT_EQ(noon.toLocal().toDateTime().time(), QTime(7, 0));
    EXPECT_EQ(noon.toLocal().date(), QDate(2024, 1, 15));
}

} // namespace
} // namespace qb
