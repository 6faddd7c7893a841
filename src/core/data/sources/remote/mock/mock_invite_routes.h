#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's invite routes: the pending invites, creating and revoking one, and accepting someone else's.
namespace MockInviteRoutes {

QList<MockRoute> build();

} // namespace MockInviteRoutes

} // namespace qb
