/*
 * Builds and recognises platform addresses from two constant tables. One is searched by exact
 * platform id to make an address, the other by host fragment to name the platform of a text; the
 * two share only the platform ids, so a new platform needs a row in each.
 */
#include "core/data/sources/remote/mock/mock_links.h"

#include <array>

namespace qb {

namespace {

struct Address {
    QStringView platformId;
    QStringView trackPrefix;
    // Like trackPrefix, it runs right up to the id, including any slash or query key, because
    // url() only appends.
    QStringView albumPrefix; // empty: the platform has no album pages
};

constexpr std::array kAddresses{
    Address{u"SPOTIFY", u"https://open.spotify.com/track/", u"https://open.spotify.com/album/"},
    Address{u"APPLE_MUSIC", u"https://music.apple.com/track/", u"https://music.apple.com/album/"},
    Address{u"YANDEX", u"https://music.yandex.ru/track/", u"https://music.yandex.ru/album/"},
    Address{u"DEEZER", u"https://www.deezer.com/track/", u"https://www.deezer.com/album/"},
    Address{u"TIDAL", u"https://tidal.com/browse/track/", u"https://tidal.com/browse/album/"},
    Address{u"YOUTUBE_MUSIC", u"https://music.youtube.com/watch?v=", u""},
};

// Several rows may name one platform, as YouTube Music does for its own host and the short one.
// The Yandex fragment stops at the dot, so it fits any country ending.
struct HostTest {
    QStringView fragment;
    QStringView platformId;
};

// Order matters: a text holding two platforms' hosts belongs to the first one listed.
constexpr std::array kHostTests{
    HostTest{u"spotify.com", u"SPOTIFY"},
    HostTest{u"music.apple.com", u"APPLE_MUSIC"},
    HostTest{u"music.youtube.com", u"YOUTUBE_MUSIC"},
    HostTest{u"youtu.be", u"YOUTUBE_MUSIC"},
    HostTest{u"tidal.com", u"TIDAL"},
    HostTest{u"deezer.com", u"DEEZER"},
    HostTest{u"music.yandex.", u"YANDEX"},
};

} // namespace

std::optional<QString> MockLinks::url(QStringView platformId, MediaKind kind, QStringView id)
{
    for (const Address& address : kAddresses) {
        if (address.platformId != platformId)
            continue;
        // Any kind other than track takes the album prefix.
        const QStringView prefix = kind == MediaKind::track ? address.trackPrefix : address.albumPrefix;
        if (prefix.isEmpty())
            return std::nullopt;
        QString url = prefix.toString();
        url += u"mock-";
        url += id;
        return url;
    }
    return std::nullopt;
}

std::optional<QString> MockLinks::detectPlatform(QStringView text)
{
    for (const HostTest& test : kHostTests) {
        if (text.contains(test.fragment))
            return test.platformId.toString();
    }
    return std::nullopt;
}

} // namespace qb
