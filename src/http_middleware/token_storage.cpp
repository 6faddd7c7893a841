#include "http_middleware/token_storage.h"

#include "core/utils/logging/log.h"

namespace qb {

void TokenStorage::setAccessToken(QString token)
{
    if (token == accessToken())
        return;
    Log::verbose(1, QStringLiteral("[TokenStorage] Access token ") +
                        (token.isEmpty() ? QStringLiteral("cleared") : QStringLiteral("updated")));
    set(std::move(token));
}

QString TokenStorage::toString() const
{
    return accessToken().isEmpty() ? QStringLiteral("TokenStorage(empty)") : QStringLiteral("TokenStorage(set)");
}

} // namespace qb
