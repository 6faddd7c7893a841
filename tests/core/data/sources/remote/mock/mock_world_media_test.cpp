#include "core/data/sources/remote/mock/mock_catalog.h"
#include "mock_world_fixture.h"

namespace qb {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;

using MockWorldMediaTest = MockWorldTest;

QString ownLink(const QString& prefix, const Media& media)
{
    return prefix + QStringLiteral("mock-") + media.id();
}

QStringList platformsOf(const Media& media)
{
    QStringList platforms;
    for (const MediaLink& link : media.links())
        platforms.append(link.platformId);
    return platforms;
}

TEST_F(MockWorldMediaTest, WhichTextsResolve)
{
    struct Case {
        const char* text;
        bool resolves;
        std::optional<MediaKind> kind;
    };
    const Case cases[] = {
        {"not a link", false, {}},
        {"  ", false, {}},
        {"http-ish without a scheme separator", true, MediaKind::track},
        {"spotify://track/1", true, MediaKind::track},
        {"https://music.youtube.com/album/xyz", false, {}},
        {"https://music.youtube.com/watch?v=xyz", true, MediaKind::track},
        {"https://open.spotify.com/album/xyz", true, MediaKind::album},
        {"https://www.deezer.com/albums/xyz", true, MediaKind::album},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MockWorld w = world(MockScenario::newcomer);
        const std::optional<Media> media = w.resolveMediaUrl(QString::fromLatin1(c.text));
        ASSERT_EQ(media.has_value(), c.resolves);
        if (media) {
            EXPECT_EQ(media->kind(), *c.kind);
        }
    }
}

TEST_F(MockWorldMediaTest, UnknownLinksFallBackToAFixedItemPerText)
{
    const QStringList fallbackTracks{MockCatalog::trackAt(24).id, MockCatalog::trackAt(25).id,
                                     MockCatalog::trackAt(26).id, MockCatalog::trackAt(28).id};
    const QStringList fallbackAlbums{MockCatalog::albumAt(3).id, MockCatalog::albumAt(4).id,
                                     MockCatalog::albumAt(5).id};
    QSet<QString> picked;
    for (int n = 0; n < 24; ++n) {
        const QString track = QStringLiteral("https://open.spotify.com/track/x%1").arg(n);
        const QString album = QStringLiteral("https://open.spotify.com/album/x%1").arg(n);
        MockWorld first = world(MockScenario::newcomer);
        MockWorld second = world(MockScenario::newcomer);
        const QString id = first.resolveMediaUrl(track)->id();
        EXPECT_TRUE(fallbackTracks.contains(id));
        EXPECT_EQ(second.resolveMediaUrl(QStringLiteral("  ") + track)->id(), id); // trimmed, then chosen
        EXPECT_TRUE(fallbackAlbums.contains(first.resolveMediaUrl(album)->id()));
        picked.insert(id);
    }
    EXPECT_GT(picked.size(), 1);
}

TEST_F(MockWorldMediaTest, PendingThenReadyAfterTheDelay)
{
    MockWorld w = world(MockScenario::newcomer);
    const Track& catalog = MockCatalog::trackAt(22);
    const std::optional<Media> resolved = w.resolveMediaUrl(ownLink("https://open.spotify.com/track/", catalog));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->id(), catalog.id);
    EXPECT_EQ(resolved->status(), MediaStatus::pending);

    // A pending item carries its id, status, source platform and that platform's link, and nothing else.
    const JsonValue payload = resolved->toJson()["track"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "status", "sourcePlatformId", "links"}));
    ASSERT_EQ(payload["links"].size(), 1u);
    EXPECT_EQ(payload["links"][0].size(), 2u);
    EXPECT_EQ(payload["links"][0]["platformId"], "SPOTIFY");

    time.advance(milliseconds(3984));
    EXPECT_EQ(w.mediaById(catalog.id)->status(), MediaStatus::pending);
    time.advance(milliseconds(16));
    const std::optional<Media> ready = w.mediaById(catalog.id);
    EXPECT_EQ(ready->status(), MediaStatus::ready);
    EXPECT_EQ(ready->name(), catalog.name);

    // Resolving it again keeps the first ready time.
    EXPECT_EQ(w.resolveMediaUrl(ownLink("https://open.spotify.com/track/", catalog))->status(), MediaStatus::ready);
}

TEST_F(MockWorldMediaTest, BrokenLinkFailsOnceThenRetries)
{
    MockWorld w = world(MockScenario::newcomer);
    const QString link = QStringLiteral(" https://open.spotify.com/track/broken-42 ");
    const std::optional<Media> failed = w.resolveMediaUrl(link);
    ASSERT_EQ(failed->status(), MediaStatus::failed);
    EXPECT_EQ(failed->name(), std::nullopt);
    EXPECT_EQ(w.mediaById(failed->id())->status(), MediaStatus::failed);
    time.advance(milliseconds(5000));
    EXPECT_EQ(w.mediaById(failed->id())->status(), MediaStatus::failed);

    EXPECT_EQ(w.resolveMediaUrl(link.trimmed())->status(), MediaStatus::pending);
    time.advance(milliseconds(4000));
    EXPECT_EQ(w.mediaById(failed->id())->status(), MediaStatus::ready);
}

TEST_F(MockWorldMediaTest, MediaTheWorldHoldsIsReadyAtOnce)
{
    for (const MockScenario scenario : {MockScenario::lived, MockScenario::quiet, MockScenario::moderated}) {
        SCOPED_TRACE(scenarioName(scenario).toStdString());
        MockWorld w = world(scenario);
        const Track& held = MockCatalog::trackAt(1); // "lib-010" and "sent-001"
        EXPECT_EQ(w.resolveMediaUrl(ownLink("https://open.spotify.com/track/", held))->status(), MediaStatus::ready);
        EXPECT_EQ(w.mediaById(held.id)->status(), MediaStatus::ready);
    }
}

TEST_F(MockWorldMediaTest, SeededStuckAndFailedMedia)
{
    MockWorld w = world(MockScenario::resolving);
    const QString stuck = MockCatalog::trackAt(11).id;
    const QString failed = MockCatalog::trackAt(13).id;
    pass(days(400));
    EXPECT_EQ(w.mediaById(stuck)->status(), MediaStatus::pending);
    EXPECT_EQ(w.mediaById(MockCatalog::trackAt(27).id)->status(), MediaStatus::pending);
    EXPECT_EQ(w.mediaById(failed)->status(), MediaStatus::failed);
    const QList<LibraryShare> live = w.library();
    EXPECT_EQ(byId(live, u"lib-001").media.status(), MediaStatus::pending);
    EXPECT_EQ(byId(live, u"lib-003").media.status(), MediaStatus::failed);
    EXPECT_EQ(byId(w.conversation("user-theo"), u"sent-011").media.status(), MediaStatus::pending);

    // The library holds both: resolving answers them whole at once. The stuck one still reads as pending;
    // the failed one's resolution was a retry, which clears the failure.
    EXPECT_EQ(w.resolveMediaUrl(ownLink("https://open.spotify.com/track/", *w.mediaById(stuck)))->status(),
              MediaStatus::ready);
    EXPECT_EQ(w.mediaById(stuck)->status(), MediaStatus::pending);
    w.resolveMediaUrl(ownLink("https://open.spotify.com/track/", MockCatalog::trackAt(13)));
    EXPECT_EQ(w.mediaById(failed)->status(), MediaStatus::ready);
    EXPECT_EQ(byId(w.library(), u"lib-003").media.status(), MediaStatus::ready);
}

TEST_F(MockWorldMediaTest, SourceLinkOfThePastedPlatform)
{
    MockWorld w = world(MockScenario::newcomer);
    // A catalog track without a Deezer link gets one made from the pasted URL, put first.
    const auto missing = std::find_if(MockCatalog::tracks().cbegin(), MockCatalog::tracks().cend(),
                                      [](const Track& track) { return !Media(track).linkOn(u"DEEZER"); });
    ASSERT_NE(missing, MockCatalog::tracks().cend());
    const Track& track = *missing;
    const QString pasted = ownLink("https://www.deezer.com/track/", track);
    w.resolveMediaUrl(QStringLiteral("\t") + pasted);
    time.advance(milliseconds(4000));
    const Media shown = *w.mediaById(track.id);
    EXPECT_EQ(shown.sourcePlatformId(), u"DEEZER");
    EXPECT_EQ(shown.links().first(),
              (MediaLink{"DEEZER", pasted, track.name, track.artistName, track.artworkUrl, track.durationSeconds}));
    EXPECT_EQ(shown.links().mid(1), track.links);

    // On a platform the track has a link for, only the source changes.
    w.resolveMediaUrl(ownLink("https://music.youtube.com/watch?v=", track));
    const Media viaVideo = *w.mediaById(track.id);
    EXPECT_EQ(viaVideo.sourcePlatformId(), u"YOUTUBE_MUSIC");
    EXPECT_EQ(platformsOf(viaVideo), platformsOf(track));

    // A link on no known platform counts as Spotify, where every catalog item has a link.
    const Album& album = MockCatalog::albumAt(1);
    w.resolveMediaUrl(QStringLiteral("https://example.org/album/mock-") + album.id);
    time.advance(milliseconds(4000));
    const Media albumShown = *w.mediaById(album.id);
    EXPECT_EQ(albumShown.sourcePlatformId(), u"SPOTIFY");
    EXPECT_EQ(albumShown.links(), album.links);
}

TEST_F(MockWorldMediaTest, MediaByIdOfUnknownIds)
{
    const MockWorld w = world();
    EXPECT_EQ(w.mediaById("trk-nothing-like-it"), std::nullopt);
    EXPECT_EQ(w.mediaById(""), std::nullopt);
    EXPECT_EQ(w.mediaById(MockCatalog::albumAt(5).id)->status(), MediaStatus::ready);
}

} // namespace
} // namespace qb
