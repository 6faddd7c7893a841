#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's account, profile and platform routes: the avatar upload, introspection, registration,
// account deletion, the platform catalog, the profile update, the avatar slot and the push tokens.
namespace MockAccountRoutes {

QList<MockRoute> build();

} // namespace MockAccountRoutes

} // namespace qb
