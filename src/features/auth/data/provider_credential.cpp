#include "features/auth/data/provider_credential.h"

#include <QByteArray>
#include <QUrl>

namespace qb {

JsonValue ProviderCredential::toIdpRequest() const
{
    JsonValue request = JsonValue::object();
    if (pendingToken) {
        request["pendingToken"] = pendingToken->toStdString();
        return request;
    }
    QByteArray postBody;
    const auto add = [&postBody](const char* key, const std::optional<QString>& value) {
        if (!value)
            return;
        if (!postBody.isEmpty())
            postBody += '&';
        postBody += QUrl::toPercentEncoding(QString::fromLatin1(key)) + '=' + QUrl::toPercentEncoding(*value);
    };
    add("id_token", idToken);
    add("access_token", accessToken);
    add("providerId", providerId);
    add("nonce", nonce);
    request["postBody"] = postBody.toStdString();
    return request;
}

} // namespace qb
