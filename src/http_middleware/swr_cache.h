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
    // Advanced by every clear. A request captures it when it starts and hands it to `set`, so an
    // answer fetched before a clear (another account's, say) never lands after it.
    virtual quint64 generation() const = 0;
    [[nodiscard]] virtual QCoro::Task<> set(QString key, CachedResponse response, quint64 generation) = 0;
    // Removes the answer stored under the key while it still reads as `refused`, every field as `get`
    // gave it; one written since stays.
    [[nodiscard]] virtual QCoro::Task<> remove(QString key, CachedResponse refused) = 0;
};

} // namespace qb
