#pragma once

#include "core/data/models/language.h"
#include "core/data/models/timestamp.h"

#include <QString>
#include <chrono>

namespace qb {

// The time texts of screens: relative ages, list-row stamps and track durations, in English and
// Russian. "Now" comes from Clock; times are compared as local times.
class DateFormatter {
public:
    DateFormatter() = delete;

    // "just now", "<n> min ago", "<n> hours ago" under a day; otherwise (or in the future) the date as
    // "yMMMd" in `localeName` ("en", "ru").
    static QString format(Timestamp time, Language language, const QString& localeName);
    // "just now", "<n> min ago" within the hour; the time of day today; "Yesterday"; the weekday two
    // to six calendar days back; otherwise month and day (with the year when not this year), in
    // `localeName` ("en", "ru").
    static QString listStamp(Timestamp time, Language language, const QString& localeName);
    // "3:07" under an hour, "1:02:03" from an hour on.
    static QString formatDuration(std::chrono::microseconds duration);
    static QString formatDurationSeconds(qint64 seconds);
};

} // namespace qb
