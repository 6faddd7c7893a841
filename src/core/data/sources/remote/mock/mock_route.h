#pragma once

#include "core/data/sources/remote/mock/mock_route_request.h"
#include "core/data/sources/remote/mock/mock_route_response.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace qb {

class MockWorld;

// One route of the mock back end: what it matches, how long it takes, what the contract document says
// of it, and its behaviour.
struct MockRoute {
    using Handler = std::function<MockRouteResponse(MockWorld&, const MockRouteRequest&)>;
    using ResponseExample = std::function<JsonValue(MockWorld&)>;

    QString method = {};                  // upper case; compared exactly
    QString path = {};                    // below the base path; "{name}" captures a segment
    QString summary = {};                 // the contract's description, in Russian
    std::chrono::milliseconds latency{0}; // before the handler runs
    int status = 200;                     // the documented success status; the handler picks its own
    bool documented = true;               // whether the contract has a section for it
    std::optional<JsonValue> requestExample = {};
    ResponseExample responseExample = {}; // none when empty
    std::optional<QString> errors = {};   // the contract's line of error answers, in Russian
    Handler handler = {};

    // The captured segments when `path` fits the template; empty segments (leading, trailing and
    // doubled slashes) do not count.
    std::optional<QHash<QString, QString>> match(QStringView path) const;
};

} // namespace qb
