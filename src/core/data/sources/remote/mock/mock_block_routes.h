#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's block list routes: reading it, blocking a friend and unblocking.
namespace MockBlockRoutes {

QList<MockRoute> build();

} // namespace MockBlockRoutes

} // namespace qb
