#pragma once

#include "json/json_type.h"

#include <QByteArray>
#include <optional>

namespace qb {

// A route handler's answer: a status and, unless the answer has no content, a JSON object, either as a
// value or already written.
struct MockRouteResponse {
    int status = 200;
    std::optional<JsonValue> body = {};
    // The compact text of the body, for answers too large to build as one value; wins over `body`.
    std::optional<QByteArray> written = {};

    // 204 without body, the answer of every action without result.
    static const MockRouteResponse noContent;

    bool operator==(const MockRouteResponse&) const = default;
};

inline const MockRouteResponse MockRouteResponse::noContent{.status = 204, .body = std::nullopt};

} // namespace qb
