#pragma once

#include "features/auth/data/provider_credential.h"
#include "json/app_exception.h"

namespace qb {

// The provider account needs confirming: an account with the same e-mail exists already.
class IdpCollision : public AppException {
public:
    IdpCollision(QString email, ProviderCredential credential);

    QString email; // "" when the service reported none
    ProviderCredential credential;

    // "IdpCollision(<provider id>)": neither the e-mail nor a token.
    QString toString() const override;
};

} // namespace qb
