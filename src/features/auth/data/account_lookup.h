#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace qb {

// What the identity service knows of an account: its e-mail and the providers linked to it.
struct AccountLookup {
    std::optional<QString> email = {};
    QList<QString> providerIds = {}; // the service's provider ids, in its order

    bool operator==(const AccountLookup&) const = default;
};

} // namespace qb
