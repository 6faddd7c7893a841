#pragma once

#include "core/data/models/media_link.h"

#include <QList>
#include <QString>
#include <optional>

namespace qb {

// One hit of the catalog search, with its links on the streaming platforms.
struct TrackSearchResult {
    QString name;
    QString artistName;
    std::optional<QString> artworkUrl;
    std::optional<qint64> durationSeconds;
    std::optional<QString> isrc; // International Standard Recording Code
    QList<MediaLink> links;

    static TrackSearchResult fromJson(const JsonValue& json);
    JsonValue toJson() const;

    // The url of the first link, which the composer resolves into media; throws NoLinkError without links.
    QString resolveUrl() const;
    // Trimmed, lower-cased "name|artist": the key on which recent tracks, library items and results match.
    static QString matchKeyOf(const QString& name, const QString& artistName);

    bool operator==(const TrackSearchResult&) const = default;
};

size_t qHash(const TrackSearchResult& result, size_t seed = 0) noexcept;

} // namespace qb
