#include "core/utils/formatting/relative_date_bucket.h"

#include <QDateTime>

namespace qb {

namespace {

qint64 localMidnightMicros(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch() * 1000;
}

} // namespace

RelativeDateBucket RelativeDateBucketX::of(Timestamp time, Timestamp now)
{
    const QDate today = now.toLocal().date();
    if (time.micros >= localMidnightMicros(today))
        return RelativeDateBucket::today;
    if (time.micros >= localMidnightMicros(today.addDays(-1)))
        return RelativeDateBucket::yesterday;
    if (time.micros >= localMidnightMicros(today.addDays(-6)))
        return RelativeDateBucket::thisWeek;
    return RelativeDateBucket::longAgo;
}

} // namespace qb
