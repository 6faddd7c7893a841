/*
 * Builds the error's text by putting the type name before its message.
 */
#include "platform/preferences_error.h"

namespace qb {

QString PreferencesError::toString() const
{
    return QStringLiteral("PreferencesError: ") + _message;
}

} // namespace qb
