#include "features/auth/data/idp_collision.h"

namespace qb {

IdpCollision::IdpCollision(QString email_, ProviderCredential credential_)
    : email(std::move(email_)), credential(std::move(credential_))
{
}

QString IdpCollision::toString() const
{
    return QStringLiteral("IdpCollision(") + credential.providerId + QLatin1Char(')');
}

} // namespace qb
