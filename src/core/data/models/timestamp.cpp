#include "core/data/models/timestamp.h"

#include "json/format_error.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtNumeric>
#include <atomic>
#include <ctime>

namespace qb {

namespace {

constexpr qint64 kMicrosPerMilli = 1000;
constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kMaxOffsetMinutes = 18 * 60;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

const QRegularExpression& isoPattern()
{
    // Date with optional time, fraction and zone; separators optional as ISO-8601's basic form allows.
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    return re;
}

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString yearText(int year)
{
    if (year >= 0 && year <= 9999)
        return pad(year, 4);
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + pad(qAbs(year), 6);
}

// Qt converts to local time through tzset() on every call, which with TZ unset looks at the system's
// local-time file each time: a list of dates paid that per row. The zone is looked at once per turn of the
// event loop instead (tzset() reads the file again only when it changed); localtime_r uses what it read.
std::atomic<bool> zoneLookedAt{false};

void lookAtZone()
{
    if (zoneLookedAt.exchange(true, std::memory_order_acq_rel))
        return;
    tzset();
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { zoneLookedAt.store(false, std::memory_order_release); }, Qt::QueuedConnection);
    else
        zoneLookedAt.store(false, std::memory_order_release);
}

QDateTime localDateTime(qint64 ms)
{
    lookAtZone();
    const time_t seconds = time_t(floorDiv(ms, 1000));
    tm fields{};
    // Outside what the C library can convert, Qt's own way.
    if (!localtime_r(&seconds, &fields))
        return QDateTime::fromMSecsSinceEpoch(ms);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, int(fields.tm_gmtoff));
}

} // namespace

std::optional<Timestamp> Timestamp::parse(QStringView text)
{
    const auto m = isoPattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    const int hour = m.hasCaptured(4) ? m.captured(4).toInt() : 0;
    const int minute = m.hasCaptured(5) ? m.captured(5).toInt() : 0;
    const int second = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
    qint64 fractionMicros = 0;
    if (m.hasCaptured(7)) {
        // Digits past the sixth are dropped; fewer are scaled up.
        QString digits = m.captured(7).left(6);
        while (digits.size() < 6)
            digits.append(QLatin1Char('0'));
        fractionMicros = digits.toLongLong();
    }
    const QDate date(year, month, day);
    if (!date.isValid() || date.day() != day || date.month() != month)
        return std::nullopt;
    // ISO 8601 writes the end of a day as 24:00:00, and nothing later in that hour.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && fractionMicros == 0;
    if ((hour > 23 && !endOfDay) || minute > 59 || second > 59)
        return std::nullopt;

    const bool hasZone = m.hasCaptured(8) && !m.captured(8).trimmed().isEmpty();
    qint64 seconds = 0;
    if (hasZone) {
        qint64 offsetMinutes = 0;
        if (m.hasCaptured(9)) {
            const int offsetHours = m.captured(10).toInt();
            const int extraMinutes = m.hasCaptured(11) ? m.captured(11).toInt() : 0;
            offsetMinutes = offsetHours * 60 + extraMinutes;
            if (extraMinutes > 59 || offsetMinutes > kMaxOffsetMinutes)
                return std::nullopt;
            if (m.captured(9) == QLatin1String("-"))
                offsetMinutes = -offsetMinutes;
        }
        const qint64 days = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
        seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    } else {
        // The end of a day is the next day's midnight: a day across a clock change is not 86,400 s long.
        const QDateTime local = endOfDay ? QDateTime(date.addDays(1), QTime(0, 0), Qt::LocalTime)
                                         : QDateTime(date, QTime(hour, minute, second), Qt::LocalTime);
        seconds = floorDiv(local.toMSecsSinceEpoch(), 1000);
    }
    // Six-digit years reach past the ±292,000 years that microseconds in 64 bits can hold.
    qint64 micros = 0;
    if (qMulOverflow(seconds, kMicrosPerSecond, &micros) || qAddOverflow(micros, fractionMicros, &micros))
        return std::nullopt;
    return Timestamp{micros, hasZone};
}

Timestamp Timestamp::parseOrThrow(QStringView text)
{
    if (auto t = parse(text))
        return *t;
    throw FormatError(QStringLiteral("Invalid date format\n") + text.toString());
}

Timestamp Timestamp::fromDateTime(const QDateTime& dateTime)
{
    return {dateTime.toMSecsSinceEpoch() * kMicrosPerMilli, dateTime.timeSpec() == Qt::UTC};
}

QDateTime Timestamp::toDateTime() const
{
    const qint64 ms = floorDiv(micros, kMicrosPerMilli);
    return utc ? QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()) : localDateTime(ms);
}

QString Timestamp::toIso8601() const
{
    const QDateTime dt = toDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    const qint64 subMicros = micros - floorDiv(micros, 1000000) * 1000000;
    const qint64 millis = subMicros / 1000;
    const qint64 restMicros = subMicros % 1000;
    QString text = yearText(d.year()) + QLatin1Char('-') + pad(d.month(), 2) + QLatin1Char('-') + pad(d.day(), 2) +
                   QLatin1Char('T') + pad(t.hour(), 2) + QLatin1Char(':') + pad(t.minute(), 2) + QLatin1Char(':') +
                   pad(t.second(), 2) + QLatin1Char('.') + pad(millis, 3);
    if (restMicros != 0)
        text += pad(restMicros, 3);
    if (utc)
        text += QLatin1Char('Z');
    return text;
}

size_t qHash(const Timestamp& t, size_t seed) noexcept
{
    return qHashMulti(seed, t.micros, t.utc);
}

QString toDateText(const QDate& date)
{
    return yearText(date.year()) + QLatin1Char('-') + pad(date.month(), 2) + QLatin1Char('-') + pad(date.day(), 2);
}

} // namespace qb
