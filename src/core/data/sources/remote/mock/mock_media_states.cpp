/*
 * Works out how a media item looks to a reader from state kept beside it, keyed by media id or by
 * link. The items passed in are not changed; callers get copies, reduced or given another source.
 * A resolution records its source link and may set a ready time or a failure, and later reads
 * combine these with the current time.
 */
#include "core/data/sources/remote/mock/mock_media_states.h"

#include "core/data/sources/remote/mock/mock_catalog.h"

namespace qb {

namespace {

// Starts from an empty item and copies only what a bare answer may show, so a field added to the
// model stays hidden until it is copied here.
template <class Kind> Kind bareOf(const Kind& full, MediaStatus status)
{
    Kind bare;
    bare.id = full.id;
    bare.status = status;
    bare.sourcePlatformId = full.sourcePlatformId;
    for (const MediaLink& link : full.links) {
        if (link.platformId == full.sourcePlatformId)
            bare.links.append({link.platformId, link.url, {}, {}, {}, {}});
    }
    return bare;
}

template <class Kind> Kind withSource(Kind item, const MediaLink& link)
{
    // An entry with an empty URL does not count as present, so the given link is still put in
    // front.
    const bool onPlatform = std::any_of(item.links.cbegin(), item.links.cend(), [&](const MediaLink& own) {
        return own.platformId == link.platformId && !own.url.isEmpty();
    });
    item.sourcePlatformId = link.platformId;
    if (!onPlatform)
        item.links.prepend(link);
    return item;
}

} // namespace

// Failure is checked first and wins over a ready time. An item with neither is shown whole at
// once.
Media MockMediaStates::snapshot(const Media& media, Timestamp now) const
{
    if (_failedMedia.contains(media.id()))
        return bare(media, MediaStatus::failed);
    const auto readyAt = _readyAt.constFind(media.id());
    if (readyAt != _readyAt.cend() && now.isBefore(*readyAt))
        return bare(media, MediaStatus::pending);
    return media;
}

Media MockMediaStates::bare(const Media& media, MediaStatus status)
{
    if (const Track* track = media.track())
        return bareOf(*track, status);
    // Without a track the album is dereferenced unchecked, so the media must hold one of the two.
    return bareOf(*media.album(), status);
}

Media MockMediaStates::withSourceLink(const Media& media, const MediaLink& link)
{
    if (const Track* track = media.track())
        return withSource(*track, link);
    return withSource(*media.album(), link);
}

Media MockMediaStates::fromSourceUrl(const Media& media, QStringView url)
{
    // A link of no recognised platform is treated as a Spotify one.
    const QString platformId = MockCatalog::detectPlatformFromUrl(url).value_or(QStringLiteral("SPOTIFY"));
    MediaLink link;
    // The item's own link on that platform wins over the pasted URL; otherwise one is built from
    // the pasted URL and the item's texts.
    if (const auto own = media.linkOn(platformId)) {
        link = *own;
    } else {
        const Track* track = media.track();
        link = {platformId,         url.trimmed().toString(), media.name(),
                media.artistName(), media.artworkUrl(),       track ? track->durationSeconds : std::nullopt};
    }
    _sourceLinks.insert(media.id(), link);
    return withSourceLink(media, link);
}

Media MockMediaStates::withRecordedSource(const Media& media) const
{
    const auto link = _sourceLinks.constFind(media.id());
    return link == _sourceLinks.cend() ? media : withSourceLink(media, *link);
}

void MockMediaStates::holdPending(const QString& id, Timestamp until)
{
    // A ready time that has passed still counts, so resolving a finished item again does not make
    // it pending.
    if (!_readyAt.contains(id))
        _readyAt.insert(id, until);
}

bool MockMediaStates::failOnce(const QString& url, const QString& id)
{
    // Failures are remembered by URL, so two different "broken" links to one item each fail once.
    if (!url.contains(u"broken") || _brokenUrls.contains(url))
        return false;
    _brokenUrls.insert(url);
    // Dropping the old ready time lets a later holdPending start a new wait.
    _readyAt.remove(id);
    _failedMedia.insert(id);
    return true;
}

} // namespace qb
