// The contract examples of the route table, each built against a fresh world.
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

bool holdsNull(const JsonValue& value)
{
    if (value.is_null())
        return true;
    return std::any_of(value.begin(), value.end(), [](const JsonValue& inner) {
        return (inner.is_object() || inner.is_array() || inner.is_null()) && holdsNull(inner);
    });
}

TEST(MockRouteExamples, EveryExampleIsAnObjectWithoutNulls)
{
    FakeTime time;
    for (const MockRoute& route : MockBackend::buildRoutes()) {
        SCOPED_TRACE((route.method + QLatin1Char(' ') + route.path).toStdString());
        if (route.requestExample) {
            EXPECT_TRUE(route.requestExample->is_object());
            EXPECT_FALSE(holdsNull(*route.requestExample));
        }
        if (!route.responseExample)
            continue;
        MockWorld fresh;
        const JsonValue example = route.responseExample(fresh);
        EXPECT_TRUE(example.is_object());
        EXPECT_FALSE(holdsNull(example));
    }
}

} // namespace
} // namespace qb
