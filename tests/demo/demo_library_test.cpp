// The library tab as a user lives in it: the feed and the arrivals a visit brings, a reaction with its
// message, a search with operator chips, the archive in its groups, and the track sheet archiving a
// share; then the other worlds' libraries: empty, moderated, and with shares still resolving.
#include "core/data/models/enum_names.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/http_cache_entries_companion.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/music_card/media_platforms_card.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/scroll/anchored_feed.h"
#include "core/widgets/scroll/dissolve_ground.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/section_label.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/search_chip.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "core/widgets/states/waveform_loader.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/library/library_texts.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_empty_state.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/library_search_header.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/media_actions_sheet.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "features/shell/shell_texts.h"
#include "platform/ini_preferences.h"
#include "support/await_task.h"
#include "support/ui/accessible_nodes.h"
#include "toolkit/scroll/scroll_controller.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

struct LibraryDemoCase {
    DemoSettings settings;
    Language language;
    // The screen name of the feed's shots; the whole walk only for "library".
    QString screen = QStringLiteral("library");
};

void PrintTo(const LibraryDemoCase& c, std::ostream* out)
{
    *out << (toName(c.settings.scenario) + QLatin1Char(' ') + toName(c.settings.language) + QLatin1Char(' ') +
             toName(c.settings.theme) + QLatin1Char(' ') + toName(c.settings.density))
                .toStdString();
}

std::string caseName(const ::testing::TestParamInfo<LibraryDemoCase>& info)
{
    return (toName(info.param.settings.scenario) + QLatin1Char('_') + toName(info.param.settings.language) +
            QLatin1Char('_') + toName(info.param.settings.theme) + QLatin1Char('_') +
            toName(info.param.settings.density))
        .toStdString();
}

class DemoLibraryBase : public ::testing::TestWithParam<LibraryDemoCase> {
protected:
    QWidget* button(const QString& name) const { return findControl(&app->window(), QAccessible::Button, name); }
    QWidget* tab(ShellTab which) const { return button(ShellTexts::tab(which, language)); }
    LoadedLibrary* feed() const { return findShown<LoadedLibrary>(&app->window()); }
    LibraryItemCard* firstCard() const { return findShown<LibraryItemCard>(&app->window()); }
    NewArrivalsPill* pill() const
    {
        return findShown<NewArrivalsPill>(&app->window(),
                                          [](const NewArrivalsPill& pill) { return pill.presence() == 1; });
    }
    // The library shows its feed (or its empty state) and nothing waits for the back end.
    void waitForFeed()
    {
        ASSERT_TRUE(app->idle([&] { return feed() && (firstCard() || feed()->emptyState()); }));
    }
    // To the mail tab and back: the visit brings the world's arrivals, counted by the pill.
    void visitAgain()
    {
        click(tab(ShellTab::mail));
        ASSERT_TRUE(app->idle([&] { return !feed(); }));
        click(tab(ShellTab::library));
        ASSERT_TRUE(app->idle([&] { return feed() && pill(); }));
    }

    // Every card built reads its date in the language in force: no Latin letter in Russian, no Cyrillic
    // one in English; with `dated`, some card shows a full date (older than a day).
    void expectDatesInLanguage(bool dated) const
    {
        const QRegularExpression foreign(language == Language::ru ? QStringLiteral("[A-Za-z]")
                                                                  : QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        int withYear = 0;
        for (const MusicFeedItem* item : app->window().findChildren<MusicFeedItem*>()) {
            EXPECT_FALSE(item->when()->text().contains(foreign)) << item->when()->text().toStdString();
            withYear += item->when()->text().contains(QRegularExpression(QStringLiteral("\\d{4}"))) ? 1 : 0;
        }
        EXPECT_TRUE(!dated || withYear > 0) << "no card with a full date";
    }

    Language language = GetParam().language;
    std::unique_ptr<DemoApp> app = std::make_unique<DemoApp>(GetParam().settings);
};

class DemoLibrary : public DemoLibraryBase {};

TEST_P(DemoLibrary, TheFeedItsArrivalsReactionsSearchArchiveAndTrackSheet)
{
    const QString& screen = GetParam().screen;
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return tab(ShellTab::library); }));
    waitForFeed();
    app->shot(screen);
    // The first notch of the wheel after start-up scrolls the feed, with no click before it.
    ScrollController& feedScroll = findShown<LibraryScreenUi>(&app->window())->scaffold()->controller();
    const double atStart = feedScroll.offset();
    wheel(feed()->feed(), -1);
    ASSERT_TRUE(app->idle([] { return true; }));
    EXPECT_GT(feedScroll.offset(), atStart) << "the first wheel did not move the feed";
    feedScroll.jumpTo(atStart);
    ASSERT_TRUE(app->idle([] { return true; }));
    if (screen != QStringLiteral("library"))
        return;
    expectDatesInLanguage(false);
    expectReadable(&app->window(), "library");
    // The arrivals pill, hidden while there are none, is nothing assistive technology reads.
    const QString none = language == Language::ru ? QStringLiteral("0 новых треков") : QStringLiteral("0 new tracks");
    for (const AccessibleNode& node : shownAccessibleNodes(&app->window()))
        EXPECT_NE(node.name, none);

    visitAgain();
    app->shot(QStringLiteral("library-arrivals"));
    // Reached from the keyboard, the pill draws its ring over its fill.
    ASSERT_TRUE(app->tabTo(pill()->area())) << "Tab never reached the arrivals pill";
    EXPECT_TRUE(KeyboardFocus::shownOn(pill()->area())) << "no ring on the pill";
    for (const QWidget* part : pill()->area()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(pill()->area()->rect().contains(part->geometry())) << "the pill's body, with its ring, is cut";
    app->shot(QStringLiteral("library-arrivals-focus"));
    // On from the pill, a card's track block shows the ring over its art.
    const auto block = [] { return qobject_cast<MediaOpenGesture*>(QApplication::focusWidget()); };
    const auto tabToABlock = [&] {
        for (int press = 0; press < 20 && !block(); ++press) {
            QTest::keyClick(app->window().windowHandle(), Qt::Key_Tab);
            ASSERT_TRUE(app->settle([] { return true; }));
        }
        ASSERT_TRUE(block()) << "Tab never reached a track block";
    };
    tabToABlock();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(KeyboardFocus::shownOn(block())) << "no ring on the track block";
    app->shot(QStringLiteral("library-track-block-focus"));

    const auto header = [&] { return findShown<LibrarySearchHeader>(&app->window()); };
    // A reaction, then a few words sent with it, on the first card whose reactions show whole below the header.
    const auto below = [&](const QWidget* widget) {
        const int top = widget->mapTo(&app->window(), QPoint()).y();
        return !widget->visibleRegion().isEmpty() &&
               top > header()->mapTo(&app->window(), QPoint()).y() + header()->height() &&
               top + widget->height() <= app->window().height();
    };
    const LibraryItemCard* chosen = findShown<LibraryItemCard>(&app->window(), [&](const LibraryItemCard& shown) {
        const SegmentCell* good = shown.panel()->segments()->cell(1);
        return below(good) && shown.share().reaction != good->reaction();
    });
    ASSERT_TRUE(chosen);
    // Found by its share each time: a reaction on a new arrival takes the arrivals into the feed, where
    // another row shows it.
    const QString reacted = chosen->share().id;
    const auto reactedCard = [&] {
        return findShown<LibraryItemCard>(&app->window(),
                                          [&](const LibraryItemCard& shown) { return shown.share().id == reacted; });
    };
    click(reactedCard()->panel()->segments()->cell(1));
    ASSERT_TRUE(app->idle([&] { return reactedCard() && reactedCard()->panel()->messageSection(); }));
    TextAreaEditor* field = reactedCard()->panel()->messageSection()->field()->editor();
    click(field);
    // Typed key by key, which knows only ASCII.
    typeText(field, QStringLiteral("Thank you!"));
    ASSERT_TRUE(app->settle([&] { return reactedCard()->panel()->messageSection()->sendButton()->isVisible(); }));
    click(reactedCard()->panel()->messageSection()->sendButton());
    ASSERT_TRUE(app->idle([&] { return reactedCard()->panel()->messageSection()->isSent(); }));
    app->shot(QStringLiteral("library-reacted"));
    // The last segment's pill stays inside the panel's rounded end.
    click(reactedCard()->panel()->segments()->cell(2));
    ASSERT_TRUE(app->idle(
        [&] { return reactedCard()->share().reaction == reactedCard()->panel()->segments()->cell(2)->reaction(); }));
    app->shot(QStringLiteral("library-loved"));

    // From a card's track block, End takes the focus to the last card; Shift+Tab back up the cards shows each stop
    // clear of the header, also where the feed must scroll to show it, and Home takes the focus to the first card.
    const auto headerBottom = [&] { return header()->mapTo(&app->window(), QPoint(0, header()->height())).y(); };
    const auto focusTop = [&] { return QApplication::focusWidget()->mapTo(&app->window(), QPoint()).y(); };
    const auto feedAt = [&] { return findShown<AnchoredFeed>(&app->window())->pixels(); };
    const auto key = [&](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(app->window().windowHandle(), pressed, modifiers);
        return app->settle([] { return true; });
    };
    const auto inCard = [&] {
        return findShown<LibraryItemCard>(&app->window(), [](const LibraryItemCard& shown) {
            return shown.isAncestorOf(QApplication::focusWidget());
        });
    };
    const auto metrics = [&] { return findShown<AnchoredFeed>(&app->window())->metrics(); };
    tabToABlock();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(key(Qt::Key_End));
    ASSERT_TRUE(inCard()) << "End left the focus off the cards";
    // The last card shows whole above what floats at the foot (the scroll-to-top button), so the feed
    // stands within a card of its end.
    EXPECT_GE(feedAt(), metrics().maxScrollExtent - inCard()->height()) << "End left the feed short of its end";
    app->shot(QStringLiteral("library-end-focus"));
    const double atEnd = feedAt();
    for (int press = 0; press < 20 && feedAt() == atEnd; ++press) {
        ASSERT_TRUE(key(Qt::Key_Backtab, Qt::ShiftModifier));
        EXPECT_GE(focusTop(), headerBottom()) << "a stop under the header";
    }
    ASSERT_NE(feedAt(), atEnd) << "Shift+Tab never took the feed up";
    EXPECT_GE(focusTop(), headerBottom()) << "a stop under the header";
    app->shot(QStringLiteral("library-shift-tab-below-header"));
    // Home in a message field goes to the start of its line: from the stop before it, to the first card.
    for (int press = 0; press < 5 && qobject_cast<TextAreaEditor*>(QApplication::focusWidget()); ++press)
        ASSERT_TRUE(key(Qt::Key_Backtab, Qt::ShiftModifier));
    ASSERT_TRUE(key(Qt::Key_Home));
    ASSERT_TRUE(inCard()) << "Home left the focus off the cards";
    EXPECT_LE(feedAt(), metrics().minScrollExtent + inCard()->height()) << "Home left the feed short of its top";

    // The selected Date chip reached by key: its ring runs inside its outline, apart from it.
    ASSERT_TRUE(app->tabTo(header()->dateChip()->tapArea())) << "Tab never reached the Date chip";
    app->shot(QStringLiteral("library-date-chip-focus"));

    // A search with an operator chip.
    const auto bar = [&] { return findShown<AdvancedSearchBar>(&app->window()); };
    click(button(LibraryTexts::artistChip(language)));
    ASSERT_TRUE(app->settle([&] { return bar()->chips().size() == 1; }));
    auto* artist = qobject_cast<EditableSearchChip*>(bar()->chips().first().view.data());
    ASSERT_TRUE(artist);
    click(artist->field()->editor());
    typeText(artist->field()->editor(), QStringLiteral("a"));
    click(button(LibraryTexts::statusChip(language)));
    // While a filter is on, the bar's waveform moves without end: the screen never stands still.
    ASSERT_TRUE(waitUntil([&] { return bar()->chips().size() == 2 && findShown<WaveformLoader>(bar()); }));
    app->shot(QStringLiteral("library-search"));
    while (!bar()->chips().isEmpty()) {
        const qsizetype chips = bar()->chips().size();
        click(qobject_cast<SearchChip*>(bar()->chips().last().view.data())->removeButton());
        ASSERT_TRUE(waitUntil([&] { return bar()->chips().size() == chips - 1; }));
    }
    ASSERT_TRUE(app->idle([&] { return firstCard() && !findShown<WaveformLoader>(bar()); }));

    // The archive in its date groups, and back.
    click(button(LibraryTexts::archiveChip(language)));
    ASSERT_TRUE(app->idle([&] { return findShown<FeedSectionHeader>(&app->window()); }));
    expectDatesInLanguage(true);
    app->shot(QStringLiteral("library-archive"));
    click(button(LibraryTexts::dateChip(language)));
    ASSERT_TRUE(app->idle([&] { return firstCard() && !findShown<FeedSectionHeader>(&app->window()); }));

    // The track sheet, and the share archived from it.
    const LibraryItemCard* card = findShown<LibraryItemCard>(
        &app->window(), [&](const LibraryItemCard& shown) { return below(shown.moreButton()); });
    ASSERT_TRUE(card);
    const QString archived = card->share().id;
    // Opened by a key, the sheet rings its first tile at once.
    ASSERT_TRUE(app->tabTo(card->moreButton()->button())) << "Tab never reached More";
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Return);
    const auto sheet = [&] { return findShown<MediaActionsSheet>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return sheet(); }));
    EXPECT_TRUE(sheet()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(KeyboardFocus::shownOn(QApplication::focusWidget())) << "no ring on the sheet's first stop";
    app->shot(QStringLiteral("library-track-sheet"));
    // "Open in..." asks where, over the track sheet; its rows show the ring in their rounded shape. Escape
    // leaves the track sheet as it was.
    click(findControl(sheet(), QAccessible::Button, LibraryTexts::openIn(language)));
    const auto platforms = [&] { return findShown<MediaPlatformsCard>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return platforms(); }));
    app->shot(QStringLiteral("library-open-in"));
    // Past the back button, the first platform row.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(app->window().windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(app->settle([] { return true; }));
    }
    EXPECT_TRUE(KeyboardFocus::shownOn(QApplication::focusWidget())) << "no ring on a platform row";
    app->shot(QStringLiteral("library-open-in-focus"));
    QTest::keyClick(platforms(), Qt::Key_Escape);
    ASSERT_TRUE(app->settle([&] { return !platforms() && sheet(); }));
    click(findControl(sheet(), QAccessible::Button, LibraryTexts::archive(language)));
    ASSERT_TRUE(app->idle([&] {
        return !sheet() && !findShown<LibraryItemCard>(&app->window(), [&](const LibraryItemCard& shown) {
            return shown.share().id == archived;
        });
    }));
    app->shot(QStringLiteral("library-archived"));

    // Narrow, the feed fills the window and the arrivals come as before; scrolled part way up to them, the
    // new cards run on into the older ones and the pill lies over no card.
    ASSERT_TRUE(app->resize(QSize(500, 700)));
    waitForFeed();
    visitAgain();
    app->shot(QStringLiteral("library-arrivals"));
    ScrollController& scroll = findShown<LibraryScreenUi>(&app->window())->scaffold()->controller();
    scroll.jumpTo(scroll.offset() - 200);
    ASSERT_TRUE(app->idle([&] { return pill(); }));
    app->shot(QStringLiteral("library-arrivals-scrolled"));
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoLibrary,
                         ::testing::Values(LibraryDemoCase{.settings = {.language = AppLocale::en,
                                                                        .theme = ThemeMode::light,
                                                                        .density = AppDensity::comfortable},
                                                           .language = Language::en},
                                           LibraryDemoCase{.settings = {.language = AppLocale::ru,
                                                                        .theme = ThemeMode::dark,
                                                                        .density = AppDensity::comfortable},
                                                           .language = Language::ru},
                                           LibraryDemoCase{.settings = {.language = AppLocale::en,
                                                                        .theme = ThemeMode::dark,
                                                                        .density = AppDensity::compact},
                                                           .language = Language::en,
                                                           .screen = QStringLiteral("library-compact")}),
                         caseName);

// Other worlds: nothing received yet, notes removed by moderation, and shares whose media still resolves
// or failed to. Each starts over a store whose first library page no answer could have been (status 999,
// a length of a gigabyte), as damage leaves it: the library shows the back end's page all the same.
class DemoLibraryWorlds : public DemoLibraryBase {
protected:
    static void damageTheStoredLibrary()
    {
        IniPreferences preferences;
        // The store's wire schema is current, so start-up keeps what it holds.
        awaitTask(preferences.setInt(QStringLiteral("cache.schema_version"), 5));
        CacheDatabase database(CacheDatabase::defaultPath());
        const HttpCacheEntriesCompanion damaged{.key = QStringLiteral("GET:") + mockOrigin() +
                                                       QStringLiteral("/api/library/v2/shares?archived=false"),
                                                .statusCode = 999,
                                                .body = QByteArray(R"({"items":[],"nextCursor":null})"),
                                                .headers = QStringLiteral("{}"),
                                                .contentLength = qint64(999'999'999)};
        awaitTask(database.upsert(CacheDatabase::httpCacheEntries(), damaged.values()));
    }
};

TEST_P(DemoLibraryWorlds, TheLibraryOfThisWorld)
{
    damageTheStoredLibrary();
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return tab(ShellTab::library); }));
    waitForFeed();
    app->shot(QStringLiteral("library"));
    if (feed()->emptyState())
        return;
    // Page by page down the feed, as the keyboard scrolls it, until a removed note shows in the moderated
    // world; one page further in the others.
    const bool moderated = GetParam().settings.scenario == MockScenario::moderated;
    const auto removed = [&] {
        return findShown<RemovedNote>(&app->window(), [&](const RemovedNote& note) {
            return note.mapTo(&app->window(), QPoint()).y() > 160 &&
                   note.mapTo(&app->window(), QPoint()).y() < app->window().height() - 80;
        });
    };
    for (int page = 0; page < 8 && (moderated ? !removed() : page < 1); ++page) {
        QTest::keyClick(feed()->feed(), Qt::Key_PageDown);
        ASSERT_TRUE(app->idle([] { return true; }));
    }
    if (moderated) {
        ASSERT_TRUE(removed());
    }
    app->shot(QStringLiteral("library-further"));
}

LibraryDemoCase worldCase(MockScenario scenario, bool russian)
{
    return {.settings = {.scenario = scenario,
                         .language = russian ? AppLocale::ru : AppLocale::en,
                         .theme = russian ? ThemeMode::dark : ThemeMode::light,
                         .density = AppDensity::comfortable},
            .language = russian ? Language::ru : Language::en};
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, DemoLibraryWorlds,
    ::testing::Values(worldCase(MockScenario::newcomer, false), worldCase(MockScenario::newcomer, true),
                      worldCase(MockScenario::moderated, false), worldCase(MockScenario::moderated, true),
                      worldCase(MockScenario::resolving, false), worldCase(MockScenario::resolving, true)),
    caseName);

// With the new-arrivals pill shown, a card's "…" reached by Shift+Tab stands wholly below the ground the pill
// floats on, and so does the next card's once the first is archived by key; the pill stays, as the top where
// the arrivals wait is not reached.
class DemoLibraryPill : public DemoLibraryBase {};

TEST_P(DemoLibraryPill, ACardsMoreReachedByKeyShowsBelowThePill)
{
    ASSERT_TRUE(app->start(QSize(1280, 800)));
    ASSERT_TRUE(app->idle([&] { return tab(ShellTab::library); }));
    waitForFeed();
    visitAgain();
    const auto screen = [&] { return findShown<LibraryScreenUi>(&app->window()); };
    const auto cardOf = [&](const QString& id) {
        return findShown<LibraryItemCard>(&app->window(),
                                          [&](const LibraryItemCard& card) { return card.share().id == id; });
    };
    const auto groundBottom = [&] {
        const DissolveGround* ground = feed()->shelf();
        return ground ? ground->mapTo(&app->window(), QPoint(0, ground->height())).y() : -1;
    };
    const auto focusTop = [&] { return QApplication::focusWidget()->mapTo(&app->window(), QPoint()).y(); };
    // The card at the reading position, its "…" under the pill's ground as the visit leaves it: reached
    // from below, the way Shift+Tab reads the feed, so the arrivals above stay unseen.
    const QString first = LibraryScope::stateOf(screen()).libraryEntries().first().id;
    const auto onFirstMore = [&] {
        const LibraryItemCard* card = cardOf(first);
        return card && QApplication::focusWidget() == card->moreButton()->button();
    };
    ASSERT_TRUE(app->activate());
    // Rows are made again as the feed scrolls: the card is looked up at every press.
    for (int press = 0; press < 150 && !onFirstMore(); ++press) {
        QTest::keyClick(app->window().windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(app->settle([] { return true; }));
    }
    ASSERT_TRUE(onFirstMore()) << "Shift+Tab never reached the first More";
    ASSERT_TRUE(pill()) << "the pill went";
    EXPECT_TRUE(KeyboardFocus::shownOn(QApplication::focusWidget())) << "no ring on More";
    EXPECT_GE(focusTop(), groundBottom()) << "More under the pill's ground";
    app->shot(QStringLiteral("library-arrivals-more-focus"));

    QTest::keyClick(app->window().windowHandle(), Qt::Key_Return);
    const auto sheet = [&] { return findShown<MediaActionsSheet>(&app->window()); };
    ASSERT_TRUE(app->settle([&] { return sheet(); }));
    ASSERT_TRUE(app->tabTo(findControl(sheet(), QAccessible::Button, LibraryTexts::archive(language))));
    QTest::keyClick(app->window().windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(app->idle([&] { return !sheet() && !cardOf(first); }));
    const auto* more = qobject_cast<FeedActionButton*>(QApplication::focusWidget()->parentWidget());
    ASSERT_TRUE(more) << "the focus left the cards' More";
    ASSERT_TRUE(pill()) << "the pill went";
    EXPECT_TRUE(KeyboardFocus::shownOn(QApplication::focusWidget())) << "no ring on the next More";
    EXPECT_GE(focusTop(), groundBottom()) << "the next More under the pill's ground";
    app->shot(QStringLiteral("library-arrivals-archived-focus"));
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoLibraryPill,
                         ::testing::Values(worldCase(MockScenario::lived, false), worldCase(MockScenario::lived, true)),
                         caseName);

} // namespace
} // namespace qb::demo
