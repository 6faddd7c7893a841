#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's track and media routes: the catalog search, resolving a streaming link, reading a media
// item and the owner's earlier sends of it.
namespace MockMediaRoutes {

QList<MockRoute> build();

} // namespace MockMediaRoutes

} // namespace qb
