/*
 * Finds media by id or pasted link and decides how much of it a caller sees yet. Full items come
 * from the catalog, the library and the outbox, while _media holds what depends on links and time,
 * and _snapshot applies that state at the moment of reading.
 */
#include "core/data/sources/remote/mock/mock_world.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_time.h"
#include "core/data/sources/remote/mock/stable_hash.h"

namespace qb {

namespace {

// The stand-in for a link the catalog does not name; one text always picks the same item.
Media fallbackFor(const QString& trimmedUrl, bool album)
{
    if (album) {
        static const int albums[] = {3, 4, 5};
        // stableIndex picks a place in the list, not a catalog position: index 1 means album 4.
        return MockCatalog::albumAt(albums[stableIndex(trimmedUrl, std::size(albums))]);
    }
    static const int tracks[] = {24, 25, 26, 28};
    return MockCatalog::trackAt(tracks[stableIndex(trimmedUrl, std::size(tracks))]);
}

} // namespace

Media MockWorld::_snapshot(const Media& media) const
{
    return _media.snapshot(media, _now());
}

std::optional<Media> MockWorld::_fullMediaById(const QString& id) const
{
    std::optional<Media> found = MockCatalog::mediaById(id);
    if (!found) {
        const auto share = std::find_if(_libraryShares.cbegin(), _libraryShares.cend(),
                                        [&](const LibraryShare& share) { return share.media.id() == id; });
        if (share != _libraryShares.cend())
            found = share->media;
    }
    if (!found) {
        const auto letter = std::find_if(_outbox.cbegin(), _outbox.cend(),
                                         [&](const MockOutboxLetter& letter) { return letter.media.id() == id; });
        if (letter != _outbox.cend())
            found = letter->media;
    }
    if (!found)
        return std::nullopt;
    return _media.withRecordedSource(*found);
}

std::optional<Media> MockWorld::mediaById(const QString& id) const
{
    const std::optional<Media> full = _fullMediaById(id);
    return full ? std::optional(_snapshot(*full)) : std::nullopt;
}

bool MockWorld::_holdsMedia(const QString& id) const
{
    return std::any_of(_libraryShares.cbegin(), _libraryShares.cend(),
                       [&](const LibraryShare& share) { return share.media.id() == id; }) ||
           std::any_of(_outbox.cbegin(), _outbox.cend(),
                       [&](const MockOutboxLetter& letter) { return letter.media.id() == id; });
}

std::optional<Media> MockWorld::resolveMediaUrl(const QString& url)
{
    const QString text = url.trimmed();
    if (!text.contains(u"://") && !text.startsWith(u"http"))
        return std::nullopt;
    const bool album = MockCatalog::isAlbumUrl(text);
    if (album && MockCatalog::detectPlatformFromUrl(text) == u"YOUTUBE_MUSIC")
        return std::nullopt;
    const Media named = MockCatalog::mediaByOwnUrl(text).value_or(fallbackFor(text, album));
    const Media media = _media.fromSourceUrl(named, text);
    // A failed answer returns before retry and holdPending, so it starts no new wait.
    if (_media.failOnce(text, media.id()))
        return MockMediaStates::bare(media, MediaStatus::failed);
    _media.retry(media.id());
    // Pending state is kept by media id, so a new wait here would also show on the shares and
    // letters that already hold this item.
    if (_holdsMedia(media.id()))
        return media;
    _media.holdPending(media.id(), later(_now(), MockMediaStates::kResolveDelay));
    return _snapshot(media);
}

Media MockWorld::_resolveSubmissionMedia(const ComposerSubmission& submission)
{
    if (submission.mediaId) {
        if (std::optional<Media> known = _fullMediaById(*submission.mediaId))
            return *known;
    }
    const QString url = submission.mediaUrl.value_or(QString());
    const std::optional<Media> resolved = resolveMediaUrl(url);
    // A send has no error answer, so a link that does not resolve, such as an album link on
    // YouTube Music, becomes a fallback track.
    if (!resolved)
        return fallbackFor(url.trimmed(), false);
    // The resolved answer may be a pending or failed form, so the full item is looked up by its id
    // for storing; the answer itself serves only when that finds nothing.
    return _fullMediaById(resolved->id()).value_or(*resolved);
}

} // namespace qb
