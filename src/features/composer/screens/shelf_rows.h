#pragma once

#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/track_search_result.h"
#include "core/widgets/music_card/track_row.h"
#include "features/library/models/library_share.h"

#include <QHash>

namespace qb {

class AppLocalizations;

// What each kind of row of the composer's shelf shows, for a shelf at `view`; the parts of a subtitle
// are joined by " · ".
struct ShelfRows {
    // The track and artist, then "now playing" or when it was played.
    static TrackRow::Content recent(const LastfmRecentTrack& track, bool busy, const AppLocalizations& texts);
    // The item as the library's picker shows it, then who it came from.
    static TrackRow::Content library(const LibraryShare& share, const QWidget* view);
    // The hit and its artist, then the platforms it has links on by name, or by id where none is known.
    static TrackRow::Content catalog(const TrackSearchResult& hit, const QHash<QString, QString>& platformNames);
};

} // namespace qb
