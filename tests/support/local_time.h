#pragma once

#include "core/data/models/timestamp.h"

#include <QDateTime>

namespace qb {

// A wall-clock time in the test's local zone, as the app would read it.
inline Timestamp local(int y, int m, int d, int h, int min, int s = 0)
{
    return Timestamp::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime)).toLocal();
}

} // namespace qb
