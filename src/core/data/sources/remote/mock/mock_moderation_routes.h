#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's moderation route: a report on a letter or a person.
namespace MockModerationRoutes {

QList<MockRoute> build();

} // namespace MockModerationRoutes

} // namespace qb
