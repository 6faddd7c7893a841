/*
 * Builds a fault about a named argument and its printable text.
 */
#include "json/argument_error.h"

namespace qb {

// The base is initialised before the members, so it copies the message before the move empties it.
ArgumentError::ArgumentError(QString name, QString message)
    : std::invalid_argument(message.toStdString()), _name(std::move(name)), _message(std::move(message))
{
}

QString ArgumentError::toString() const
{
    return QStringLiteral("Invalid argument (%1): %2").arg(_name, _message);
}

} // namespace qb
