/*
 * Maps a played track to and from JSON, builds its search text and hashes it. Reading and writing
 * are not exact mirrors: the play time is converted to local time on reading and written as UTC
 * text, and a false playing flag is left out.
 */
#include "core/data/models/lastfm_recent_track.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

LastfmRecentTrack LastfmRecentTrack::fromJson(const JsonValue& json)
{
    LastfmRecentTrack track;
    track.trackName = Json::call<QString>(json, "trackName");
    track.artistName = Json::call<QString>(json, "artistName");
    track.albumName = Json::call<std::optional<QString>>(json, "albumName");
    track.artworkUrl = Json::call<std::optional<QString>>(json, "artworkUrl");
    // Text that is not a time fails the whole read; a missing key gives none.
    track.playedAt = readOptionalTime(json, "playedAt", ReadZone::local);
    // The default must stay false, since toJson drops the key when the flag is false.
    track.nowPlaying = Json::call<std::optional<bool>>(json, "nowPlaying").value_or(false);
    track.url = Json::call<QString>(json, "url");
    return track;
}

JsonValue LastfmRecentTrack::toJson() const
{
    JsonValue json = JsonValue::object();
    json["trackName"] = toJsonText(trackName);
    json["artistName"] = toJsonText(artistName);
    putIfPresent(json, "albumName", albumName);
    putIfPresent(json, "artworkUrl", artworkUrl);
    putIfPresent(json, "playedAt", playedAt);
    putIfTrue(json, "nowPlaying", nowPlaying);
    json["url"] = toJsonText(url);
    return json;
}

QString LastfmRecentTrack::searchQuery() const
{
    return artistName + QLatin1Char(' ') + trackName;
}

size_t qHash(const LastfmRecentTrack& t, size_t seed) noexcept
{
    return qHashMulti(seed, t.trackName, t.artistName, optHash(t.albumName), optHash(t.artworkUrl), optHash(t.playedAt),
                      t.nowPlaying, t.url);
}

} // namespace qb
