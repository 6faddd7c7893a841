#pragma once

#include "json/json_type.h"

#include <optional>

namespace qb {

// A route handler's answer: a status and, unless the answer has no content, a JSON object.
struct MockRouteResponse {
    int status = 200;
    std::optional<JsonValue> body = {};

    // 204 without body, the answer of every action without result.
    static const MockRouteResponse noContent;

    bool operator==(const MockRouteResponse&) const = default;
};

inline const MockRouteResponse MockRouteResponse::noContent{.status = 204, .body = std::nullopt};

} // namespace qb
