/*
 * Joins key and problem in one substitution, so a "%2" inside the key stays literal.
 */
#include "core/app/config/preference_value_error.h"

namespace qb {

QString PreferenceValueError::toString() const
{
    return QStringLiteral("PreferenceValueError: \"%1\" %2").arg(_key, _problem);
}

} // namespace qb
