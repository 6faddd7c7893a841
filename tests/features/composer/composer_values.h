#pragma once

#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/track_search_result.h"
#include "features/library/models/library_share.h"

namespace qb {

// A recent play, a catalogue hit and a library entry with only what the shelf reads.
inline LastfmRecentTrack played(const QString& name, const QString& artist)
{
    LastfmRecentTrack track;
    track.trackName = name;
    track.artistName = artist;
    track.url = QStringLiteral("https://last.fm/") + name;
    return track;
}

inline TrackSearchResult hit(const QString& name, const QString& artist)
{
    TrackSearchResult result;
    result.name = name;
    result.artistName = artist;
    return result;
}

// A library entry of a track with this name and artist.
inline LibraryShare kept(const QString& id, const QString& name, std::optional<QString> artist)
{
    Track track;
    track.id = id;
    track.name = name;
    track.artistName = std::move(artist);
    return {.id = id,
            .media = track,
            .from = {},
            .receivedAt = {},
            .note = {},
            .noteRemoved = {},
            .vibe = {},
            .reaction = {},
            .reactionMessage = {},
            .reactionMessageRemoved = {},
            .reactedAt = {},
            .archived = false,
            .listened = false,
            .replyTo = {}};
}

} // namespace qb
