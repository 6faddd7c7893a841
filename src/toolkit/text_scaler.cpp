#include "toolkit/text_scaler.h"

#include "toolkit/number_text.h"

namespace qb {

QString TextScaler::toString() const
{
    return QStringLiteral("linear (%1x)").arg(numberText(factor));
}

} // namespace qb
