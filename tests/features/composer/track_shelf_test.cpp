#include "composer_values.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/screens/library_door.h"
#include "features/composer/screens/track_shelf.h"
#include "support/ui/test_host.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

QStringList titlesOf(const TrackShelf& shelf)
{
    QStringList titles;
    for (const TrackRow* row : shelf.rows())
        titles.append(row->titleText()->text());
    return titles;
}

LibraryShare from(LibraryShare share, CorrespondentRef sender)
{
    share.from = std::move(sender);
    return share;
}

// Seven recent plays, two library picks and the catalogue's answer to "night drive".
ComposerState shelfState(const QString& query)
{
    ComposerState state;
    state.query = query;
    for (int i = 1; i <= 5; ++i)
        state.recentTracks.append(played(QStringLiteral("Song %1").arg(i), QStringLiteral("Band")));
    state.recentTracks.append(played(QStringLiteral("Night Drive"), QStringLiteral("Neon")));
    state.recentTracks.append(played(QStringLiteral("Home"), QStringLiteral("drive at NIGHT")));
    state.libraryPicks = {kept(QStringLiteral("l1"), QStringLiteral("DRIVE"), QStringLiteral("The Night")),
                          kept(QStringLiteral("l2"), QStringLiteral("Drive"), QStringLiteral("Solo"))};
    state.searchResults = {hit(QStringLiteral("night drive"), QStringLiteral("NEON")),
                           hit(QStringLiteral("Night Drive II"), QStringLiteral("Neon"))};
    return state;
}

class TrackShelfTest : public ::testing::Test {
protected:
    TestHost host;
    TrackShelf* shelf = host.place(new TrackShelf({}));
};

TEST(TrackShelf, ShowsWhatFitsTheQuery)
{
    struct Case {
        const char* name;
        ComposerState state;
        QStringList titles;
        bool loader = false;
        bool nothingFound = false;
        bool door = false;
    };
    const QStringList firstFive{"Song 1", "Song 2", "Song 3", "Song 4", "Song 5"};
    ComposerState running = shelfState(QStringLiteral("zz"));
    running.searchResults.clear();
    running.isSearching = true;
    ComposerState missed = running;
    missed.isSearching = false;
    missed.searchSettled = true;
    ComposerState noPicks = shelfState({});
    noPicks.libraryPicks.clear();
    ComposerState searchingWithHits = shelfState(QStringLiteral("nIGHT   drive"));
    searchingWithHits.isSearching = true;
    const QList<Case> cases{
        {"an empty input: five recent plays and the door", shelfState({}), firstFive, false, false, true},
        {"one letter is no search yet", shelfState(QStringLiteral("n")), firstFive, false, false, true},
        {"no picks, no door", noPicks, firstFive, false, false, false},
        {"two words in any case and order; a hit equal to a recent play is left out",
         searchingWithHits,
         {"Night Drive", "Home", "DRIVE", "Night Drive II"}},
        {"a running search with nothing local shows only the loader", running, {}, true},
        {"a settled empty search", missed, {}, false, true},
    };
    for (const Case& c : cases) {
        TestHost host;
        auto* shelf = host.place(new TrackShelf({}));
        shelf->apply(c.state);
        EXPECT_EQ(titlesOf(*shelf), c.titles) << c.name;
        EXPECT_EQ(shelf->loader()->isVisible(), c.loader) << c.name;
        EXPECT_EQ(shelf->nothingFound()->isVisible(), c.nothingFound) << c.name;
        EXPECT_EQ(shelf->nothingFound()->text(), "Nothing found") << c.name;
        EXPECT_EQ(shelf->door()->isVisible(), c.door) << c.name;
    }
}

TEST_F(TrackShelfTest, SubtitlesJoinTheirPartsAndNameWhereEachItemComesFrom)
{
    ComposerState state;
    state.query = QStringLiteral("drive");
    LastfmRecentTrack now = played(QStringLiteral("Drive A"), QStringLiteral("Neon"));
    now.nowPlaying = true;
    LastfmRecentTrack undated = played(QStringLiteral("Drive B"), QStringLiteral("Neon"));
    state.recentTracks = {now, undated};
    state.libraryPicks = {
        from(kept(QStringLiteral("l1"), QStringLiteral("Drive C"), QStringLiteral("Solo")),
             {.id = QStringLiteral("me"), .name = QStringLiteral("Me"), .avatarUrl = std::nullopt}),
        from(kept(QStringLiteral("l2"), QStringLiteral("Drive D"), QStringLiteral("Solo")),
             {.id = QStringLiteral("gone"), .name = std::nullopt, .avatarUrl = std::nullopt}),
        from(kept(QStringLiteral("l3"), QStringLiteral("Drive E"), QStringLiteral("Solo")),
             {.id = QStringLiteral("u1"), .name = QStringLiteral("Nora"), .avatarUrl = std::nullopt})};
    TrackSearchResult linked = hit(QStringLiteral("Drive F"), QStringLiteral("Vega"));
    for (const char* platform : {"SPOTIFY", "APPLE_MUSIC", "BANDCAMP"})
        linked.links.append({QString::fromLatin1(platform), QStringLiteral("https://x.test/1"), {}, {}, {}, {}});
    state.searchResults = {linked};
    state.platformNames = {{QStringLiteral("SPOTIFY"), QStringLiteral("Spotify")},
                           {QStringLiteral("APPLE_MUSIC"), QStringLiteral("Apple Music")}};
    shelf->apply(state);

    QStringList subtitles;
    for (const TrackRow* row : shelf->rows())
        subtitles.append(row->subtitleText()->text());
    ASSERT_EQ(subtitles.size(), 6);
    EXPECT_EQ(subtitles[0], "Neon · now playing");
    EXPECT_EQ(subtitles[1], "Neon · now playing") << "a play without a time is playing now";
    EXPECT_TRUE(subtitles[2].endsWith(" · your saves")) << subtitles[2].toStdString();
    EXPECT_TRUE(subtitles[3].endsWith(" · from Deleted account")) << subtitles[3].toStdString();
    EXPECT_TRUE(subtitles[4].endsWith(" · from Nora")) << subtitles[4].toStdString();
    EXPECT_EQ(subtitles[5], "Vega · Spotify · Apple Music · BANDCAMP");
}

TEST_F(TrackShelfTest, RowsShowingTheSameKeepTheirWidgetsAndTapsReachTheCallbacks)
{
    QList<QString> picked;
    delete shelf;
    shelf = host.place(new TrackShelf({.pickRecent = [&](const LastfmRecentTrack& t) { picked.append(t.trackName); },
                                       .pickLibrary = [&](const LibraryShare& s) { picked.append(s.id); },
                                       .pickCatalog = [&](const TrackSearchResult& r) { picked.append(r.name); },
                                       .openLibrary = [&] { picked.append(QStringLiteral("door")); }}));
    ComposerState state = shelfState(QStringLiteral("night drive"));
    shelf->apply(state);
    const QList<TrackRow*> before = shelf->rows();
    state.busyRecentUrl = state.recentTracks.last().url;
    shelf->apply(state);
    ASSERT_EQ(shelf->rows().size(), 4);
    EXPECT_EQ(shelf->rows()[0], before[0]);
    EXPECT_NE(shelf->rows()[1], before[1]) << "the busy row is made again";
    EXPECT_NE(shelf->rows()[1]->loader(), nullptr);
    for (TrackRow* row : shelf->rows())
        row->area()->tap();
    EXPECT_EQ(picked, (QList<QString>{"Night Drive", "l1", "Night Drive II"})) << "a busy row does not tap";
    shelf->apply(shelfState({}));
    shelf->door()->area()->tap();
    EXPECT_EQ(picked.last(), "door");
}

// A recent play's age follows the clock in place: the row, and the focus on it, stay.
TEST_F(TrackShelfTest, ARecentPlaysAgeFollowsTheClockAndItsRowKeepsTheFocus)
{
    LastfmRecentTrack track = played(QStringLiteral("Drive A"), QStringLiteral("Neon"));
    track.playedAt = host.time().now().toLocal().plusMicros(-2 * 60'000'000);
    ComposerState state;
    state.recentTracks = {track};
    shelf->apply(state);
    ASSERT_EQ(shelf->rows().size(), 1);
    TrackRow* row = shelf->rows().first();
    ASSERT_TRUE(row->subtitleText()->text().contains(QStringLiteral("2 min ago")))
        << row->subtitleText()->text().toStdString();
    row->area()->setFocus(Qt::TabFocusReason);
    host.time().advance(std::chrono::minutes(5));
    EXPECT_EQ(shelf->rows().first(), row);
    EXPECT_TRUE(row->subtitleText()->text().contains(QStringLiteral("7 min ago")))
        << row->subtitleText()->text().toStdString();
    EXPECT_TRUE(row->area()->hasFocus());
}

} // namespace
} // namespace qb
