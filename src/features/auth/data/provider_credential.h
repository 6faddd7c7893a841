#pragma once

#include "json/json_type.h"

#include <QHash>
#include <QString>
#include <optional>

namespace qb {

// What a provider's sign-in handed over, for the identity service's provider sign-in. Secrets: never
// printed.
struct ProviderCredential {
    QString providerId = {}; // the identity service's id of the provider
    std::optional<QString> idToken = {};
    std::optional<QString> accessToken = {};  // for Apple, the authorization code
    std::optional<QString> nonce = {};        // the raw nonce the ID token was issued for
    std::optional<QString> pendingToken = {}; // the service's own token; stands in for all the others

    // What the browser callback handed over: `provider` and at least one of `id_token`, `access_token`,
    // `pending_token` (an empty value counts as absent); a nonce alone is no credential.
    static std::optional<ProviderCredential> fromQuery(const QHash<QString, QString>& query);

    // The provider fields of the provider sign-in request: the pending token alone, or "postBody", a
    // percent-encoded query of id_token, access_token, providerId and nonce (each only when present).
    JsonValue toIdpRequest() const;

    bool operator==(const ProviderCredential&) const = default;
};

} // namespace qb
