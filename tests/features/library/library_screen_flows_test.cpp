// The library screen's flows in the signed-in shell: loading with shares known, the date order, the
// archive's groups, the track sheet's actions and the message line of a card.
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptics.h"
#include "core/utils/process_service.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/reaction/panel/size_reveal.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/search/sort_chip.h"
#include "core/widgets/states/state_phase_view.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_field_controller.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/library_search_header.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/media_actions_sheet.h"
#include "library_fixture_shares.h"
#include "library_shell.h"
#include "support/flush_deletes.h"
#include "support/recording_haptics.h"
#include "support/scoped_time_zone.h"
#include "support/wait_until.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <cmath>
#include <limits>

namespace qb {
namespace {

using namespace std::chrono_literals;

class LibraryFlows : public LibraryShell {
protected:
    // The library opened over `count` shares "bulk-0", "bulk-1"…, a minute apart, with `reaction`.
    void openWithBulk(int count, std::optional<Reaction> reaction)
    {
        QList<LibraryShare> shares;
        for (int i = 0; i < count; ++i) {
            LibraryShare share = shareOf({"", "Track", "Artist", "Nora", std::nullopt, false, reaction, i});
            share.id = QStringLiteral("bulk-%1").arg(i);
            shares.append(share);
        }
        answerShares(shares, Times::untilRemoved);
        open(1000);
        settle();
    }
};

// A card's age follows the clock while the feed shows: five minutes on, a share received two minutes ago
// reads seven minutes, without the feed being shown again.
TEST_F(LibraryFlows, ACardsAgeFollowsTheClockWhileTheFeedShows)
{
    answerShares(sharesOf({{"recent", "Now", "Artist", "Nora", std::nullopt, false, std::nullopt, 2}}),
                 Times::untilRemoved);
    open(1000);
    settle();
    LibraryItemCard* card = cardOf(QStringLiteral("recent"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->item()->when()->text(), ", 2 min ago");
    host.time().advance(5min);
    EXPECT_EQ(card->item()->when()->text(), ", 7 min ago");
}

// The load is loading only until the store answers, which can come within one turn of the event loop: the
// screen is looked at whenever the state says loading, not polled.
TEST_F(LibraryFlows, AReloadWithSharesKnownShowsTheFeedWhileItRuns)
{
    open(1000);
    settle();
    const int shown = feed()->live()->count();
    QList<std::pair<StatePhase, int>> whileLoading;
    QObject::connect(&LibraryScope::scopeControllerOf(shell), &LibraryScope::stateChanged, &host, [&] {
        if (state().stateType == StateType::loading)
            whileLoading.append({screen().body()->phase(), feed() ? feed()->live()->count() : -1});
    });
    delays.hold = true;
    spawnDetached(LibraryScope::scopeControllerOf(shell).loadLibrary(), QStringLiteral("test load"));
    ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !delays.pending().isEmpty(); }));
    ASSERT_FALSE(whileLoading.isEmpty());
    for (const auto& [phase, count] : whileLoading) {
        EXPECT_EQ(phase, StatePhase::content);
        EXPECT_EQ(count, shown);
    }
    delays.hold = false;
    delays.endAll();
    settle();
    EXPECT_EQ(screen().body()->phase(), StatePhase::content);
}

TEST_F(LibraryFlows, DateFlipsTheOrderOfTheList)
{
    open(1000);
    settle();
    QStringList newest;
    for (const LibraryShare& share : state().libraryEntries())
        newest.append(share.id);
    const QStringList before = liveOutline();
    ASSERT_GE(before.size(), 2);
    EXPECT_EQ(before, newest.mid(0, before.size()));

    input.click(screen().header()->dateChip());
    settle();
    EXPECT_EQ(state().filters.sortDirection, LibrarySortDirection::asc);
    const QStringList after = liveOutline();
    ASSERT_GE(after.size(), 2);
    QStringList oldest = newest;
    std::reverse(oldest.begin(), oldest.end());
    EXPECT_EQ(after, oldest.mid(0, after.size()));
}

// Groups start at local midnights: the day after the spring change, "Yesterday" was 23 hours long, and
// "This week" begins at the midnight six dates back; an archive left open regroups as the day turns.
TEST_F(LibraryFlows, TheArchiveLoadsOnceAndGroupsByCalendarDay)
{
    testing::ScopedTimeZone zone("Europe/Berlin");
    const auto at = [](int day, int hour, int minute) {
        return Timestamp::fromMicros(
                   QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime).toMSecsSinceEpoch() * 1000)
            .toLocal();
    };
    host.time().setNow(at(30, 10, 0).toUtc());
    const struct {
        const char* id;
        Timestamp receivedAt;
    } archived[] = {
        {"a-today", at(30, 0, 30)},     {"a-yesterday", at(29, 0, 10)}, {"a-before-change", at(28, 23, 30)},
        {"a-week-start", at(24, 0, 0)}, {"a-long-ago", at(23, 23, 59)},
    };
    QList<LibraryShare> shares;
    for (const auto& row : archived) {
        LibraryShare share = shareOf({row.id, "Archived", "Artist", "Nora"});
        share.receivedAt = row.receivedAt;
        share.archived = true;
        shares.append(share);
    }
    open(1000);
    settle();
    const QString path = QStringLiteral("/api/library/v2/shares");
    const int reads = sentTo(QStringLiteral("GET"), path);
    answerShares(shares);
    input.click(screen().header()->archiveChip());
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("GET"), path), reads + 1);
    // Captions show in capitals.
    EXPECT_EQ(archiveOutline(), QStringList({"TODAY", "a-today", "YESTERDAY", "a-yesterday", "THIS WEEK",
                                             "a-before-change", "a-week-start", "LONG AGO", "a-long-ago"}));

    // Back and forth reads the archive no more.
    input.click(screen().header()->dateChip());
    settle();
    input.click(screen().header()->archiveChip());
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("GET"), path), reads + 1);

    // Left open over midnight, the groups move on with the day.
    host.time().setNow(at(30, 23, 59).toUtc());
    host.time().advance(120s);
    EXPECT_EQ(archiveOutline(), QStringList({"YESTERDAY", "a-today", "THIS WEEK", "a-yesterday", "a-before-change",
                                             "LONG AGO", "a-week-start", "a-long-ago"}));
}

// A card tells its age as of when it is shown: the library shown again after the clock moved brings
// every card up to date, as freshly built cards of the same shares would read.
TEST_F(LibraryFlows, CardAgesAreWorkedOutAgainWhenTheLibraryIsShownAgain)
{
    answerShares(sharesOf({{"fresh", "Now", "Artist", "Nora", std::nullopt, false, std::nullopt, 0},
                           {"older", "Then", "Artist", "Nora", std::nullopt, false, std::nullopt, 15}}),
                 Times::untilRemoved);
    open(1000);
    settle();
    const auto ages = [&] {
        QStringList shown;
        for (const char* id : {"fresh", "older"}) {
            LibraryItemCard* card = cardOf(QString::fromLatin1(id));
            EXPECT_TRUE(card) << id;
            if (card)
                shown.append(card->item()->when()->text());
        }
        return shown;
    };
    EXPECT_EQ(ages(), QStringList({", just now", ", 15 min ago"}));
    host.time().setNow(host.time().now().plusMicros(22 * 60'000'000LL));
    revisit();
    EXPECT_EQ(ages(), QStringList({", 22 min ago", ", 37 min ago"}));
}

TEST_F(LibraryFlows, AShareArchivedFromItsSheetFoldsAwayThenShowsUnderItsGroup)
{
    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride{haptics};
    open(1000);
    settle();
    const QString id = state().libraryEntries().first().id;
    choose(openTrackSheet(id), QStringLiteral("Archive"));
    // The share starts to leave as the sheet closes.
    LibraryFeedRow* row = nullptr;
    for (int frame = 0; frame < 40 && !(row && row->departing()); ++frame) {
        host.time().advance(16ms);
        row = rowOf(id);
    }
    ASSERT_TRUE(row && row->departing());
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
    host.time().advance(150ms);
    ASSERT_EQ(rowOf(id), row) << "it stays while it folds";
    EXPECT_GT(row->factor(), 0);
    EXPECT_LT(row->factor(), 1);
    EXPECT_TRUE(std::ranges::any_of(state().libraryEntries(), [&](const LibraryShare& s) { return s.id == id; }));

    settle();
    EXPECT_FALSE(feed()->live()->widgetFor(id));
    // The sheet has closed by now.
    host.time().advance(1000ms);
    ASSERT_FALSE(sheet());
    input.click(screen().header()->archiveChip());
    settle();
    ASSERT_EQ(state().view, LibraryView::archive);
    const QStringList outline = archiveOutline();
    ASSERT_FALSE(outline.isEmpty());
    EXPECT_EQ(outline.first(), "TODAY") << "it arrived today";
    EXPECT_EQ(outline.indexOf(id), 1) << outline.join(", ").toStdString();
}

TEST_F(LibraryFlows, ReplyAndForwardOpenTheComposerForTheShare)
{
    open(1000);
    settle();
    const auto other = std::find_if(state().libraryEntries().cbegin(), state().libraryEntries().cend(),
                                    [](const LibraryShare& share) { return share.from.id != "me"; });
    ASSERT_NE(other, state().libraryEntries().cend());
    const LibraryShare share = *other;
    const struct {
        const char* action;
        ComposerIntent intent;
    } cases[] = {
        {"Reply with a track",
         {.recipientId = share.from.id,
          .recipientsLocked = true,
          .replyToShareId = share.id,
          .replyToMediaName = share.media.name()}},
        {"Forward", {.media = share.media, .mediaLocked = true, .originShareId = share.id}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        choose(openTrackSheet(share.id), QLatin1String(c.action));
        host.time().advance(1000ms);
        EXPECT_EQ(composerShown(), c.intent);
        ASSERT_TRUE(sheet());
        sheet()->dismiss();
        host.time().advance(1000ms);
        settle();
    }
}

// While the user writes, a new copy of the share leaves the text alone; once the field is left, the
// next copy's message replaces it.
TEST_F(LibraryFlows, TheFocusedMessageFieldKeepsItsUnsentText)
{
    open(1000);
    settle();
    const QString id = state().libraryEntries().first().id;
    LibraryItemCard* card = cardOf(id);
    ASSERT_TRUE(card);
    SegmentCell* cell = card->panel()->segments()->cell(0);
    if (card->share().reaction != cell->reaction()) {
        input.click(cell);
        settle();
    }
    ASSERT_TRUE(card->panel()->messageSection());
    const Reaction reaction = cell->reaction();
    const auto snapshotWith = [&](const QString& message) {
        world().putReaction(id, reaction, message);
        spawnDetached(LibraryScope::scopeControllerOf(shell).refresh(), QStringLiteral("test refresh"));
        settle();
    };

    card->panel()->messageSection()->field()->setFocus(Qt::MouseFocusReason);
    card->message()->setText(QStringLiteral("unsent words"));
    snapshotWith(QStringLiteral("from another device"));
    ASSERT_EQ(cardOf(id), card);
    EXPECT_EQ(card->message()->text(), "unsent words");

    card->message()->unfocus();
    host.time().advance(16ms);
    snapshotWith(QStringLiteral("changed again"));
    EXPECT_EQ(card->message()->text(), "changed again");
}

// Rows that scroll away are shown again for other shares, but never the one being written in: its focus,
// its unsent words and its open message line are there when the list comes back.
TEST_F(LibraryFlows, TheRowBeingWrittenInSurvivesScrollingAwayAndBack)
{
    openWithBulk(300, Reaction::good);
    LibraryItemCard* card = cardOf(QStringLiteral("bulk-0"));
    ASSERT_TRUE(card && card->panel()->messageSection());
    const int open = card->panel()->reveal()->height();
    ASSERT_GT(open, 0);
    card->panel()->messageSection()->field()->setFocus(Qt::TabFocusReason);
    card->message()->setText(QStringLiteral("half a thought"));

    ScrollController& scroll = screen().scaffold()->controller();
    LibraryFeedRows* live = feed()->live();
    for (const double at : {0.3, 0.6, 0.0}) {
        scroll.jumpTo(at * scroll.position()->maxScrollExtent());
        host.time().advance(100ms);
        flushDeletes();
        // Every row on show is its own share's.
        for (const LibraryFeedRow* row : live->findChildren<LibraryFeedRow*>(Qt::FindDirectChildrenOnly)) {
            if (!row->isHidden()) {
                EXPECT_EQ(live->rowFor(static_cast<LibraryItemCard*>(row->card())->share().id), row);
            }
        }
    }
    EXPECT_EQ(cardOf(QStringLiteral("bulk-0")), card);
    EXPECT_TRUE(card->panel()->messageSection()->field()->editor()->hasFocus());
    EXPECT_EQ(card->message()->text(), QStringLiteral("half a thought"));
    EXPECT_EQ(card->panel()->reveal()->height(), open);
}

// Rows are made only near the viewport, wherever the list stands.
TEST_F(LibraryFlows, AThousandSharesBuildOnlyTheRowsNearTheViewport)
{
    openWithBulk(1000, std::nullopt);
    LibraryFeedRows* live = feed()->live();
    ASSERT_EQ(live->count(), 1000);
    ScrollController& scroll = screen().scaffold()->controller();
    const double viewport = screen().scaffold()->height();
    for (const double at : {0.0, 0.5, 1.0}) {
        scroll.jumpTo(at * scroll.position()->maxScrollExtent());
        host.time().advance(100ms);
        int shortest = std::numeric_limits<int>::max();
        for (const LibraryFeedRow* row : live->findChildren<LibraryFeedRow*>())
            shortest = std::min(shortest, row->height());
        ASSERT_GT(shortest, 0);
        // What shows and about a viewport beyond it on either side.
        const int bound = int(std::ceil(3 * viewport / shortest)) + 2;
        EXPECT_GT(live->liveCount(), 0) << at;
        EXPECT_LE(live->liveCount(), bound) << at;
    }
}

} // namespace
} // namespace qb
