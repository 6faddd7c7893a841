/*
 * Checks Media, which holds either a track or an album, from reading its JSON to looking up its
 * links and comparing values. Reading is forgiving about a few keys, such as the status and the
 * shape of the link list, and strict about the types of others. The kind decides which payload key
 * is read and which of track() and album() gives a pointer. The later tests cover views of an item
 * through one platform's link, and changed copies.
 */
#include "core/data/models/media.h"
#include "core/data/models/timestamp.h"
#include "support/model_test_support.h"
#include "json/format_error.h"

namespace qb {
namespace {

// The first link has its own name, artist, artwork and duration of 201 against the track's 200;
// the second has only an address. The lookups below rely on that difference.
const std::string kTrack =
    R"({"kind":"track","track":{"id":"t1","status":"ready","name":"Song","artistName":"Band","artworkUrl":"https://a/t.jpg",)"
    R"("sourcePlatformId":"SPOTIFY","trending":true,"links":[{"platformId":"SPOTIFY","url":"https://s/t1","name":"Song on S",)"
    R"("artistName":"Band S","artworkUrl":"https://s/t.jpg","durationSeconds":201},{"platformId":"YANDEX_MUSIC","url":"https://y/t1"}],)"
    R"("durationSeconds":200}})";
// The year must be written with four digits, so 0999 may not come back as 999.
const std::string kAlbum =
    R"({"kind":"album","album":{"id":"a1","status":"failed","name":"Record","links":[],"trackCount":12,"releaseDate":"0999-01-02"}})";

// A whole-text comparison also fixes the order of the keys and which optional ones are left out.
TEST(MediaJson, WritesBackWhatItReadsByteForByte)
{
    for (const auto& text :
         {kTrack, kAlbum, std::string(R"({"kind":"track","track":{"id":"t","status":"pending","links":[]}})")})
        EXPECT_EQ(roundTrip<Media>(text), text);
}

TEST(MediaJson, DefaultsAndFallbacksOfTheForgivingKeys)
{
    struct Case {
        const char* payload;
        const char* written;
    };
    // What is forgiven on reading is not restored on writing: the output holds the fallback.
    // Status names are case-sensitive, so "READY" becomes pending, and one bad element drops the
    // good link beside it as well.
    const Case cases[] = {
        // Missing or unrecognised status reads as pending; trending false is not written.
        {R"({"id":"t"})", R"({"id":"t","status":"pending","links":[]})"},
        {R"({"id":"t","status":"READY"})", R"({"id":"t","status":"pending","links":[]})"},
        {R"({"id":"t","status":"failed","trending":false})", R"({"id":"t","status":"failed","links":[]})"},
        // Links that are not a list of objects read as no links at all.
        {R"({"id":"t","links":[{"platformId":"P","url":"u"},"x"]})", R"({"id":"t","status":"pending","links":[]})"},
        {R"({"id":"t","links":{"platformId":"P","url":"u"}})", R"({"id":"t","status":"pending","links":[]})"},
        {R"({"id":"t","links":null})", R"({"id":"t","status":"pending","links":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        // The payload is wrapped as a track because Media needs the kind and the matching key; the
        // check then looks at the inner object alone.
        const std::string text = std::string(R"({"kind":"track","track":)") + c.payload + "}";
        EXPECT_EQ(read<Media>(text).toJson()["track"].dump(), c.written);
    }
}

TEST(MediaJson, KindsAndReleaseDates)
{
    const Media album = read<Media>(kAlbum);
    EXPECT_EQ(album.kind(), MediaKind::album);
    // Stops the test here on a null pointer, which the next line would follow.
    ASSERT_NE(album.album(), nullptr);
    EXPECT_EQ(album.album()->releaseDate, QDate(999, 1, 2));

    struct Case {
        const char* releaseDate;
        std::optional<QDate> read;
    };
    // With an offset the day can change: 01:30 on 1 May at +03:00 is 22:30 UTC on 30 April. Text
    // that is no date reads as no date, without an error.
    const Case cases[] = {
        {R"("2020-05-01")", QDate(2020, 5, 1)},
        // A date-time gives its calendar date in the zone the instant is held in: UTC for Z and offsets.
        {R"("2020-05-01T23:30:00Z")", QDate(2020, 5, 1)},
        {R"("2020-05-01T01:30:00+03:00")", QDate(2020, 4, 30)},
        {R"("soon")", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releaseDate);
        const auto media =
            read<Media>(std::string(R"({"kind":"album","album":{"id":"a","releaseDate":)") + c.releaseDate + "}}");
        EXPECT_EQ(media.album()->releaseDate, c.read);
        const JsonValue written = media.toJson()["album"];
        // Only the calendar date is written back, so a time of day in the input is lost. Without a
        // date the key is left out and not written as null.
        if (c.read)
            EXPECT_EQ(written["releaseDate"], toDateText(*c.read).toStdString());
        else
            EXPECT_FALSE(written.contains("releaseDate"));
    }
}

TEST(MediaJson, FailuresNameTheKeyOrTheKind)
{
    struct Case {
        std::string text;
        const char* failure;
    };
    // The kind is settled before the payload, so an unknown kind fails even though its own object
    // is there, and a track whose object sits under "album" is reported as a missing "track". A
    // status of the wrong type fails, unlike an unknown status text, and a duration of 1.5 is not
    // rounded.
    const Case cases[] = {
        {R"({"track":{"id":"t"}})", "kind | Invalid type of key \"kind\" — Null, expected String"},
        {R"({"kind":"podcast","podcast":{"id":"p"}})", "FormatError: Unknown media kind: podcast"},
        {R"({"kind":"track","album":{"id":"t"}})",
         "track | Invalid type of key \"track\" — Null, expected Map<String, Object?>"},
        {R"({"kind":"track","track":{"status":"ready"}})", "id | Invalid type of key \"id\" — Null, expected String"},
        {R"({"kind":"track","track":{"id":"t","status":1}})",
         "status | Invalid type of key \"status\" — int, expected String"},
        {R"({"kind":"track","track":{"id":"t","durationSeconds":1.5}})",
         "durationSeconds | Invalid type of key \"durationSeconds\" — double, expected int"},
        {R"({"kind":"track","track":{"id":"t","trending":"yes"}})",
         "trending | Invalid type of key \"trending\" — String, expected bool"},
        // A link object that is itself malformed fails the item: only the list's shape is forgiven.
        {R"({"kind":"track","track":{"id":"t","links":[{"platformId":"P"}]}})",
         "url | Invalid type of key \"url\" — Null, expected String"},
        // The first failing key in reading order wins: the kind's own keys come before sourcePlatformId.
        {R"({"kind":"album","album":{"id":"a","sourcePlatformId":1,"trackCount":"x"}})",
         "trackCount | Invalid type of key \"trackCount\" — String, expected int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is compared in full, so the wording of the messages is fixed here as well as
        // the key.
        EXPECT_EQ(readFailure<Media>(c.text), QString::fromUtf8(c.failure));
    }
}

TEST(MediaLookups, LinkOnAndLinkForTakeTheFirstMatch)
{
    Track track;
    track.id = QStringLiteral("t");
    // Two links share a platform and differ only in their address, so the result shows which one
    // was taken.
    track.links = {MediaLink::fromJson(JsonValue::parse(R"({"platformId":"SPOTIFY","url":"https://s/1"})")),
                   MediaLink::fromJson(JsonValue::parse(R"({"platformId":"SPOTIFY","url":"https://s/2"})"))};
    const Media media(track);
    EXPECT_EQ(media.linkOn(u"SPOTIFY")->url, QStringLiteral("https://s/1"));
    EXPECT_EQ(media.linkFor(u"SPOTIFY"), QStringLiteral("https://s/1"));
    // Platform names are compared case-sensitively, and an unknown one gives an empty result, not
    // an error.
    EXPECT_EQ(media.linkOn(u"spotify"), std::nullopt);
    EXPECT_EQ(media.linkFor(u"APPLE_MUSIC"), std::nullopt);
}

TEST(MediaLookups, ThroughTakesNamesFromANamedLinkOnly)
{
    const Media track = read<Media>(kTrack);
    // No platform, or one the item has no link for, gives back an equal item, so callers can use
    // the result without checking first.
    EXPECT_EQ(track.through(std::nullopt), track);
    EXPECT_EQ(track.through(QStringLiteral("APPLE_MUSIC")), track);
    // The link has no name: the item stays as it is.
    EXPECT_EQ(track.through(QStringLiteral("YANDEX_MUSIC")), track);

    const Media lensed = track.through(QStringLiteral("SPOTIFY"));
    ASSERT_NE(lensed.track(), nullptr);
    EXPECT_EQ(lensed.name(), QStringLiteral("Song on S"));
    EXPECT_EQ(lensed.artistName(), QStringLiteral("Band S"));
    EXPECT_EQ(lensed.artworkUrl(), QStringLiteral("https://s/t.jpg"));
    // The duration comes from the link, 201 instead of 200. The id and the list of links stay
    // those of the item, so it can still be recognised and viewed through another link.
    EXPECT_EQ(lensed.track()->durationSeconds, 201);
    EXPECT_EQ(lensed.id(), track.id());
    EXPECT_EQ(lensed.links(), track.links());

    // What the link lacks, the copy lacks too.
    const Media album = read<Media>(
        R"({"kind":"album","album":{"id":"a","name":"Record","artistName":"Band","artworkUrl":"https://a.jpg","trackCount":3,)"
        R"("links":[{"platformId":"SPOTIFY","url":"https://s/a","name":"Record on S"}]}})");
    const Media albumLensed = album.through(QStringLiteral("SPOTIFY"));
    ASSERT_NE(albumLensed.album(), nullptr);
    EXPECT_EQ(albumLensed.name(), QStringLiteral("Record on S"));
    // The album's own "Band" must not fill the gap: once the link has a name, the artist and
    // artwork are taken from it even when it has none.
    EXPECT_EQ(albumLensed.artistName(), std::nullopt);
    EXPECT_EQ(albumLensed.artworkUrl(), std::nullopt);
    // The track count is not taken from the link and stays as it was.
    EXPECT_EQ(albumLensed.album()->trackCount, 3);
}

TEST(MediaValues, CopyWithKeepsClearsOrSets)
{
    // The pointer leads into a temporary Media that ends with this statement, so the track has to
    // be copied out here.
    const Track track = *read<Media>(kTrack).track();
    EXPECT_EQ(track.copyWith({}), track);

    // A field left out of the change keeps its value, clear empties it, and a given value replaces
    // it. The empty list is such a value: it removes the links instead of keeping them.
    const Track changed =
        track.copyWith({.name = QStringLiteral("New"), .artworkUrl = clear, .links = QList<MediaLink>{}});
    EXPECT_EQ(changed.name, QStringLiteral("New"));
    EXPECT_EQ(changed.artistName, track.artistName);
    EXPECT_EQ(changed.artworkUrl, std::nullopt);
    EXPECT_TRUE(changed.links.isEmpty());
    EXPECT_EQ(changed.durationSeconds, track.durationSeconds);
    EXPECT_EQ(changed.trending, track.trending);
}

TEST(MediaValues, EqualityAndHashFollowKindAndEveryField)
{
    // One payload serves both kinds, so the kind is the only thing that can tell the two items
    // apart.
    const std::string payload = R"({"id":"x","name":"N","links":[{"platformId":"P","url":"u"}]})";
    const Media track = read<Media>(R"({"kind":"track","track":)" + payload + "}");
    const Media album = read<Media>(R"({"kind":"album","album":)" + payload + "}");
    EXPECT_NE(track, album);

    const Media again = read<Media>(R"({"kind":"track","track":)" + payload + "}");
    EXPECT_EQ(track, again);
    EXPECT_EQ(qHash(track), qHash(again));

    // The only difference is the link's address, u against v, so comparison and hash must reach
    // into the elements of the list.
    const Media otherLink =
        read<Media>(R"({"kind":"track","track":{"id":"x","name":"N","links":[{"platformId":"P","url":"v"}]}})");
    EXPECT_NE(track, otherLink);
    EXPECT_NE(qHash(track), qHash(otherLink));
}

} // namespace
} // namespace qb
