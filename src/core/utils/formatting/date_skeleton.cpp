#include "core/utils/formatting/date_skeleton.h"

namespace qb {

namespace {

// The patterns the locale data gives for each skeleton in English and Russian.
QString pattern(DateSkeleton skeleton, bool russian)
{
    switch (skeleton) {
    case DateSkeleton::Hm:
        return QStringLiteral("HH:mm");
    case DateSkeleton::E:
        return QStringLiteral("ddd");
    case DateSkeleton::MMMd:
        return russian ? QStringLiteral("d MMM") : QStringLiteral("MMM d");
    case DateSkeleton::MMMMd:
        return russian ? QStringLiteral("d MMMM") : QStringLiteral("MMMM d");
    case DateSkeleton::yMd:
        return russian ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("M/d/yyyy");
    case DateSkeleton::yMMMd:
        return russian ? QStringLiteral("d MMM yyyy 'г'.") : QStringLiteral("MMM d, yyyy");
    case DateSkeleton::yMMMMd:
        return russian ? QStringLiteral("d MMMM yyyy 'г'.") : QStringLiteral("MMMM d, yyyy");
    }
    return {};
}

} // namespace

QString formatSkeleton(const QDateTime& dateTime, DateSkeleton skeleton, const QLocale& locale)
{
    return locale.toString(dateTime, pattern(skeleton, locale.language() == QLocale::Russian));
}

} // namespace qb
