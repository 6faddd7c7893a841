#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's library read, with its filters.
namespace MockLibraryRoutes {

QList<MockRoute> build();

} // namespace MockLibraryRoutes

} // namespace qb
