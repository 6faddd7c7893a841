#pragma once

#include "json/json_type.h"

#include <QString>

namespace qb {

// A streaming platform of the catalog.
struct Platform {
    QString id; // upper snake case, such as "SPOTIFY"
    QString name;
    QString logoUrl;
    qint64 order = 0; // lower comes first

    static Platform fromJson(const JsonValue& json);
    JsonValue toJson() const;
    QString toString() const;

    bool operator==(const Platform&) const = default;
};

size_t qHash(const Platform& platform, size_t seed = 0) noexcept;

} // namespace qb
