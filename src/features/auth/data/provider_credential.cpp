#include "features/auth/data/provider_credential.h"

#include <QByteArray>
#include <QUrl>

namespace qb {

namespace {

std::optional<QString> nonEmpty(const QHash<QString, QString>& query, const QString& key)
{
    const QString value = query.value(key);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

std::optional<ProviderCredential> ProviderCredential::fromQuery(const QHash<QString, QString>& query)
{
    const std::optional<QString> provider = nonEmpty(query, QStringLiteral("provider"));
    if (!provider)
        return std::nullopt;
    ProviderCredential credential{
        .providerId = *provider,
        .idToken = nonEmpty(query, QStringLiteral("id_token")),
        .accessToken = nonEmpty(query, QStringLiteral("access_token")),
        .nonce = nonEmpty(query, QStringLiteral("nonce")),
        .pendingToken = nonEmpty(query, QStringLiteral("pending_token")),
    };
    if (!credential.idToken && !credential.accessToken && !credential.pendingToken)
        return std::nullopt;
    return credential;
}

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
