#pragma once

#include "core/data/models/timestamp.h"
#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// An entry of the user's block list.
struct BlockedUser {
    QString id;
    QString username;
    QString name;
    std::optional<QString> avatarUrl;
    Timestamp blockedAt; // local time

    static BlockedUser fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const BlockedUser&) const = default;
};

size_t qHash(const BlockedUser& user, size_t seed = 0) noexcept;

} // namespace qb
