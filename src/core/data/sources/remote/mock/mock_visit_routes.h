#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's visit route: the visit marker of the library and mail surfaces.
namespace MockVisitRoutes {

QList<MockRoute> build();

} // namespace MockVisitRoutes

} // namespace qb
