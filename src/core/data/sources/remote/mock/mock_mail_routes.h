#pragma once

#include "core/data/sources/remote/mock/mock_route.h"

#include <QList>

namespace qb {

// The mock's mail book routes: the correspondents, pinning one, and the conversation with one.
namespace MockMailRoutes {

QList<MockRoute> build();

} // namespace MockMailRoutes

} // namespace qb
