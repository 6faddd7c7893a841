#pragma once

#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// A small reference to a person, as letters, shares and invites carry it.
struct CorrespondentRef {
    QString id;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    bool deleted = false; // the person's account no longer exists

    static CorrespondentRef fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const CorrespondentRef&) const = default;
};

size_t qHash(const CorrespondentRef& ref, size_t seed = 0) noexcept;

} // namespace qb
