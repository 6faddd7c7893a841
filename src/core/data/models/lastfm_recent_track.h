#pragma once

#include "core/data/models/timestamp.h"
#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// One track the user recently played, as Last.fm reports it.
struct LastfmRecentTrack {
    QString trackName;
    QString artistName;
    std::optional<QString> albumName;
    std::optional<QString> artworkUrl;
    std::optional<Timestamp> playedAt; // local time
    bool nowPlaying = false;
    QString url; // the track's Last.fm page

    static LastfmRecentTrack fromJson(const JsonValue& json);
    JsonValue toJson() const;

    // What the composer sends to the catalog search when this track is picked.
    QString searchQuery() const;

    bool operator==(const LastfmRecentTrack&) const = default;
};

size_t qHash(const LastfmRecentTrack& track, size_t seed = 0) noexcept;

} // namespace qb
