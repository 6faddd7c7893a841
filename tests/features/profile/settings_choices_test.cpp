// The appearance, language, archiving and music app pages in the shell, driven through their tiles.
#include "core/utils/async/clock.h"
#include "core/widgets/states/animated_size.h"
#include "features/library/scope/library_scope.h"
#include "settings_page_host.h"
#include "support/await_task.h"
#include "support/flush_deletes.h"

#include <QSet>

namespace qb {
namespace {

using SettingsChoices = SettingsPageHost;

// Tile positions stand for fixed choices here: in the mode row 0 is light and 2 is dark, in the
// density row 0 is comfortable and 1 is compact. The test presses the choices already in force
// first, because "nothing happened" can only be shown while no key has been written yet.
TEST_F(SettingsChoices, TheChosenModeDensityAndLanguageCanBePressedWithoutEffect)
{
    AppearanceContent& appearance = openPage<AppearanceContent>(Routes::profileAppearance);
    // The defaults: dark, comfortable.
    EXPECT_EQ(chosen(appearance.modeTiles()), QList<bool>({false, false, true}));
    EXPECT_EQ(chosen(appearance.densityTiles()), QList<bool>({true, false}));
    press(appearance.modeTiles()[2]);
    press(appearance.densityTiles()[0]);
    EXPECT_TRUE(haptics.performed.isEmpty());
    // The missing key is the proof. A write of the default would leave the theme state and the
    // tiles looking the same, so comparing those would not notice it.
    EXPECT_FALSE(preferences->contains(QStringLiteral("theme_mode")));
    EXPECT_FALSE(preferences->contains(QStringLiteral("app_density")));

    // Another choice is written and the tiles follow it.
    press(appearance.modeTiles()[0]);
    press(appearance.densityTiles()[1]);
    // The controller's state and the tiles are checked separately: the first shows that the press
    // reached the theme controller, the second that the page listens to it and moves the mark off
    // the old tile.
    EXPECT_EQ(theme->state().themeMode, ThemeMode::light);
    EXPECT_EQ(theme->state().density, AppDensity::compact);
    EXPECT_EQ(chosen(appearance.modeTiles()), QList<bool>({true, false, false}));
    EXPECT_EQ(chosen(appearance.densityTiles()), QList<bool>({false, true}));
}

// Tile 0 follows the system and is chosen on fresh preferences, so pressing it must not store
// app_locale. Tile 2 is Russian.
TEST_F(SettingsChoices, ALanguageIsWrittenOnceAndTheNamesOfLanguagesStayAsTheyAre)
{
    LanguageContent& language = openPage<LanguageContent>(Routes::profileLanguage);
    EXPECT_EQ(chosen(language.tiles()), QList<bool>({true, false, false}));
    press(language.tiles()[0]);
    EXPECT_FALSE(preferences->contains(QStringLiteral("app_locale")));

    press(language.tiles()[2]);
    EXPECT_EQ(locale->state().appLocale, AppLocale::ru);
    EXPECT_EQ(chosen(language.tiles()), QList<bool>({false, false, true}));
    // The test gives the host the Russian texts itself, then lets 100 ms pass so the tiles can
    // take them up before their names are read.
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    host.time().advance(100ms);
    QStringList names;
    for (ChoiceTile* tile : language.tiles())
        names.append(tile->accessibleText());
    // Only the system choice is translated. English and Russian keep the name each language gives
    // itself, so a reader who landed in the wrong language can still find their own.
    EXPECT_EQ(names, QStringList({"Системный", "English", "Русский"}));
}

// The four tiles stand for manual (null), 24, 168 and 720 hours, that is none, a day, a week and
// thirty days. The presses go from manual to 720 and back, so both a number and the null are sent.
TEST_F(SettingsChoices, AnArchivingPresetWritesOnlyItsHoursAndNullForManual)
{
    LibraryArchiveContent& archive = openPage<LibraryArchiveContent>(Routes::profileLibraryArchive);
    ASSERT_EQ(chosen(archive.tiles()), QList<bool>({true, false, false, false}));
    press(archive.tiles()[0]);
    // Manual is already chosen, so this press must neither send a request nor give haptic
    // feedback. The haptics count at the end relies on this one adding nothing.
    EXPECT_EQ(sentTo("PATCH", kProfilePatch), 0);
    EXPECT_TRUE(haptics.performed.isEmpty());

    press(archive.tiles()[3]);
    EXPECT_EQ(chosen(archive.tiles()), QList<bool>({false, false, false, true}));
    press(archive.tiles()[0]);
    // The whole bodies are compared, in the order sent. This shows that no other profile field
    // travels along, and that manual is sent as an explicit null instead of leaving the field out.
    EXPECT_EQ(bodiesTo("PATCH", kProfilePatch), QList<QByteArray>({R"({"libraryAutoArchiveAfterHours":720})",
                                                                   R"({"libraryAutoArchiveAfterHours":null})"}));
    EXPECT_EQ(chosen(archive.tiles()), QList<bool>({true, false, false, false}));
    // The mock back end's own copy of the profile is read here, so the null is known to have been
    // stored and not merely shown.
    EXPECT_EQ(world().me().libraryAutoArchiveAfterHours, std::nullopt);
    // Three presses, two of them changes: one feedback for 720 and one for the return to manual.
    EXPECT_EQ(haptics.performed.size(), 2);
}

TEST_F(SettingsChoices, AnArchivingChoiceShowsAtOnceAndASecondDuringItsWriteIsIgnored)
{
    LibraryArchiveContent& archive = openPage<LibraryArchiveContent>(Routes::profileLibraryArchive);
    // Holding the delays keeps the PATCH unanswered, so the 300 ms that press() lets pass do not
    // finish it. That opens the window in which the page is busy and already shows the new choice.
    delays.hold = true;
    press(archive.tiles()[1]);
    EXPECT_TRUE(archive.busy());
    EXPECT_EQ(chosen(archive.tiles()), QList<bool>({false, true, false, false}));
    // This press lands while the 24 hour write is still open. Had it been accepted or queued, a
    // body with 168 would show up below once the answers are released.
    press(archive.tiles()[2]);
    delays.hold = false;
    delays.endAll();
    host.time().advance(300ms);
    // A single body with 24 proves the second press was dropped, and the same tile is still marked
    // after the answer as during the wait.
    EXPECT_EQ(bodiesTo("PATCH", kProfilePatch), QList<QByteArray>({R"({"libraryAutoArchiveAfterHours":24})"}));
    EXPECT_FALSE(archive.busy());
    EXPECT_EQ(chosen(archive.tiles()), QList<bool>({false, true, false, false}));
    EXPECT_EQ(world().me().libraryAutoArchiveAfterHours, 24);
}

TEST_F(SettingsChoices, AFailedArchivingWriteBringsThePreviousChoiceBackWithAToast)
{
    LibraryArchiveContent& archive = openPage<LibraryArchiveContent>(Routes::profileLibraryArchive);
    // The refusal has to be in place before the press, since press() already runs long enough for
    // the answer to come back.
    script("PATCH", kProfilePatch, 422);
    press(archive.tiles()[2]);
    // The account started on manual, so the mark returns to tile 0 from tile 2, and the page is
    // free for another try.
    EXPECT_EQ(chosen(archive.tiles()), QList<bool>({true, false, false, false}));
    EXPECT_FALSE(archive.busy());
    EXPECT_EQ(toasts(), QStringList{destructiveToast("Couldn't change archiving")});
    // openPage() clears the log once the page is up, so the single line counted here comes from
    // this press. It names the value that failed: 168, the hours of tile 2.
    const QStringList failed = log.lines(LogLevel::error).filter("[LibraryArchive]");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith("[LibraryArchive] Failed to set hold 168: ")) << failed[0].toStdString();
}

TEST_F(SettingsChoices, LeavingTheArchivingPageDuringItsWriteLetsTheProfileTakeTheHold)
{
    // A guarded pointer is needed because the page is destroyed halfway through the test; it turns
    // null then, where a reference would dangle.
    QPointer<LibraryArchiveContent> archive = &openPage<LibraryArchiveContent>(Routes::profileLibraryArchive);
    delays.hold = true;
    press(archive->tiles()[3]);
    // Resetting the space takes the page off the stack. Time for the transition and the flush of
    // deferred deletes must both come before the answer is released, otherwise the write would end
    // with its page still alive and the test would miss its case.
    space(ShellTab::profile).reset();
    host.time().advance(500ms);
    flushDeletes();
    ASSERT_TRUE(archive.isNull());
    delays.hold = false;
    delays.endAll();
    host.time().advance(300ms);
    // The page is gone, so the result is read from the profile controller, which the fixture keeps
    // alive. The 720 hours must arrive there although nobody is left to show them, and without a
    // toast.
    ASSERT_TRUE(profiles->state().profile);
    EXPECT_EQ(profiles->state().profile->libraryAutoArchiveAfterHours, 720);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(SettingsChoices, HoursOfNoPresetSelectNothingAndAPresetStillWritesItsOwn)
{
    LibraryArchiveContent& archive = openPage<LibraryArchiveContent>(Routes::profileLibraryArchive);
    // The 48 hours are put into the profile controller directly, without a request, so the only
    // PATCH that can be counted afterwards is the one of the press.
    profiles->setProfile(world().me().copyWith({.libraryAutoArchiveAfterHours = qint64(48)}));
    host.time().advance(100ms);
    // 48 matches none of null, 24, 168 and 720, so no tile is marked. The page does not round to
    // the nearest preset.
    EXPECT_EQ(chosen(archive.tiles()), QList<bool>({false, false, false, false}));
    press(archive.tiles()[1]);
    EXPECT_EQ(bodiesTo("PATCH", kProfilePatch), QList<QByteArray>({R"({"libraryAutoArchiveAfterHours":24})"}));
}

// The live shares reacted to before `before` and not archived.
QSet<QString> heldSince(const LibraryState& state, const Timestamp& before)
{
    QSet<QString> ids;
    for (const LibraryShare& share : state.entries) {
        // A share without a reaction time is never counted, and the comparison is strict: one
        // reacted to exactly at the given moment stays out.
        if (!share.archived && share.reactedAt && share.reactedAt->isBefore(before))
            ids.insert(share.id);
    }
    return ids;
}

TEST_F(SettingsChoices, AfterADayTheNextLibraryReadArchivesTheSharesReactedToBefore)
{
    // The lived scenario is used because the test needs shares with reactions more than a day old.
    LibraryArchiveContent& archive =
        openPage<LibraryArchiveContent>(Routes::profileLibraryArchive, MockScenario::lived);
    settle();
    // The qint64 makes the whole product 64 bit: a day is 86,400,000,000 microseconds, more than a
    // 32 bit int can hold. The moment is fixed before the write; the clock only moves on from
    // here, so what is older than a day now is still older when the library is read again.
    const Timestamp dayAgo = Clock::current().now().plusMicros(-qint64(24) * 3600 * 1000 * 1000);
    const QSet<QString> due = heldSince(feed<LibraryScope>().state(), dayAgo);
    // Without at least one share that is due, the checks after the refresh would pass without
    // testing anything.
    ASSERT_FALSE(due.isEmpty());

    press(archive.tiles()[1]);
    ASSERT_EQ(world().me().libraryAutoArchiveAfterHours, 24);
    // The preset changes the profile alone; the entries loaded earlier stay as they were until the
    // library is read again. The refresh is awaited so the state below is the new one.
    awaitTask(feed<LibraryScope>().controller().refresh());
    settle();
    EXPECT_TRUE(heldSince(feed<LibraryScope>().state(), dayAgo).isEmpty());
    // heldSince() would also be empty if the shares had dropped out of the list, so those still
    // listed are checked for the archived flag itself.
    for (const LibraryShare& share : feed<LibraryScope>().state().entries) {
        if (due.contains(share.id)) {
            EXPECT_TRUE(share.archived) << share.id.toStdString();
        }
    }
}

// The music app page.
class MusicAppPage : public SettingsChoices {
protected:
    PlatformPickerList& openList(MockScenario chosen = MockScenario::quiet)
    {
        return *openPage<PlatformPickerContent>(Routes::profilePlatformPicker, chosen).list();
    }

    // Finds a tile by its place, relying on the list showing Spotify first and Apple Music second:
    // APPLE_MUSIC gives index 1. An id outside these two, or a list with too few tiles, gives
    // null. The list must already show its tiles, since tiles() is null while it shows an error.
    static KitTile* tileOf(const PlatformPickerList& list, const QString& id)
    {
        const QList<KitTile*> tiles = list.tiles()->tiles();
        const QStringList order{kSpotify, kAppleMusic};
        const qsizetype at = order.indexOf(id);
        return at < 0 || at >= tiles.size() ? nullptr : tiles[at];
    }

    // The ids whose tiles carry the check mark, read from the tiles.
    static QList<int> checked(const PlatformPickerList& list)
    {
        // Holds positions in the list, not platform ids: {0} is Spotify's tile and {1} is Apple
        // Music's. Returning every marked position lets a test see a second check mark left
        // behind.
        QList<int> marks;
        const QList<KitTile*> tiles = list.tiles()->tiles();
        for (int i = 0; i < tiles.size(); ++i) {
            // The search goes through all descendants of the tile, so the platform's own icons may
            // be among them; only the check glyph counts.
            const QList<KitIcon*> icons = tiles[i]->findChildren<KitIcon*>();
            const bool mark = std::any_of(icons.cbegin(), icons.cend(),
                                          [](const KitIcon* icon) { return icon->glyph() == LucideGlyph::check; });
            if (mark)
                marks.append(i);
        }
        return marks;
    }
};

TEST_F(MusicAppPage, AListeningChoiceMovesTheCheckAtOnceAndWritesThePrimaryPlatform)
{
    PlatformPickerList& list = openList();
    ASSERT_NE(list.tiles(), nullptr);
    // The quiet scenario's account listens on Spotify, so its tile starts with the check and the
    // press that follows is a choice without effect.
    EXPECT_EQ(checked(list), QList<int>{0});
    press(tileOf(list, kSpotify));
    EXPECT_EQ(sentTo("PATCH", kProfilePatch), 0);
    EXPECT_TRUE(haptics.performed.isEmpty());

    // With the answer held back, the check can only have moved ahead of it. The third tile is then
    // pressed during the open write and must be ignored, which the single body below confirms.
    delays.hold = true;
    press(tileOf(list, kAppleMusic));
    EXPECT_EQ(checked(list), QList<int>{1});
    press(list.tiles()->tiles()[2]);
    delays.hold = false;
    delays.endAll();
    host.time().advance(300ms);
    EXPECT_EQ(bodiesTo("PATCH", kProfilePatch), QList<QByteArray>({R"({"primaryPlatformId":"APPLE_MUSIC"})"}));
    EXPECT_EQ(checked(list), QList<int>{1});
    // Asked from the list's own place in the widget tree, the profile scope must give the new
    // platform too, not just the tiles.
    EXPECT_EQ(ProfileScope::platformOf(&list), kAppleMusic);
}

TEST_F(MusicAppPage, AFailedListeningWriteBringsTheCheckBackWithAToast)
{
    PlatformPickerList& list = openList();
    // The refusal arrives within the time press() lets pass, so by the next line the check has
    // already gone to Apple Music and come back to Spotify.
    script("PATCH", kProfilePatch, 422);
    press(tileOf(list, kAppleMusic));
    EXPECT_EQ(checked(list), QList<int>{0});
    EXPECT_FALSE(list.busy());
    EXPECT_EQ(toasts(), QStringList{destructiveToast("Couldn't change the service")});
    EXPECT_EQ(log.lines(LogLevel::error).filter("[PlatformPicker] Failed to set platform APPLE_MUSIC: ").size(), 1);
}

TEST_F(MusicAppPage, OnTheCoversAxisTheAccountsPlatformStandsForNoOverride)
{
    PlatformPickerList& list = openList();
    press(list.axisSelector()->slotButton(PlatformAxis::covers));
    ASSERT_EQ(list.axis(), PlatformAxis::covers);
    // No override is set yet, so the covers axis marks the account's own platform.
    EXPECT_EQ(checked(list), QList<int>{0});

    press(tileOf(list, kAppleMusic));
    EXPECT_EQ(lens->state().platformId, kAppleMusic);
    EXPECT_EQ(checked(list), QList<int>{1});
    press(tileOf(list, kSpotify));
    // Choosing Spotify, the account's platform, clears the override instead of storing SPOTIFY.
    // The check stands on tile 0 either way, so only the lens state tells the two apart.
    EXPECT_EQ(lens->state().platformId, std::nullopt);
    EXPECT_EQ(checked(list), QList<int>{0});
    // Neither write touched the profile.
    EXPECT_EQ(sentTo("PATCH", kProfilePatch), 0);
    EXPECT_EQ(ProfileScope::platformOf(&list), kSpotify);

    // Back on the listening axis the primary platform carries the check again.
    press(tileOf(list, kAppleMusic));
    // Apple Music was set as the override just before, so the two axes now disagree. A check on
    // Spotify can therefore only come from the profile.
    press(list.axisSelector()->slotButton(PlatformAxis::listening));
    EXPECT_EQ(checked(list), QList<int>{0});
}

// At each width the hint's box stands at the height its lines take, one line or more, and eases to the
// other axis's hint over the cross-fade instead of jumping.
TEST_F(MusicAppPage, TheHintsBoxFollowsItsLinesAndEasesToTheOtherAxissHint)
{
    PlatformPickerList& list = openList();
    AnimatedSize* box = list.hintBox();
    ASSERT_NE(box, nullptr);
    // Works out the height afresh on each call, from the hint the box holds and the width it has
    // at that moment, so it stays right after the page is resized or the axis changes.
    const auto wanted = [box] { return box->content()->heightForWidth(box->width()); };
    // Wide the listening hint takes one line and the covers hint two; narrower, two and three.
    for (const int width : {kPageWidth, 900}) {
        SCOPED_TRACE(width);
        widen(width);
        // The height at rest on the listening axis. The inner loop goes to covers and back, so
        // each width must end at this same height.
        const int rest = box->height();
        ASSERT_EQ(rest, wanted());
        for (const PlatformAxis axis : {PlatformAxis::covers, PlatformAxis::listening}) {
            SCOPED_TRACE(int(axis));
            const int from = box->height();
            // A bare click is used because press() would let 300 ms pass and skip the middle of
            // the change. The box is measured after 64 ms, on its way, and after another 300 ms,
            // at its end.
            input.click(list.axisSelector()->slotButton(axis));
            host.time().advance(64ms);
            const int between = box->height();
            host.time().advance(300ms);
            const int to = box->height();
            EXPECT_EQ(to, wanted());
            // The list grows with it rather than squeezing its tiles.
            EXPECT_EQ(list.tiles()->height(), list.tiles()->heightForWidth(list.tiles()->width()));
            // The bounds use min and max because the box grows on the way to covers and shrinks on
            // the way back. Both are strict: a box that jumped at once, or had not started, would
            // equal one of the ends. This also needs the two hints to differ in height.
            EXPECT_GT(between, std::min(from, to));
            EXPECT_LT(between, std::max(from, to));
        }
        EXPECT_EQ(box->height(), rest);
    }
}

struct CatalogFailure {
    const char* name;
    // Status and body are what the scripted catalog read answers with: an outright failure, or a
    // success that holds no platforms.
    int status;
    QByteArray body;
    // An empty catalog stays in the cache, which the next load answers from first.
    bool recovers;
};

// Adds the parameter through WithParamInterface because the fixture is already a test class;
// TestWithParam would bring in a second ::testing::Test base.
class MusicAppCatalog : public MusicAppPage, public ::testing::WithParamInterface<CatalogFailure> {};

TEST_P(MusicAppCatalog, AFailedOrEmptyCatalogShowsTheErrorStateAndRetryLoadsAgain)
{
    // Scripted before the page opens, since opening it is what loads the catalog. The answer stays
    // until it is removed, so a repeated read before the retry meets it as well.
    script("GET", kCatalogRead, GetParam().status, GetParam().body, Times::untilRemoved);
    PlatformPickerList& list = openList();
    host.time().advance(2s);
    ASSERT_EQ(list.phases()->phase(), StatePhase::failure);
    EXPECT_EQ(list.tiles(), nullptr);
    auto* error = list.findChild<ErrorState*>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->accessibleText(), QStringLiteral("Couldn't load services"));

    unscript("GET", kCatalogRead);
    // Counted after the script is gone and before the press, so however many reads came earlier,
    // the retry must add exactly one.
    const int before = sentTo("GET", kCatalogRead);
    press(error->findChild<KitButton*>());
    host.time().advance(500ms);
    EXPECT_EQ(sentTo("GET", kCatalogRead), before + 1);
    // The empty case ends here: the read was sent again, but the content is not checked, as the
    // cached empty catalog answers first.
    if (!GetParam().recovers)
        return;
    EXPECT_EQ(list.phases()->phase(), StatePhase::content);
    ASSERT_NE(list.tiles(), nullptr);
    EXPECT_EQ(list.tiles()->tiles().size(), 6);
}

// The last argument turns each case's name into the suffix of its test, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Failures, MusicAppCatalog,
                         ::testing::Values(CatalogFailure{"failed", 404, {}, true},
                                           CatalogFailure{"empty", 200, R"({"items":[]})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qb
