#pragma once

#include "core/app/theme/visual_density.h"
#include "core/data/models/enum_names.h"

#include <QString>
#include <QStringView>

namespace qb {

// The density setting: it sets the theme's visual density, the tap zone and the size of all text.
enum class AppDensity { comfortable, compact };
template <> struct EnumNames<AppDensity> {
    static constexpr std::array<std::string_view, 2> names{"comfortable", "compact"};
};

// The stored name read back: exactly "comfortable" or "compact"; anything else is comfortable.
AppDensity densityFromName(QStringView name);
// "AppDensity.compact"
QString toString(AppDensity density);

VisualDensity visualDensityOf(AppDensity density);
// The minimum size of tap targets: 48 comfortable, 40 compact.
qreal tapZone(AppDensity density);
// 48 plus 4 per vertical density step.
qreal tapZoneOf(const VisualDensity& visualDensity);
// What every text size is multiplied by: 1.0 comfortable, 0.9 compact.
double textFactor(AppDensity density);

} // namespace qb
