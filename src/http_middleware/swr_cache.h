#pragma once

#include "http_middleware/cached_response.h"

#include <QCoroTask>
#include <optional>

namespace qb {

// The response store the stale-while-revalidate middleware reads and writes; keys are opaque.
class SwrCache {
public:
    virtual ~SwrCache() = default;
    [[nodiscard]] virtual QCoro::Task<std::optional<CachedResponse>> get(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> set(QString key, CachedResponse response) = 0;
};

} // namespace qb
