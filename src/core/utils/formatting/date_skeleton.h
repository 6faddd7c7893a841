#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qb {

// The date forms screens use, named by their locale-aware skeletons.
enum class DateSkeleton {
    Hm,     // 24-hour hours and minutes: "09:07"
    E,      // abbreviated weekday: "Mon", "пн"
    MMMd,   // abbreviated month and day: "Jan 5", "5 янв."
    MMMMd,  // month name and day: "January 5", "5 января"
    yMd,    // numeric date: "1/5/2026", "05.01.2026"
    yMMMd,  // abbreviated month, day and year: "Jan 5, 2026", "5 янв. 2026 г."
    yMMMMd, // full month, day and year: "January 5, 2026", "5 января 2026 г."
};

// Formats in the locale's names with the pattern its language uses for the skeleton (Russian patterns
// for Russian, English ones for every other language).
QString formatSkeleton(const QDateTime& dateTime, DateSkeleton skeleton, const QLocale& locale);

} // namespace qb
