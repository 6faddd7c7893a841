/*
 * Converts the connection state between JSON and a value type, and hashes it over the same three
 * fields that equality compares.
 */
#include "core/data/models/lastfm_connection.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

LastfmConnection LastfmConnection::fromJson(const JsonValue& json)
{
    LastfmConnection connection;
    connection.connected = Json::call<bool>(json, "connected");
    connection.username = Json::call<std::optional<QString>>(json, "username");
    // A missing time stays empty, but text that is not a time throws from parseOrThrow and fails
    // the whole read.
    connection.connectedAt = readOptionalTime(json, "connectedAt", ReadZone::asGiven);
    return connection;
}

JsonValue LastfmConnection::toJson() const
{
    JsonValue json = JsonValue::object();
    json["connected"] = connected;
    putIfPresent(json, "username", username);
    putIfPresent(json, "connectedAt", connectedAt);
    return json;
}

size_t qHash(const LastfmConnection& connection, size_t seed) noexcept
{
    return qHashMulti(seed, connection.connected, optHash(connection.username), optHash(connection.connectedAt));
}

} // namespace qb
