#pragma once

#include "core/data/sources/remote/mock/mock_backend.h"

#include <gtest/gtest.h>

namespace qb {

// The route of the back end's table with this method and path template; a test failure when none.
inline MockRoute routeOf(const QString& method, const QString& path)
{
    for (const MockRoute& route : MockBackend::buildRoutes()) {
        if (route.method == method && route.path == path)
            return route;
    }
    ADD_FAILURE() << "no route " << method.toStdString() << ' ' << path.toStdString();
    return {};
}

} // namespace qb
