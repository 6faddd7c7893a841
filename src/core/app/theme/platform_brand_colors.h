#pragma once

#include <QColor>
#include <QStringView>

namespace qb {

struct PlatformBrandColors {
    // The brand colour of a streaming platform by its id ("SPOTIFY", …; case-sensitive); mid grey for any
    // other id.
    static QColor of(QStringView platformId);
};

} // namespace qb
