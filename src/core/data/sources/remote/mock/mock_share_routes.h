#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's letter routes: sending, setting and resetting the reaction to a received letter, and its
// archived and listened flags.
namespace MockShareRoutes {

QList<MockRoute> build();

} // namespace MockShareRoutes

} // namespace qb
