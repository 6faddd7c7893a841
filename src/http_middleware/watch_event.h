#pragma once

#include "core/data/models/enum_names.h"
#include "http_middleware/cached_response.h"

namespace qb {

// Where a watch event's answer came from.
enum class WatchSource {
    network,           // the back end
    cacheRevalidating, // a stored answer while a revalidation runs
    cacheOnly,         // a stored answer, and no revalidation follows
};
template <> struct EnumNames<WatchSource> {
    static constexpr std::array<std::string_view, 3> names{"network", "cacheRevalidating", "cacheOnly"};
};

// One emission of a watched request.
struct WatchEvent {
    CachedResponse response;
    WatchSource source = WatchSource::network;

    // "WatchEvent(status: <status>, source: WatchSource.<name>)"
    QString toString() const;

    bool operator==(const WatchEvent&) const = default;
};

} // namespace qb
