/*
 * Builds the error's message from the stored path when asked.
 */
#include "core/app/config/missing_asset_error.h"

namespace qb {

QString MissingAssetError::toString() const
{
    return QStringLiteral("Unable to load asset: %1").arg(_path);
}

} // namespace qb
