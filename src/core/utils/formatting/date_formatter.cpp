#include "core/utils/formatting/date_formatter.h"

#include "core/utils/async/clock.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/utils/formatting/plural_rules.h"

#include <QLocale>

namespace qb {

namespace {

constexpr qint64 kMicrosPerMinute = 60'000'000;
constexpr qint64 kMicrosPerHour = 60 * kMicrosPerMinute;

bool isRussian(Language language)
{
    return language == Language::ru;
}

QString justNow(Language language)
{
    return isRussian(language) ? QStringLiteral("только что") : QStringLiteral("just now");
}

QString minutesAgo(qint64 minutes, Language language)
{
    return QString::number(minutes) + (isRussian(language) ? QStringLiteral(" мин назад") : QStringLiteral(" min ago"));
}

QString hoursAgo(qint64 hours, Language language)
{
    if (isRussian(language)) {
        static const PluralForms russian{.one = QStringLiteral("%1 час назад"),
                                         .few = QStringLiteral("%1 часа назад"),
                                         .other = QStringLiteral("%1 часов назад")};
        return pluralText(hours, language, russian);
    }
    static const PluralForms english{.one = QStringLiteral("1 hour ago"), .other = QStringLiteral("%1 hours ago")};
    return pluralText(hours, language, english);
}

QString twoDigits(qint64 value)
{
    QString text = QString::number(value);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

} // namespace

QString DateFormatter::format(Timestamp time, Language language)
{
    const Timestamp now = Clock::current().now();
    const qint64 age = now.micros - time.micros;
    if (age >= 0) {
        if (age < kMicrosPerMinute)
            return justNow(language);
        if (age / kMicrosPerMinute < 60)
            return minutesAgo(age / kMicrosPerMinute, language);
        if (age / kMicrosPerHour < 24)
            return hoursAgo(age / kMicrosPerHour, language);
    }
    return formatSkeleton(time.toLocal().toDateTime(), DateSkeleton::yMMMd, QLocale());
}

QString DateFormatter::listStamp(Timestamp time, Language language, const QString& localeName)
{
    const Timestamp now = Clock::current().now();
    const qint64 age = now.micros - time.micros;
    if (age >= 0 && age < kMicrosPerMinute)
        return justNow(language);
    if (age >= 0 && age / kMicrosPerMinute <= 59)
        return minutesAgo(age / kMicrosPerMinute, language);

    const QLocale locale(localeName);
    const QDateTime local = time.toLocal().toDateTime();
    const QDate today = now.toLocal().date();
    // Calendar days, not 24-hour spans, so a daylight-saving change never shifts the label.
    const qint64 days = local.date().daysTo(today);
    if (days == 0)
        return formatSkeleton(local, DateSkeleton::Hm, locale);
    if (days == 1)
        return isRussian(language) ? QStringLiteral("Вчера") : QStringLiteral("Yesterday");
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
