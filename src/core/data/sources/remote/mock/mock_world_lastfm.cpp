/*
 * Plays out the Last.fm link inside the process: starting gives an authorisation address,
 * completing has to be called twice, and then recent tracks can be read. Two flags carry the
 * sign-in between calls, while _lastfmLink alone decides whether the owner counts as connected, so
 * starting again leaves an existing link working.
 */
#include "core/data/sources/remote/mock/mock_world.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_time.h"

#include <QUrlQuery>

namespace qb {

namespace {

// The catalog tracks the owner "recently played", the one playing now first.
constexpr int kRecentTracks[] = {19, 8, 18, 9, 21, 15, 23, 14, 16, 22};
constexpr std::chrono::minutes kBetweenPlays{20};

// Encoded as a URI component: only letters, digits and -_.!~*'() stay as they are.
QString uriComponent(const QString& text)
{
    // A slash is encoded too, so an artist named A/B becomes A%2FB and stays one segment of the
    // track page's path.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

} // namespace

QUrl MockWorld::startLastfmAuth()
{
    _lastfmAuthStarted = true;
    // A restart drops an earlier approval, so the next completion is pending again.
    _lastfmAuthApproved = false;
    ++_lastfmTokenCounter;
    QUrl url(_hosts.lastfm + QStringLiteral("/api/auth/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api_key"), QStringLiteral("mock"));
    query.addQueryItem(QStringLiteral("token"), QStringLiteral("mock-%1").arg(_lastfmTokenCounter));
    url.setQuery(query);
    return url;
}

MockLastfmCompletion MockWorld::completeLastfmAuth()
{
    if (!_lastfmAuthStarted)
        return MockLastfmCompletion::notStarted;
    if (!_lastfmAuthApproved) {
        _lastfmAuthApproved = true;
        return MockLastfmCompletion::pending;
    }
    _lastfmAuthStarted = false;
    _lastfmLink = LastfmLink{_now(), _me.username};
    return MockLastfmCompletion::connected;
}

LastfmConnection MockWorld::lastfmConnection() const
{
    if (!_lastfmLink)
        return {};
    return {true, _lastfmLink->username, _lastfmLink->connectedAt};
}

void MockWorld::disconnectLastfm()
{
    _lastfmLink.reset();
    _lastfmAuthStarted = false;
}

std::optional<QList<LastfmRecentTrack>> MockWorld::recentTracks() const
{
    if (!_lastfmLink)
        return std::nullopt;
    const Timestamp now = _now();
    QList<LastfmRecentTrack> tracks;
    for (int k = 0; k < int(std::size(kRecentTracks)); ++k) {
        const Track& track = MockCatalog::trackAt(kRecentTracks[k]);
        // Both names are dereferenced unchecked, so each position in kRecentTracks must be a
        // catalog track that has them.
        const QString& title = *track.name;
        const QString& artist = *track.artistName;
        const bool nowPlaying = k == 0;
        // Entry k was played k times 20 minutes ago, so entry 3 lies one hour back; entry 0 is
        // still playing and has no time.
        tracks.append({title, artist, std::nullopt, MockCatalog::artworkFor(title),
                       nowPlaying ? std::nullopt : std::optional(ago(now, kBetweenPlays * k)), nowPlaying,
                       _hosts.lastfm + QStringLiteral("/music/") + uriComponent(artist) + QStringLiteral("/_/") +
                           uriComponent(title)});
    }
    return tracks;
}

} // namespace qb
