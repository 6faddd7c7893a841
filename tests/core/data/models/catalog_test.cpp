/*
 * Checks the JSON models for a Last.fm connection, a recently played track and a track search
 * result. Texts are read into a model and written back, or read with a fault in them to see which
 * key the error names. The other tests cover the helpers built on the fields, such as match keys
 * and the choice of a link, and equality with hashing. The tests that depend on local time run in
 * a fixture which fixes the zone.
 */
#include "core/data/models/lastfm_connection.h"
#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/no_link_error.h"
#include "core/data/models/track_search_result.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

// The second link has no duration, so optional keys are seen both present and absent. Key order
// matters too, since the written text is compared as a whole.
const std::string kResult =
    R"({"name":"Song","artistName":"Band","artworkUrl":"https://a/s.jpg","durationSeconds":200,"isrc":"USRC17607839",)"
    R"("links":[{"platformId":"SPOTIFY","url":"https://s/1","durationSeconds":200},{"platformId":"DEEZER","url":"https://d/1"}]})";

// The expected values below need a local zone 5:30 ahead of UTC: 18:04:56 local stands for
// 12:34:56Z.
class CatalogModels : public LocalZoneTest {};

TEST_F(CatalogModels, WriteBackWhatTheyReadByteForByte)
{
    for (const std::string text :
         {R"({"connected":false})", R"({"connected":true,"username":"ann","connectedAt":"2024-03-10T12:34:56.789Z"})"})
        EXPECT_EQ(roundTrip<LastfmConnection>(text), text);
    // The six fraction digits of playedAt must survive, and the time is written in UTC again
    // although the model holds it as local time.
    for (const std::string text :
         {R"({"trackName":"Song","artistName":"Band","url":"https://last.fm/1"})",
          R"({"trackName":"Song","artistName":"Band","albumName":"Record","artworkUrl":"https://a/1.jpg",)"
          R"("playedAt":"2024-03-10T12:34:56.789012Z","nowPlaying":true,"url":"https://last.fm/1"})"})
        EXPECT_EQ(roundTrip<LastfmRecentTrack>(text), text);
    // An empty list of links is written as [] and not left out.
    for (const std::string& text : {kResult, std::string(R"({"name":"Song","artistName":"Band","links":[]})")})
        EXPECT_EQ(roundTrip<TrackSearchResult>(text), text);
}

TEST_F(CatalogModels, ConnectionTimesKeepTheirZoneAndPlayTimesTurnLocal)
{
    const auto connection = read<LastfmConnection>(R"({"connected":true,"connectedAt":"2024-03-10T12:34:56Z"})");
    // The flag tells UTC from local time. A connection keeps what the text said: Z gives true, a
    // time without a zone gives false, both for the same instant.
    EXPECT_EQ(connection.connectedAt, Timestamp::fromMicros(kNoonUtcMicros, true));
    const auto localConnection = read<LastfmConnection>(R"({"connected":true,"connectedAt":"2024-03-10T18:04:56"})");
    EXPECT_EQ(localConnection.connectedAt, Timestamp::fromMicros(kNoonUtcMicros, false));

    const auto track =
        read<LastfmRecentTrack>(R"({"trackName":"S","artistName":"B","playedAt":"2024-03-10T12:34:56Z","url":"u"})");
    // Here the Z is not kept: the instant is the same, but it is held as local time.
    EXPECT_EQ(track.playedAt, Timestamp::fromMicros(kNoonUtcMicros, false));
    EXPECT_FALSE(track.nowPlaying);
    // Whole seconds are written with three fraction digits, and nowPlaying is left out when it is
    // false.
    EXPECT_EQ(track.toJson().dump(),
              R"({"trackName":"S","artistName":"B","playedAt":"2024-03-10T12:34:56.000Z","url":"u"})");
}

TEST_F(CatalogModels, FailuresNameTheKey)
{
    struct Case {
        // A callable lets one table hold failures of different model types, and each read happens
        // only when its row is checked.
        std::function<QString()> failure;
        const char* expected;
    };
    // A bad value under a known key is reported as the key, a bar and the message. A date that
    // cannot be parsed gives a FormatError with the offending text instead, and no key.
    const Case cases[] = {
        {[] { return readFailure<LastfmConnection>(R"({"username":"ann"})"); },
         "connected | Invalid type of key \"connected\" — Null, expected bool"},
        {[] { return readFailure<LastfmConnection>(R"({"connected":true,"connectedAt":"now"})"); },
         "FormatError: Invalid date format\nnow"},
        {[] { return readFailure<LastfmRecentTrack>(R"({"trackName":"S","artistName":"B"})"); },
         "url | Invalid type of key \"url\" — Null, expected String"},
        {[] {
             // The number 1 is not accepted as true.
             return readFailure<LastfmRecentTrack>(R"({"trackName":"S","artistName":"B","nowPlaying":1,"url":"u"})");
         },
         "nowPlaying | Invalid type of key \"nowPlaying\" — int, expected bool"},
        // Links are required and must all be objects: no fallback as media items have.
        {[] { return readFailure<TrackSearchResult>(R"({"name":"S","artistName":"B"})"); },
         "links | Invalid type of key \"links\" — Null, expected List"},
        {[] {
             // Elements count from 0, so the text after the first link is links[1].
             return readFailure<TrackSearchResult>(
                 R"({"name":"S","artistName":"B","links":[{"platformId":"P","url":"u"},"x"]})");
         },
         "links | Invalid element at \"links[1]\" — String, expected a JSON object"},
        {[] { return readFailure<TrackSearchResult>(R"({"name":"S","artistName":"B","links":[{"url":"u"}]})"); },
         "platformId | Invalid type of key \"platformId\" — Null, expected String"},
        {[] { return readFailure<TrackSearchResult>(R"({"name":"S","artistName":"B","isrc":7,"links":[]})"); },
         "isrc | Invalid type of key \"isrc\" — int, expected String"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.failure(), QString::fromUtf8(c.expected));
}

TEST(CatalogHelpers, SearchQueryAndMatchKeys)
{
    const auto track = read<LastfmRecentTrack>(R"({"trackName":"Song Two","artistName":"The Band","url":"u"})");
    // The artist comes first in the query, whereas in the match key below the title does.
    EXPECT_EQ(track.searchQuery(), QStringLiteral("The Band Song Two"));

    // Each part is trimmed at both ends, tabs included, and lowercased; then a bar joins them.
    EXPECT_EQ(TrackSearchResult::matchKeyOf(QStringLiteral("  Song TWO\t"), QStringLiteral(" The Band ")),
              QStringLiteral("song two|the band"));
    EXPECT_EQ(TrackSearchResult::matchKeyOf(QStringLiteral("  Song TWO\t"), QStringLiteral(" The Band ")),
              TrackSearchResult::matchKeyOf(track.trackName.toLower(), track.artistName.toLower()));
    // Inner spaces are kept.
    EXPECT_NE(TrackSearchResult::matchKeyOf(QStringLiteral("Song  Two"), QStringLiteral("B")),
              TrackSearchResult::matchKeyOf(QStringLiteral("Song Two"), QStringLiteral("B")));
}

TEST(CatalogHelpers, ResolveUrlTakesTheFirstLinkAndFailsWithout)
{
    EXPECT_EQ(read<TrackSearchResult>(kResult).resolveUrl(), QStringLiteral("https://s/1"));

    const auto bare = read<TrackSearchResult>(R"({"name":"S","artistName":"B","links":[]})");
    EXPECT_TRUE(bare.links.isEmpty());
    // The other cases return a link's address; with none to return the call throws, so callers
    // must be ready for it. The cast only marks the result as unused.
    EXPECT_THROW((void)bare.resolveUrl(), NoLinkError);
}

TEST(CatalogValues, EqualityAndHashCoverLinksElementByElement)
{
    const auto result = read<TrackSearchResult>(kResult);
    EXPECT_EQ(qHash(result), qHash(read<TrackSearchResult>(kResult)));
    TrackSearchResult reordered = result;
    // The same links in another order make another result, so neither equality nor the hash may
    // treat the list as a set.
    std::swap(reordered.links[0], reordered.links[1]);
    TrackSearchResult shorter = result;
    shorter.links.removeLast();
    for (const auto& other : {reordered, shorter}) {
        EXPECT_NE(other, result);
        // Equal hashes would be legal for unequal values in general; here it shows that the links
        // take part in the hash.
        EXPECT_NE(qHash(other), qHash(result));
    }

    const auto utc = read<LastfmConnection>(R"({"connected":true,"connectedAt":"2024-03-10T12:34:56Z"})");
    LastfmConnection local = utc;
    // The instant is unchanged and only the way it is held differs, which is enough to make the
    // connections unequal.
    local.connectedAt = utc.connectedAt->toLocal();
    EXPECT_NE(local, utc);
    EXPECT_NE(qHash(local), qHash(utc));
}

} // namespace
} // namespace qb
