#include "core/utils/formatting/date_formatter.h"

#include "core/utils/async/clock.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/utils/formatting/plural_rules.h"
#include "core/utils/utils_texts.h"

#include <QLocale>

namespace qb {

namespace {

constexpr qint64 kMicrosPerMinute = 60'000'000;
constexpr qint64 kMicrosPerHour = 60 * kMicrosPerMinute;

QString twoDigits(qint64 value)
{
    QString text = QString::number(value);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

} // namespace

QString DateFormatter::format(Timestamp time, Language language, const QString& localeName)
{
    const Timestamp now = Clock::current().now();
    const qint64 age = now.micros - time.micros;
    if (age >= 0) {
        if (age < kMicrosPerMinute)
            return UtilsTexts::justNow(language);
        if (age / kMicrosPerMinute < 60)
            return UtilsTexts::minutesAgo(age / kMicrosPerMinute, language);
        if (age / kMicrosPerHour < 24)
            return pluralText(age / kMicrosPerHour, language, UtilsTexts::hoursAgo(language));
    }
    return formatSkeleton(time.toLocal().toDateTime(), DateSkeleton::yMMMd, QLocale(localeName));
}

QString DateFormatter::listStamp(Timestamp time, Language language, const QString& localeName)
{
    const Timestamp now = Clock::current().now();
    const qint64 age = now.micros - time.micros;
    if (age >= 0 && age < kMicrosPerMinute)
        return UtilsTexts::justNow(language);
    if (age >= 0 && age / kMicrosPerMinute <= 59)
        return UtilsTexts::minutesAgo(age / kMicrosPerMinute, language);

    const QLocale locale(localeName);
    const QDateTime local = time.toLocal().toDateTime();
    const QDate today = now.toLocal().date();
    // Calendar days, not 24-hour spans, so a daylight-saving change never shifts the label.
    const qint64 days = local.date().daysTo(today);
    if (days == 0)
        return formatSkeleton(local, DateSkeleton::Hm, locale);
    if (days == 1)
        return UtilsTexts::yesterday(language);
    if (days >= 2 && days <= 6)
        return formatSkeleton(local, DateSkeleton::E, locale);
    return formatSkeleton(local, local.date().year() == today.year() ? DateSkeleton::MMMd : DateSkeleton::yMd, locale);
}

QString DateFormatter::formatDuration(std::chrono::microseconds duration)
{
    using namespace std::chrono;
    const qint64 hours = duration_cast<std::chrono::hours>(duration).count();
    const qint64 wholeMinutes = duration_cast<std::chrono::minutes>(duration).count();
    const qint64 minutes = wholeMinutes - 60 * hours;
    const qint64 seconds = duration_cast<std::chrono::seconds>(duration).count() - 60 * wholeMinutes;
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString DateFormatter::formatDurationSeconds(qint64 seconds)
{
    return formatDuration(std::chrono::seconds(seconds));
}

} // namespace qb
