/*
 * Checks the text, styles, facts and lens substitution that MediaDisplay derives from a track or
 * album, and the name PersonDisplay gives a correspondent. Small builders make media with just the
 * fields a case needs, and most tests walk a table of inputs and expected results in English and
 * Russian. The style test needs a TestHost to resolve the theme, and the lens test a widget
 * carrying a TrackLensScope; the other tests work on plain values without a widget.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_theme_context.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/music_card/person_display.h"
#include "support/memory_preferences.h"
#include "support/ui/test_host.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qb {
namespace {

const AppLocalizations& english()
{
    return lookupAppLocalizations(QLocale(QLocale::English));
}

const AppLocalizations& russian()
{
    return lookupAppLocalizations(QLocale(QLocale::Russian));
}

// Works for Track and Album alike because both have these four fields. The other fields keep their
// defaults, so a test that needs a duration, date or track count sets it afterwards.
template <class M> M item(MediaStatus status, std::optional<QString> name, std::optional<QString> artist)
{
    M m;
    m.id = QStringLiteral("m1");
    m.status = status;
    m.name = std::move(name);
    m.artistName = std::move(artist);
    return m;
}

Track track(MediaStatus status, std::optional<QString> name = {}, std::optional<QString> artist = {})
{
    return item<Track>(status, std::move(name), std::move(artist));
}

Album album(MediaStatus status, std::optional<QString> name = {}, std::optional<QString> artist = {})
{
    return item<Album>(status, std::move(name), std::move(artist));
}

// Title and subtitle fall back separately: the last row has a name but no artist, so it keeps its
// own title and still shows the metadata text below it, even though its status is ready. The row
// with markup in its name expects the tags back unchanged.
TEST(MediaDisplayTest, TextsInEveryStateAndLanguage)
{
    struct Case {
        Media media;
        const AppLocalizations& texts;
        QString title;
        QString subtitle;
    };
    const Case cases[] = {
        {track(MediaStatus::pending), english(), "Getting the track...", "Metadata is on its way"},
        {album(MediaStatus::pending), english(), "Getting the album...", "Metadata is on its way"},
        {track(MediaStatus::failed), english(), "Track not recognized", "Open the link or try again"},
        {album(MediaStatus::failed), english(), "Album not recognized", "Open the link or try again"},
        {track(MediaStatus::pending), russian(), "Достаём трек...", "Метаданные едут"},
        {album(MediaStatus::pending), russian(), "Достаём альбом...", "Метаданные едут"},
        {track(MediaStatus::failed), russian(), "Трек не распознан", "Откройте ссылку или повторите"},
        {album(MediaStatus::failed), russian(), "Альбом не распознан", "Откройте ссылку или повторите"},
        // A name and an artist win over every status.
        {track(MediaStatus::failed, "Song", "Band"), russian(), "Song", "Band"},
        {album(MediaStatus::pending, "<b>LP</b>", "Band"), english(), "<b>LP</b>", "Band"},
        {track(MediaStatus::ready, "Song"), english(), "Song", "Metadata is on its way"},
    };
    for (const auto& c : cases) {
        // The expected title labels a failure, since both expectations are shared by all the rows.
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(MediaDisplay::title(c.media, c.texts), c.title);
        EXPECT_EQ(MediaDisplay::subtitle(c.media, c.texts), c.subtitle);
    }
}

TEST(MediaDisplayTest, StylesFollowTheStatus)
{
    TestHost host;
    // A pointer to member, so MediaDisplay can choose the plain, muted or destructive theme from
    // the status and then take the same style from it.
    const auto pick = &TextTheme::labelLarge;
    const TextStyle& plain = AppThemeContext::textTheme(&host).labelLarge;
    const TextStyle& muted = AppThemeContext::textMuted(&host).labelLarge;
    const TextStyle& destructive = AppThemeContext::textDestructive(&host).labelLarge;
    // The table tells the styles apart only if they differ. Were muted equal to plain or to
    // destructive, a wrong choice between them would still pass, so the test stops here.
    ASSERT_NE(plain, muted);
    ASSERT_NE(muted, destructive);

    struct Case {
        MediaStatus status;
        const TextStyle& title;
        const TextStyle& subtitle;
    };
    const Case cases[] = {
        {MediaStatus::ready, plain, muted},
        {MediaStatus::pending, muted, muted},
        {MediaStatus::failed, muted, destructive},
    };
    for (const auto& c : cases) {
        // Name and artist are both set, so only the status varies. A failed album mutes its title
        // and keeps the destructive colour for the subtitle, even when real texts are shown.
        const Media media = album(c.status, "LP", "Band");
        EXPECT_EQ(MediaDisplay::titleStyle(media, &host, pick), c.title);
        EXPECT_EQ(MediaDisplay::subtitleStyle(media, &host, pick), c.subtitle);
    }
}

TEST(MediaDisplayTest, FactsAndTheirGlyph)
{
    Album counted = album(MediaStatus::ready);
    counted.trackCount = 21;
    counted.releaseDate = QDate(2019, 5, 3);
    Album undated = counted;
    // Without a date the separator has to go as well as the year, leaving "21 tracks".
    undated.releaseDate.reset();
    Track hour = track(MediaStatus::ready);
    // The two durations sit on either side of the hour: 3599 seconds is 59 * 60 + 59 and reads
    // "59:59", while 3600 gains an hours field and reads "1:00:00".
    hour.durationSeconds = 3600;
    Track short_ = hour;
    short_.durationSeconds = 3599;

    struct Case {
        Media media;
        const AppLocalizations& texts;
        std::optional<QString> facts;
    };
    // The count 21 also checks plural rules: English takes the plural, but Russian uses the
    // singular form for numbers ending in 1 other than those ending in 11. Media with no facts
    // gives nullopt rather than an empty string.
    const Case cases[] = {
        {counted, english(), QStringLiteral("21 tracks · 2019")},
        {counted, russian(), QStringLiteral("21 трек · 2019")},
        {undated, english(), QStringLiteral("21 tracks")},
        {album(MediaStatus::ready), english(), std::nullopt},
        {short_, english(), QStringLiteral("59:59")},
        {hour, english(), QStringLiteral("1:00:00")},
        {track(MediaStatus::ready), english(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaDisplay::facts(c.media, c.texts), c.facts);

    // The glyph depends on the kind of media: an album and a track expect different code points.
    EXPECT_EQ(MediaDisplay::factsGlyph(counted), char32_t(57519));
    EXPECT_EQ(MediaDisplay::factsGlyph(hour), char32_t(57479));
}

TEST(MediaDisplayTest, AsShownTakesTheLensLinkOnlyWhenItHasAName)
{
    QWidget root;
    AccountPlatform account(QStringLiteral("SPOTIFY"));
    // The scope is attached to root, the widget later passed to asShown, so the test keeps no
    // pointer to it. It holds the address of account, which is how the change made further down
    // takes effect.
    new TrackLensScope(&root, makeController<TrackLensController>(std::make_shared<MemoryPreferences>()), &account);

    Track source = track(MediaStatus::ready, "Song", "Band");
    source.artworkUrl = QStringLiteral("https://mock.invalid/images/artwork/song.jpg");
    source.durationSeconds = 200;
    // The link matches the account's platform and has an artist but no name. That artist must not
    // be used alone: the media comes back equal to the source.
    Track nameless = source;
    MediaLink link;
    link.platformId = QStringLiteral("SPOTIFY");
    link.url = QStringLiteral("https://open.example/1");
    link.artistName = QStringLiteral("Other");
    nameless.links = {link};
    EXPECT_EQ(MediaDisplay::asShown(nameless, &root), Media(nameless));

    Track named = source;
    link.artistName.reset();
    link.name = QStringLiteral("Song (Live)");
    named.links = {link};
    const Media shown = MediaDisplay::asShown(named, &root);
    EXPECT_EQ(shown.name(), QStringLiteral("Song (Live)"));
    // Once the link supplies the name, fields it lacks become empty instead of being filled from
    // the source, which has an artist, artwork and 200 seconds. Mixing them would describe two
    // different recordings as one.
    EXPECT_EQ(shown.artistName(), std::nullopt);
    EXPECT_EQ(shown.artworkUrl(), std::nullopt);
    EXPECT_EQ(shown.track()->durationSeconds, std::nullopt);

    // A link on another platform is not the lens's.
    account.set(QStringLiteral("DEEZER"));
    EXPECT_EQ(MediaDisplay::asShown(named, &root), Media(named));
    // No event loop runs here, so objects queued with deleteLater are deleted by hand before the
    // test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PersonDisplayTest, ANamelessPersonReadsAsADeletedAccount)
{
    CorrespondentRef gone;
    gone.id = QStringLiteral("u1");
    gone.deleted = true;
    EXPECT_EQ(PersonDisplay::nameOf(gone, english()), QStringLiteral("Deleted account"));
    EXPECT_EQ(PersonDisplay::nameOf(gone, russian()), QStringLiteral("Удалённый аккаунт"));
    // The copy still has deleted set, yet the expected text is the name: the fallback depends on
    // the missing name, not on the flag.
    CorrespondentRef named = gone;
    named.name = QStringLiteral("Ann");
    EXPECT_EQ(PersonDisplay::nameOf(named, english()), QStringLiteral("Ann"));
}

} // namespace
} // namespace qb
