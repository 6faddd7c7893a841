#include "core/app/theme/density_text_scaler.h"

#include "toolkit/number_text.h"

#include <QHashFunctions>

namespace qb {

QString DensityTextScaler::toString() const
{
    return QStringLiteral("DensityTextScaler(%1 x %2)").arg(base.toString(), numberText(factor));
}

size_t qHash(const DensityTextScaler& scaler, size_t seed) noexcept
{
    return qHashMulti(seed, scaler.base.factor, scaler.factor);
}

} // namespace qb
