#pragma once

#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// One platform's entry for a media item, with the names and artwork as that platform gives them.
struct MediaLink {
    QString platformId;
    QString url;
    std::optional<QString> name;
    std::optional<QString> artistName;
    std::optional<QString> artworkUrl;
    std::optional<qint64> durationSeconds;

    static MediaLink fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const MediaLink&) const = default;
};

size_t qHash(const MediaLink& link, size_t seed = 0) noexcept;

// Reads a list of link objects (already checked to hold only objects).
QList<MediaLink> mediaLinksFromJson(const JsonValue& list);
JsonValue mediaLinksToJson(const QList<MediaLink>& links);

} // namespace qb
