/*
 * Keeps a sign-in failure's code and optional message and joins them for the log, as in
 * "AuthFailure(wrong-password: text)" or "AuthFailure(wrong-password)".
 */
#include "features/auth/models/auth_failure.h"

namespace qb {

AuthFailure::AuthFailure(QString code, std::optional<QString> message)
    : _code(std::move(code)), _message(std::move(message))
{
}

QString AuthFailure::toString() const
{
    QString text = QStringLiteral("AuthFailure(") + _code;
    if (_message)
        text += QStringLiteral(": ") + *_message;
    return text + QLatin1Char(')');
}

} // namespace qb
