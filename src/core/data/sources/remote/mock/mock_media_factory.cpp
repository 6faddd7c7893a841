/*
 * Turns catalog rows into tracks and albums with their platform links. The name gives a slug, the
 * slug gives both the id and a number, and the number decides which platforms carry the item, so
 * the same row always gets the same links. The shared fields are filled before the links, which
 * copy from them.
 */
#include "core/data/sources/remote/mock/mock_media_factory.h"

#include "core/data/sources/remote/mock/mock_links.h"

#include <QRegularExpression>
#include <array>

namespace qb {

namespace {

constexpr QStringView kSourcePlatform = u"SPOTIFY";
constexpr QStringView kVideoPlatform = u"YOUTUBE_MUSIC";

// The test is a plain function pointer, so its lambda must capture nothing. Seed 12 passes only
// Spotify and YouTube Music; seed 35 passes all six.
struct Offer {
    QStringView platformId;
    bool (*present)(int seed);
};

// Link order of every catalog item; an album skips the platforms without album pages.
constexpr std::array kOffers{
    Offer{u"SPOTIFY", [](int) { return true; }},
    Offer{u"APPLE_MUSIC", [](int seed) { return seed % 3 != 0; }},
    Offer{u"YANDEX", [](int seed) { return seed % 4 != 0; }},
    Offer{u"DEEZER", [](int seed) { return seed % 5 == 0; }},
    Offer{u"TIDAL", [](int seed) { return seed % 7 == 0; }},
    Offer{kVideoPlatform, [](int) { return true; }},
};

// Usually another track's picture, as a video thumbnail would be.
std::optional<QString> videoPreview(int seed, const MockImageTable& artwork)
{
    // Also keeps the modulo below from dividing by zero.
    if (artwork.isEmpty())
        return std::nullopt;
    return artwork.at(seed % artwork.size()).second;
}

template <class Item>
void fillCommon(Item& item, const QString& idPrefix, const QString& slug, const QString& name, const QString& artist,
                std::optional<QString> artworkUrl)
{
    item.id = idPrefix + slug;
    item.status = MediaStatus::ready;
    item.name = name;
    item.artistName = artist;
    item.artworkUrl = std::move(artworkUrl);
    item.sourcePlatformId = kSourcePlatform.toString();
}

} // namespace

// Lowercases first, since the pattern would otherwise replace capitals. Each run of other
// characters becomes one hyphen, also at the ends: "Blue (Live)" gives "blue-live-". Names with
// equal slugs get equal ids.
QString MockMediaFactory::slug(QStringView text)
{
    static const QRegularExpression outside(QStringLiteral("[^a-z0-9]+"));
    return text.toString().toLower().replace(outside, QStringLiteral("-"));
}

// Sums the character codes modulo 997, giving 0 to 996. "abc" gives 97 + 98 + 99 = 294, which
// passes Yandex and Tidal but not Apple Music or Deezer.
int MockMediaFactory::conversionSeed(QStringView slug)
{
    int seed = 0;
    for (const QChar unit : slug)
        seed = (seed + unit.unicode()) % 997;
    return seed;
}

Track MockMediaFactory::track(const MockTrackRow& row, const MockImageTable& artwork, bool trending)
{
    const QString slug = MockMediaFactory::slug(row.name);
    const int seed = conversionSeed(slug);
    Track track;
    fillCommon(track, QStringLiteral("trk-"), slug, row.name, row.artist, imageFor(artwork, row.name));
    track.trending = trending;
    track.durationSeconds = row.duration;
    for (const Offer& offer : kOffers) {
        if (!offer.present(seed))
            continue;
        if (offer.platformId != kVideoPlatform) {
            track.links.append(trackLink(track, offer.platformId));
            continue;
        }
        // The video differs from the other links in title, picture and its missing duration.
        MediaLink video = trackLink(track, offer.platformId, row.name + QStringLiteral(" (Official Video)"));
        video.artworkUrl = videoPreview(seed, artwork);
        video.durationSeconds.reset();
        track.links.append(video);
    }
    return track;
}

Album MockMediaFactory::album(const MockAlbumRow& row, const MockImageTable& artwork)
{
    const QString slug = MockMediaFactory::slug(row.name);
    const int seed = conversionSeed(slug);
    Album album;
    // The picture is looked up under coverOf, not under the album's own name.
    fillCommon(album, QStringLiteral("alb-"), slug, row.name, row.artist, imageFor(artwork, row.coverOf));
    album.trackCount = row.trackCount;
    if (row.releaseDate)
        album.releaseDate = QDate::fromString(*row.releaseDate, Qt::ISODate);
    for (const Offer& offer : kOffers) {
        const auto url = MockLinks::url(offer.platformId, MediaKind::album, album.id);
        // YouTube Music passes its seed test but has no album address, so it is dropped here.
        if (!offer.present(seed) || !url)
            continue;
        album.links.append({offer.platformId.toString(), *url, album.name, album.artistName, album.artworkUrl, {}});
    }
    return album;
}

// Reads id, artist, artwork and duration from the track, so these must be set beforehand. An
// unknown platform gives an empty address.
MediaLink MockMediaFactory::trackLink(const Track& track, QStringView platformId, const std::optional<QString>& name)
{
    return {platformId.toString(),    MockLinks::url(platformId, MediaKind::track, track.id).value_or(QString()),
            name ? name : track.name, track.artistName,
            track.artworkUrl,         track.durationSeconds};
}

} // namespace qb
