#include "core/di/state_error.h"

namespace qb {

StateError::StateError(QString field, const QString& message)
    : std::logic_error(message.toStdString()), _field(std::move(field))
{
}

StateError StateError::notInitialized(const char* field)
{
    const QString name = QString::fromLatin1(field);
    return StateError(name, QStringLiteral("Field '%1' has not been initialized.").arg(name));
}

StateError StateError::alreadyInitialized(const char* field)
{
    const QString name = QString::fromLatin1(field);
    return StateError(name, QStringLiteral("Field '%1' has already been initialized.").arg(name));
}

} // namespace qb
