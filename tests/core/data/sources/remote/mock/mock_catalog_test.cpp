#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_catalog_rows.h"
#include "core/data/sources/remote/mock/mock_media_factory.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "json/argument_error.h"

#include <QSet>
#include <gtest/gtest.h>

namespace qb {
namespace {

QStringList platformsOf(const QList<MediaLink>& links)
{
    QStringList ids;
    for (const MediaLink& link : links)
        ids.append(link.platformId);
    return ids;
}

// Every link of every catalog item, with the item it belongs to.
QList<std::pair<MediaLink, Media>> everyLink()
{
    QList<std::pair<MediaLink, Media>> links;
    for (const Track& track : MockCatalog::tracks()) {
        for (const MediaLink& link : track.links)
            links.append({link, track});
    }
    for (const Album& album : MockCatalog::albums()) {
        for (const MediaLink& link : album.links)
            links.append({link, album});
    }
    return links;
}

TEST(MockCatalog, CountsPositionsAndRelationsOfTheRows)
{
    ASSERT_EQ(MockCatalog::tracks().size(), 28);
    ASSERT_EQ(MockCatalog::albums().size(), 5);

    QSet<QString> titles;
    for (const MockTrackRow& row : MockCatalogRows::tracks()) {
        titles.insert(row.name);
        ASSERT_TRUE(row.duration);
        EXPECT_GE(*row.duration, 122);
        EXPECT_LE(*row.duration, 429);
        for (const QString& text : {row.name, row.artist}) {
            EXPECT_FALSE(text.isEmpty());
            for (const QChar c : text)
                EXPECT_LE(c.unicode(), 0xFF) << text.toStdString();
        }
    }
    EXPECT_EQ(titles.size(), 28);
    EXPECT_EQ(MockCatalog::trackAt(10).artistName, MockCatalog::trackAt(21).artistName);

    struct AlbumCase {
        int album;
        int coverTrack;
        qint64 trackCount;
        bool dated;
    };
    const AlbumCase albums[] = {
        {1, 17, 10, true}, {2, 22, 16, true}, {3, 23, 16, true}, {4, 11, 14, true}, {5, 8, 9, false}};
    for (const AlbumCase& c : albums) {
        SCOPED_TRACE(c.album);
        const Album& album = MockCatalog::albumAt(c.album);
        const Track& cover = MockCatalog::trackAt(c.coverTrack);
        EXPECT_EQ(MockCatalogRows::albums().at(c.album - 1).coverOf, *cover.name);
        EXPECT_EQ(album.artistName, cover.artistName);
        EXPECT_EQ(album.artworkUrl, cover.artworkUrl);
        EXPECT_EQ(album.trackCount, c.trackCount);
        EXPECT_EQ(album.releaseDate.has_value(), c.dated);
    }
}

TEST(MockCatalog, BuiltItemsCarryTheirIdsFlagsAndLocalImages)
{
    QSet<QString> ids;
    for (int position = 1; position <= 28; ++position) {
        const Track& track = MockCatalog::trackAt(position);
        SCOPED_TRACE(track.name->toStdString());
        ids.insert(track.id);
        EXPECT_EQ(track.id, QStringLiteral("trk-") + MockMediaFactory::slug(*track.name));
        EXPECT_EQ(track.status, MediaStatus::ready);
        EXPECT_EQ(track.sourcePlatformId, u"SPOTIFY");
        EXPECT_EQ(track.trending, position == 11 || position == 22);
        EXPECT_EQ(track.durationSeconds, MockCatalogRows::tracks().at(position - 1).duration);
        ASSERT_TRUE(track.artworkUrl);
        EXPECT_EQ(MockCatalog::artworkFor(*track.name), track.artworkUrl);
        EXPECT_EQ(&MockCatalog::track(*track.name), &track);
    }
    for (const Album& album : MockCatalog::albums()) {
        ids.insert(album.id);
        EXPECT_EQ(album.id, QStringLiteral("alb-") + MockMediaFactory::slug(*album.name));
        EXPECT_EQ(album.status, MediaStatus::ready);
        EXPECT_EQ(album.sourcePlatformId, u"SPOTIFY");
        EXPECT_FALSE(album.trending);
        EXPECT_EQ(&MockCatalog::album(*album.name), &album);
    }
    EXPECT_EQ(ids.size(), 33);

    QStringList images;
    for (const auto& [link, media] : everyLink())
        images.append(link.artworkUrl.value_or(mockOrigin()));
    for (const auto& [id, url] : MockCatalogRows::avatars())
        images.append(url);
    images.append(MockCatalogRows::spareAvatar());
    for (const QString& url : images)
        EXPECT_TRUE(url.startsWith(mockOrigin() + u'/')) << url.toStdString();
}

TEST(MockCatalog, UnknownTitlesAndAlbumNamesAreProgrammingErrors)
{
    EXPECT_THROW(MockCatalog::track(u"No Such Song"), ArgumentError);
    EXPECT_THROW(MockCatalog::album(*MockCatalog::trackAt(1).name), ArgumentError);
}

TEST(MockMediaFactory, SlugsAndSeeds)
{
    struct Case {
        QString text;
        QString slug;
    };
    const Case cases[] = {
        {QStringLiteral("ABC"), QStringLiteral("abc")},
        {QStringLiteral("Track42"), QStringLiteral("track42")},
        {QStringLiteral("Hello, World!"), QStringLiteral("hello-world-")},
        {QStringLiteral("Don't Wait Up"), QStringLiteral("don-t-wait-up")},
        {QStringLiteral(" Café Sunrise "), QStringLiteral("-caf-sunrise-")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MockMediaFactory::slug(c.text), c.slug) << c.text.toStdString();

    EXPECT_EQ(MockMediaFactory::conversionSeed(u"abc"), 294);
    // 10 × 'z' (122) = 1220, kept below 997 as it is summed.
    EXPECT_EQ(MockMediaFactory::conversionSeed(u"zzzzzzzzzz"), 223);

    const Track hello =
        MockMediaFactory::track({QStringLiteral("Band"), 200, QStringLiteral("Hello, World!")}, {}, false);
    EXPECT_EQ(hello.id, u"trk-hello-world-");
}

TEST(MockMediaFactory, TheTrackAbcIsOnSpotifyYandexTidalAndYouTubeMusic)
{
    const MockTrackRow row{QStringLiteral("The Letters"), 200, QStringLiteral("ABC")};
    const Track track = MockMediaFactory::track(row, MockCatalogRows::artwork(), false);

    EXPECT_EQ(track.id, u"trk-abc");
    EXPECT_EQ(platformsOf(track.links), QStringList({"SPOTIFY", "YANDEX", "TIDAL", "YOUTUBE_MUSIC"}));
    EXPECT_EQ(track.links[0].url, u"https://open.spotify.com/track/mock-trk-abc");
    EXPECT_EQ(track.links[1].url, u"https://music.yandex.ru/track/mock-trk-abc");
    EXPECT_EQ(track.links[2].url, u"https://tidal.com/browse/track/mock-trk-abc");
    EXPECT_EQ(track.links[3].url, u"https://music.youtube.com/watch?v=mock-trk-abc");
    EXPECT_FALSE(track.artworkUrl); // not a catalog title

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(track.links[i].name, u"ABC");
        EXPECT_EQ(track.links[i].artistName, u"The Letters");
        EXPECT_EQ(track.links[i].durationSeconds, 200);
    }
    const MediaLink& video = track.links[3];
    EXPECT_EQ(video.name, u"ABC (Official Video)");
    EXPECT_EQ(video.artistName, u"The Letters");
    EXPECT_FALSE(video.durationSeconds);
    // Seed 294 picks artwork 294 mod 28 = 14, counted from 0: catalog track 15's picture.
    EXPECT_EQ(video.artworkUrl, MockCatalog::trackAt(15).artworkUrl);

    const Track bare = MockMediaFactory::track(row, {}, false);
    EXPECT_FALSE(bare.links[3].artworkUrl);
}

TEST(MockCatalog, LinksFollowTheSeedAndEndInTheirOwnId)
{
    for (const Track& track : MockCatalog::tracks()) {
        const int seed = MockMediaFactory::conversionSeed(MockMediaFactory::slug(*track.name));
        QStringList expected{"SPOTIFY"};
        if (seed % 3 != 0)
            expected.append("APPLE_MUSIC");
        if (seed % 4 != 0)
            expected.append("YANDEX");
        if (seed % 5 == 0)
            expected.append("DEEZER");
        if (seed % 7 == 0)
            expected.append("TIDAL");
        expected.append("YOUTUBE_MUSIC");
        EXPECT_EQ(platformsOf(track.links), expected) << track.name->toStdString();
    }
    for (const Album& album : MockCatalog::albums()) {
        EXPECT_FALSE(platformsOf(album.links).contains("YOUTUBE_MUSIC"));
        EXPECT_EQ(album.links.first().platformId, u"SPOTIFY");
        for (const MediaLink& link : album.links) {
            EXPECT_EQ(link.name, album.name);
            EXPECT_EQ(link.artworkUrl, album.artworkUrl);
            EXPECT_FALSE(link.durationSeconds);
        }
    }

    const auto links = everyLink();
    const QStringList platforms = [&] {
        QStringList all;
        for (const auto& [link, media] : links)
            all.append(link.platformId);
        return all;
    }();
    // The rows reach every platform, so each address form is exercised below.
    for (const char* platform : {"SPOTIFY", "APPLE_MUSIC", "YANDEX", "DEEZER", "TIDAL", "YOUTUBE_MUSIC"})
        EXPECT_TRUE(platforms.contains(QString::fromLatin1(platform))) << platform;
    for (const auto& [link, media] : links) {
        SCOPED_TRACE(link.url.toStdString());
        EXPECT_TRUE(link.url.endsWith(QStringLiteral("mock-") + media.id()));
        EXPECT_EQ(MockCatalog::mediaByOwnUrl(link.url), media);
        EXPECT_EQ(MockCatalog::detectPlatformFromUrl(link.url), link.platformId);
        EXPECT_EQ(MockCatalog::isAlbumUrl(link.url), media.kind() == MediaKind::album);
    }
}

TEST(MockCatalog, LookupsByIdAndOwnUrl)
{
    const Track& track = MockCatalog::trackAt(3);
    const Album& album = MockCatalog::albumAt(2);
    struct Case {
        QString text;
        std::optional<Media> media;
    };
    const Case cases[] = {
        {QStringLiteral("https://example.org/x/mock-") + track.id + QStringLiteral("?si=1"), track},
        {QStringLiteral("see mock-") + album.id + QStringLiteral(" and mock-") + track.id,
         album}, // the first match decides
        {QStringLiteral("https://open.spotify.com/track/mock-trk-no-such-song"), std::nullopt},
        {(QStringLiteral("https://open.spotify.com/track/mock-") + track.id).toUpper(), std::nullopt},
        {QStringLiteral("https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MockCatalog::mediaByOwnUrl(c.text), c.media) << c.text.toStdString();

    EXPECT_EQ(MockCatalog::mediaById(track.id), Media(track));
    EXPECT_EQ(MockCatalog::mediaById(album.id), Media(album));
    EXPECT_EQ(MockCatalog::mediaById(u"trk-unknown"), std::nullopt);
}

TEST(MockCatalog, PlatformDetectionAndAlbumLinks)
{
    struct Case {
        const char* text;
        std::optional<QString> platform;
    };
    const Case cases[] = {
        {"https://www.deezer.com/track/1 https://open.spotify.com/track/2", QStringLiteral("SPOTIFY")},
        {"https://tidal.com/track/1 and https://www.deezer.com/track/2", QStringLiteral("TIDAL")},
        {"https://youtu.be/dQw4w9WgXcQ", QStringLiteral("YOUTUBE_MUSIC")},
        {"https://music.youtube.com/watch?v=1", QStringLiteral("YOUTUBE_MUSIC")},
        {"https://music.apple.com/us/album/x/1", QStringLiteral("APPLE_MUSIC")},
        {"https://music.yandex.com/album/1/track/2", QStringLiteral("YANDEX")},
        {"https://yandex.ru/music/1", std::nullopt},
        {"https://OPEN.SPOTIFY.COM/track/1", std::nullopt},
        {"https://www.youtube.com/watch?v=1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MockCatalog::detectPlatformFromUrl(QString::fromLatin1(c.text)), c.platform) << c.text;

    EXPECT_TRUE(MockCatalog::isAlbumUrl(u"https://www.deezer.com/en/albums/1"));
    EXPECT_TRUE(MockCatalog::isAlbumUrl(u"https://open.spotify.com/album/1"));
    EXPECT_FALSE(MockCatalog::isAlbumUrl(u"https://open.spotify.com/track/1"));
}

TEST(MockCatalog, AlbumReleaseDatesAndTheirJson)
{
    EXPECT_EQ(MockCatalog::albumAt(1).releaseDate, QDate(2019, 4, 12));
    EXPECT_EQ(Media(MockCatalog::albumAt(1)).toJson()["album"]["releaseDate"], "2019-04-12");
    EXPECT_FALSE(Media(MockCatalog::albumAt(5)).toJson()["album"].contains("releaseDate"));
}

TEST(MockCatalog, TrackSearch)
{
    EXPECT_TRUE(MockCatalog::searchTracks(u"").isEmpty());
    EXPECT_TRUE(MockCatalog::searchTracks(u" \t ").isEmpty());
    EXPECT_TRUE(MockCatalog::searchTracks(u"zebra crossing").isEmpty());

    // One word of the title and one of the artist, in any order, partial and in any case.
    const Track& ferry = MockCatalog::trackAt(8);
    const auto found = MockCatalog::searchTracks(u"  DRIFTWOOD\tmidn ");
    ASSERT_EQ(found.size(), 1);
    const TrackSearchResult& result = found.first();
    EXPECT_EQ(result.name, *ferry.name);
    EXPECT_EQ(result.artistName, *ferry.artistName);
    EXPECT_EQ(result.artworkUrl, ferry.artworkUrl);
    EXPECT_EQ(result.durationSeconds, ferry.durationSeconds);
    EXPECT_FALSE(result.isrc);
    EXPECT_EQ(platformsOf(result.links), QStringList({"DEEZER", "YANDEX"}));
    EXPECT_EQ(result.links[0].url, QStringLiteral("https://www.deezer.com/track/mock-") + ferry.id);
    EXPECT_EQ(result.links[1].url, QStringLiteral("https://music.yandex.ru/track/mock-") + ferry.id);
    EXPECT_EQ(result.links[1].name, *ferry.name);
    EXPECT_EQ(result.links[1].durationSeconds, ferry.durationSeconds);
    EXPECT_EQ(result.toJson().dump().find("isrc"), std::string::npos);

    // Tracks 10 and 21 share their artist: the first in catalog order answers alone.
    const auto shared = MockCatalog::searchTracks(*MockCatalog::trackAt(21).artistName);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.first().name, *MockCatalog::trackAt(10).name);

    const Track& live = MockCatalog::trackAt(16);
    const auto variants = MockCatalog::searchTracks(*live.name);
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(variants[0].name, *live.name);
    EXPECT_EQ(platformsOf(variants[0].links), QStringList({"DEEZER"}));
    EXPECT_EQ(variants[1].name, *live.name + QStringLiteral(" (Live)"));
    EXPECT_EQ(variants[1].artistName, *live.artistName);
    ASSERT_EQ(platformsOf(variants[1].links), QStringList({"YANDEX"}));
    EXPECT_EQ(variants[1].links[0].name, *live.name + QStringLiteral(" (Live)"));
}

TEST(MockCatalog, PeopleAndTheirAvatars)
{
    const auto& avatars = MockCatalogRows::avatars();
    ASSERT_EQ(avatars.size(), 14);
    QSet<QString> ids;
    QSet<QString> images{MockCatalogRows::spareAvatar()};
    for (const auto& [id, url] : avatars) {
        EXPECT_TRUE(id.startsWith(u"user-"));
        EXPECT_EQ(id, id.toLower());
        ids.insert(id);
        images.insert(url);
    }
    EXPECT_EQ(ids.size(), 14);
    EXPECT_EQ(images.size(), 15);

    EXPECT_EQ(MockCatalog::refFor(QStringLiteral("user-mia"), QStringLiteral("Mia")),
              (CorrespondentRef{"user-mia", "Mia", MockCatalog::avatarFor(u"user-mia"), false}));
    EXPECT_TRUE(MockCatalog::avatarFor(u"user-mia"));
    EXPECT_EQ(MockCatalog::refFor(QStringLiteral("user-stranger"), QStringLiteral("Sam")),
              (CorrespondentRef{"user-stranger", "Sam", std::nullopt, false}));
}

} // namespace
} // namespace qb
