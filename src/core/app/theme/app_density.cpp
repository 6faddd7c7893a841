#include "core/app/theme/app_density.h"

namespace qb {

AppDensity densityFromName(QStringView name)
{
    return fromName<AppDensity>(name).value_or(AppDensity::comfortable);
}

QString toString(AppDensity density)
{
    return QStringLiteral("AppDensity.") + toName(density);
}

VisualDensity visualDensityOf(AppDensity density)
{
    return density == AppDensity::compact ? VisualDensity{-2, -2} : VisualDensity{0, 0};
}

qreal tapZone(AppDensity density)
{
    return tapZoneOf(visualDensityOf(density));
}

qreal tapZoneOf(const VisualDensity& visualDensity)
{
    return 48.0 + 4.0 * visualDensity.vertical;
}

double textFactor(AppDensity density)
{
    return density == AppDensity::compact ? 0.9 : 1.0;
}

} // namespace qb
