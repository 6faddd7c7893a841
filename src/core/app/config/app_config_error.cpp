/*
 * Joins the setting and its problem into one line.
 */
#include "core/app/config/app_config_error.h"

namespace qb {

QString AppConfigError::toString() const
{
    return QStringLiteral("AppConfigError: %1 %2").arg(_setting, _problem);
}

} // namespace qb
