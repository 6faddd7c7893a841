#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's Last.fm routes: the two-step connection, its state, the recent tracks and disconnecting.
namespace MockLastfmRoutes {

QList<MockRoute> build();

} // namespace MockLastfmRoutes

} // namespace qb
