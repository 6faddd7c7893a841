#pragma once

#include "core/data/models/timestamp.h"
#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// The state of the user's Last.fm connection; a default value is simply not connected.
struct LastfmConnection {
    bool connected = false;
    std::optional<QString> username;
    std::optional<Timestamp> connectedAt; // in the zone the back end wrote

    static LastfmConnection fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const LastfmConnection&) const = default;
};

size_t qHash(const LastfmConnection& connection, size_t seed = 0) noexcept;

} // namespace qb
