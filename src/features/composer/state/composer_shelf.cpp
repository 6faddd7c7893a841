// The candidates the composer's shelf shows for the typed query; computed on each read.
#include "features/composer/state/composer_state.h"
#include "features/composer/state/shelf_match.h"

#include <QSet>

namespace qb {

namespace {

// Counted in UTF-16 units of the stored query: "a" (1) leaves the filter off, "ab" (2) turns it
// on.
constexpr qsizetype kMinimumQuery = 2;

QString recentText(const LastfmRecentTrack& track)
{
    return track.trackName + QLatin1Char(' ') + track.artistName;
}

QString libraryText(const LibraryShare& share)
{
    return share.media.name().value_or(QString()) + QLatin1Char(' ') + share.media.artistName().value_or(QString());
}

// The query is prepared once for the whole list, and the items that match keep their order.
// `textOf` supplies the text to compare, which lets one loop serve both recent plays and library
// shares.
template <class T> QList<T> matching(const QList<T>& items, const QString& query, QString (*textOf)(const T&))
{
    const ShelfMatch match(query);
    QList<T> found;
    for (const T& item : items) {
        if (match.matches(textOf(item)))
            found.append(item);
    }
    return found;
}

} // namespace

QList<LastfmRecentTrack> ComposerState::recentMatches() const
{
    return query.size() < kMinimumQuery ? recentTracks : matching(recentTracks, query, recentText);
}

QList<LibraryShare> ComposerState::libraryMatches() const
{
    return query.size() < kMinimumQuery ? QList<LibraryShare>() : matching(libraryPicks, query, libraryText);
}

QList<TrackSearchResult> ComposerState::catalogMatches() const
{
    // What the recent plays and the library already offer is not offered twice.
    QSet<QString> offered;
    // Only entries the shelf shows count as offered: a recent play that the query filters out does
    // not hide its catalogue hit. Both sides must build their keys with matchKeyOf, or equal
    // tracks would not meet.
    for (const LastfmRecentTrack& track : recentMatches())
        offered.insert(TrackSearchResult::matchKeyOf(track.trackName, track.artistName));
    for (const LibraryShare& share : libraryMatches())
        offered.insert(TrackSearchResult::matchKeyOf(share.media.name().value_or(QString()),
                                                     share.media.artistName().value_or(QString())));
    QList<TrackSearchResult> found;
    for (const TrackSearchResult& hit : searchResults) {
        if (!offered.contains(TrackSearchResult::matchKeyOf(hit.name, hit.artistName)))
            found.append(hit);
    }
    return found;
}

bool ComposerState::searchMissed() const
{
    // By the time catalogMatches is asked, the other two lists are known to be empty, so nothing
    // is left out there and it is empty only if searchResults is.
    return query.size() >= kMinimumQuery && searchSettled && !isSearching && recentMatches().isEmpty() &&
           libraryMatches().isEmpty() && catalogMatches().isEmpty();
}

} // namespace qb
