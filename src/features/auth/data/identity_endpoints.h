#pragma once

#include <QUrl>

namespace qb {

// Where the identity service and its token service answer: origins without a path, settings of the
// deployment.
struct IdentityEndpoints {
    QUrl identity = {};
    QUrl token = {};
};

} // namespace qb
