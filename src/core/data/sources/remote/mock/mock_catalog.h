#pragma once

#include "core/data/models/correspondent_ref.h"
#include "core/data/models/media.h"
#include "core/data/models/track_search_result.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace qb {

// The mock back end's fixed music catalog and the people's placeholder avatars. The values are built
// once, on first use, and shared by every world, seed and route of the process.
class MockCatalog {
public:
    static const QList<Track>& tracks(); // catalog order
    static const QList<Album>& albums(); // album order

    // Catalog track or album N, counted from 1.
    static const Track& trackAt(int position);
    static const Album& albumAt(int position);

    // By catalog title or album name; any other key is a programming error (ArgumentError).
    static const Track& track(QStringView title);
    static const Album& album(QStringView name);

    static std::optional<QString> artworkFor(QStringView title);

    // The first track, then the first album, with that id.
    static std::optional<Media> mediaById(QStringView id);
    // The entry named by "mock-trk-…" or "mock-alb-…" inside the text (case-sensitive).
    static std::optional<Media> mediaByOwnUrl(QStringView url);
    static bool isAlbumUrl(QStringView url);
    static std::optional<QString> detectPlatformFromUrl(QStringView url);

    // At most one catalog track, whose "title artist" holds every word of the query; a live-variant
    // title answers twice, the second time as its live recording.
    static QList<TrackSearchResult> searchTracks(QStringView query);

    static std::optional<QString> avatarFor(QStringView id);
    static CorrespondentRef refFor(const QString& id, const QString& name);
};

} // namespace qb
