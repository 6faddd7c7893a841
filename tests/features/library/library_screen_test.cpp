// The library screen in the signed-in shell: its states, the search, the arrivals and the header.
#include "core/app/theme/app_density_scope.h"
#include "core/app/window/window_zone.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/scroll/anchored_feed.h"
#include "core/widgets/scroll/dissolve_ground.h"
#include "core/widgets/scroll/refresh_indicator.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/scroll/waveform_edge_refresh.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/sort_chip.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_empty_state.h"
#include "features/library/screens/library_feed_row.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/library_search_header.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"
#include "support/ui/window_input.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"

#include <QApplication>
#include <QMouseEvent>

namespace qb {
namespace {

using namespace std::chrono_literals;

class LibraryScreen : public Shell {
protected:
    LibraryScreenUi& screen() const
    {
        auto* ui = shell->findChild<LibraryScreenUi*>();
        EXPECT_TRUE(ui);
        return *ui;
    }
    const LibraryState& state() const { return LibraryScope::stateOf(shell); }
    LoadedLibrary* feed() const { return screen().loaded(); }
    // To the mail tab and back: every visit brings arrivals.
    void visit()
    {
        shell->bottomBar().setIndex(1);
        settle();
        shell->bottomBar().setIndex(0);
        settle();
    }
    // Where the pill is on the screen, and the screen drawn there with the pill and without it.
    struct PillShot {
        QRect box;
        QImage with;
        QImage without;
    };
    PillShot shootPill() const
    {
        NewArrivalsPill* pill = screen().pill();
        const QRect box(pill->mapTo(&screen(), QPoint()), pill->size());
        PillShot shot{.box = box, .with = screen().grab().toImage().copy(box), .without = {}};
        pill->hide();
        shot.without = screen().grab().toImage().copy(box);
        pill->show();
        return shot;
    }
    // Types into the search bar's free text as a user would, one key at a time.
    void type(const QString& text)
    {
        screen().header()->searchBar()->freeTextField()->setFocus();
        for (const QChar c : text) {
            input.typeText(QString(c));
            host.time().advance(100ms);
        }
    }
};

TEST_F(LibraryScreen, TheLibraryTabShowsTheFeedUnderTheHeader)
{
    open(1000);
    settle();
    ASSERT_TRUE(feed());
    EXPECT_TRUE(screen().header()->isVisible());
    EXPECT_GT(feed()->live()->count(), 0);
    EXPECT_EQ(feed()->live()->count(), int(state().libraryEntries().size()));
}

// Narrow, the cards keep the page's 16 px from both edges; wide, they stand in their 640 column. The
// arrivals pill is drawn whole, from its top row to its bottom one, and clear of the first card.
TEST_F(LibraryScreen, CardsKeepTheSideInsetAndThePillIsWhole)
{
    open(500);
    for (const int width : {500, 1000}) {
        SCOPED_TRACE(width);
        widen(width);
        settle();
        visit();
        ASSERT_TRUE(feed());
        QWidget* row = feed()->live()->widgetFor(state().libraryEntries().first().id);
        ASSERT_TRUE(row);
        QWidget* card = row->findChild<LibraryItemCard*>();
        ASSERT_TRUE(card);
        const QRect place(card->mapTo(feed(), QPoint()), card->size());
        EXPECT_GE(place.left(), 16);
        EXPECT_LE(place.right() + 1, feed()->width() - 16);
        EXPECT_LE(place.width(), 640);
        EXPECT_EQ(screen().pill()->geometry().height(), NewArrivalsPill::height);

        ASSERT_GT(screen().pill()->count(), 0);
        const PillShot shot = shootPill();
        EXPECT_LE(shot.box.bottom() + 1, card->mapTo(&screen(), QPoint()).y()) << "the pill covers the first card";
        for (const int row : {0, shot.box.height() - 1}) {
            SCOPED_TRACE(row);
            const QRect line(0, row, shot.box.width(), 1);
            EXPECT_NE(shot.with.copy(line), shot.without.copy(line)) << "the pill's edge is drawn";
        }
    }
}

TEST_F(LibraryScreen, AFailedFirstLoadShowsOnlyTheError)
{
    scriptTransportError(QStringLiteral("GET"), QStringLiteral("/api/library/v2/shares"), Times::untilRemoved);
    open(1000);
    // The network layer tries again after 200, 400 and 800 ms of the stack's time before the load gives up.
    for (int i = 0; i < 3; ++i) {
        time.advance(1s);
        settle();
    }
    EXPECT_EQ(state().stateType, StateType::failure);
    EXPECT_EQ(screen().body()->phase(), StatePhase::failure);
    EXPECT_FALSE(feed());
    EXPECT_FALSE(screen().header()->isVisible());
    EXPECT_FALSE(screen().pill()->isVisible());
}

TEST_F(LibraryScreen, AFailedReloadWithSharesKeepsTheFeed)
{
    open(1000);
    settle();
    const int shown = feed()->live()->count();
    scriptTransportError(QStringLiteral("GET"), QStringLiteral("/api/library/v2/shares"), Times::untilRemoved);
    // A visit reloads from the network.
    shell->bottomBar().setIndex(1);
    settle();
    shell->bottomBar().setIndex(0);
    settle();
    EXPECT_EQ(screen().body()->phase(), StatePhase::content);
    ASSERT_TRUE(feed());
    EXPECT_EQ(feed()->live()->count(), shown);
    EXPECT_TRUE(screen().header()->isVisible());
}

TEST_F(LibraryScreen, TypingSearchesOnce400msAfterTheLastChange)
{
    open(1000);
    settle();
    const qsizetype all = state().libraryEntries().size();
    type(QStringLiteral("zzqx"));
    // 100 ms after the last key nothing is filtered yet.
    EXPECT_FALSE(state().isSearching());
    host.time().advance(299ms);
    EXPECT_FALSE(state().isSearching());
    host.time().advance(2ms);
    EXPECT_EQ(state().filters.plainText, QStringLiteral("zzqx"));
    settle();
    // Nothing matches: the search's empty state with its way out.
    ASSERT_TRUE(feed()->emptyState());
    EXPECT_EQ(feed()->emptyState()->kind(), LibraryEmptyState::Kind::search);

    // "Clear filters" clears the bar and the filters, and no empty search follows.
    QWidget* action = nullptr;
    for (QWidget* w : feed()->emptyState()->findChildren<QWidget*>())
        if (w->metaObject()->className() == QByteArray("qb::StateAction"))
            action = w;
    ASSERT_TRUE(action);
    input.click(action);
    settle();
    EXPECT_FALSE(state().isSearching());
    EXPECT_TRUE(screen().header()->searchBar()->freeText()->text().isEmpty());
    host.time().advance(500ms);
    EXPECT_FALSE(state().isSearching());
    EXPECT_EQ(int(state().libraryEntries().size()), int(all));
}

// Two shares come with every library visit: above the anchor, counted by the pill, until the top is
// reached; the archive counts none.
TEST_F(LibraryScreen, AVisitBringsArrivalsThatThePillCountsAndTheTopFolds)
{
    open(1000);
    settle();
    ASSERT_TRUE(feed());
    QPointer<QWidget> first = feed()->live()->widgetFor(state().libraryEntries().first().id);
    ASSERT_TRUE(first);
    const int before = first->mapTo(&host, QPoint()).y();

    visit();
    ASSERT_EQ(state().arrivalEntries().size(), 2);
    EXPECT_EQ(feed()->arrivals()->count(), 2);
    EXPECT_EQ(first->mapTo(&host, QPoint()).y(), before + NewArrivalsPill::height + LibraryScreenUi::insetGap)
        << "the cards on screen only make room for the pill";
    NewArrivalsPill* pill = screen().pill();
    EXPECT_TRUE(pill->isVisible());
    EXPECT_EQ(pill->label(), "2 new tracks");

    input.click(pill->area());
    settle();
    settle();
    EXPECT_TRUE(state().arrivalEntries().isEmpty()) << "reaching the top folds the arrivals";
    EXPECT_EQ(pill->count(), 0);

    // The archive counts no arrivals; Date there returns to the library.
    visit();
    ASSERT_GT(pill->count(), 0);
    input.click(screen().header()->archiveChip());
    settle();
    EXPECT_EQ(state().view, LibraryView::archive);
    EXPECT_EQ(pill->count(), 0);
    EXPECT_FALSE(pill->area()->isVisible());
    const LibrarySortDirection order = state().filters.sortDirection;
    input.click(screen().header()->dateChip());
    settle();
    EXPECT_EQ(state().view, LibraryView::library);
    EXPECT_EQ(state().filters.sortDirection, order) << "the order stays as it was";
}

// With the pill shown, a card's "…" reached by key stands clear of the ground the pill floats on, and so
// does the next card's when the first is archived by key; the pill stays, as the top is not reached.
TEST_F(LibraryScreen, WithThePillShownACardsMoreReachedByKeyShowsBelowThePillsGround)
{
    open(1280);
    settle();
    visit();
    ASSERT_GT(screen().pill()->count(), 0);
    QApplication::setActiveWindow(&host);
    const auto moreOf = [&](qsizetype at) -> QWidget* {
        const auto* row = qobject_cast<LibraryFeedRow*>(feed()->live()->widgetFor(state().libraryEntries().at(at).id));
        const auto* card = row ? qobject_cast<LibraryItemCard*>(row->card()) : nullptr;
        return card ? card->moreButton()->button() : nullptr;
    };
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        input.key(key, modifiers);
        host.time().advance(500ms);
    };
    // Up from the second card, as Shift+Tab reads the first card's stops from its foot.
    focusAfterAKey(moreOf(1));
    QWidget* first = moreOf(0);
    for (int step = 0; step < 10 && QApplication::focusWidget() != first; ++step)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(unseenBecause(first).isEmpty()) << unseenBecause(first).toStdString();

    const QString archived = state().libraryEntries().first().id;
    press(Qt::Key_Return);
    for (int step = 0; step < 10 && accessibleNodeOf(&host, QApplication::focusWidget()).name != "Archive"; ++step)
        press(Qt::Key_Tab);
    press(Qt::Key_Return);
    host.time().advance(1000ms);
    settle();
    ASSERT_NE(state().libraryEntries().first().id, archived);
    QWidget* next = QApplication::focusWidget();
    ASSERT_EQ(next, moreOf(0));
    EXPECT_TRUE(unseenBecause(next).isEmpty()) << unseenBecause(next).toStdString();
    EXPECT_GT(screen().pill()->count(), 0);
}

// At 0 the pill fades and shrinks away still reading its last count; the pointer passes it at once.
TEST_F(LibraryScreen, ThePillFadesOutAtZeroWhileThePointerPassesThrough)
{
    open(1000);
    settle();
    visit();
    NewArrivalsPill* pill = screen().pill();
    ASSERT_EQ(pill->count(), 2);
    input.click(pill->area());
    for (int frame = 0; frame < 200 && pill->count() > 0; ++frame)
        host.time().advance(std::chrono::milliseconds(16));
    ASSERT_EQ(pill->count(), 0);
    ASSERT_GT(pill->presence(), 0.5) << "caught while it fades";
    EXPECT_EQ(pill->label(), "2 new tracks");

    const PillShot shot = shootPill();
    EXPECT_NE(shot.with, shot.without) << "the fading pill is painted";
    const QWidget* hit = screen().childAt(shot.box.center());
    EXPECT_FALSE(hit && (hit == pill || pill->isAncestorOf(hit) || hit == pill->parentWidget()));
}

// Narrow, with arrivals pending: the new cards run straight on into the older ones, and wherever the feed
// stands, only ground lies under the pill, so it covers no card's text.
TEST_F(LibraryScreen, ThePillCoversNoCardAndNoBandLiesBetweenNewAndOlder)
{
    open(500);
    settle();
    visit();
    ASSERT_EQ(screen().pill()->count(), 2);
    ScrollController& scroll = screen().scaffold()->controller();
    const double rest = scroll.offset();
    for (const double by : {0.0, -90.0, -200.0, -330.0, 250.0}) {
        SCOPED_TRACE(by);
        scroll.jumpTo(rest + by);
        settle();
        ASSERT_EQ(screen().pill()->count(), 2) << "the arrivals are still pending";
        EXPECT_EQ(feed()->live()->y(), feed()->arrivals()->geometry().bottom() + 1) << "a band between new and older";
        // Ground is one colour across each row (a dissolve only runs downward); a card's words are not.
        const QImage under = shootPill().without;
        int rows = 0;
        for (int y = 0; y < under.height(); ++y) {
            for (int x = 1; x < under.width(); ++x) {
                if (under.pixel(x, y) != under.pixel(0, y)) {
                    ++rows;
                    break;
                }
            }
        }
        EXPECT_EQ(rows, 0) << "rows under the pill where a card shows";
    }
}

// The ground under the pill lies in the middle of the page: a drag there, a double click or a right click
// is the page's, and only the caption band along the window's top moves the window.
TEST_F(LibraryScreen, OnlyTheCaptionBandDragsTheWindowNotTheGroundUnderThePill)
{
    open(1000);
    host.showZone(WindowZone{
        .trailing = WindowZoneEdge{.width = 138,
                                   .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}});
    settle();
    visit();
    ASSERT_TRUE(feed()->shelf());
    const QRect shelf(feed()->shelf()->mapTo(&host, QPoint()), feed()->shelf()->size());
    ASSERT_GT(shelf.top(), 56);
    const QPoint on(shelf.left() + 24, shelf.center().y());
    input.press(on);
    input.move(on + QPoint(20, 4));
    input.move(on + QPoint(60, 8));
    input.release(on + QPoint(60, 8));
    input.click(on);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(on), QPointF(host.mapToGlobal(on)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host.childAt(on), &twice);
    input.click(on);
    input.click(on, Qt::RightButton);
    settle();
    EXPECT_TRUE(host.nativeWindow().methods().isEmpty()) << host.nativeWindow().methods().join(u' ').toStdString();

    // Beside the search bar, in the caption band, the header leaves the pointer to the window.
    const QPoint caption(shelf.left() + 24, 20);
    input.press(caption);
    input.move(caption + QPoint(20, 4));
    input.release(caption + QPoint(20, 4));
    input.click(caption, Qt::RightButton);
    EXPECT_EQ(host.nativeWindow().methods(), (QStringList{"startDrag", "systemMenu"}));
}

// The pull-to-refresh indicator floats at the feed's top inset, which another density moves.
TEST_F(LibraryScreen, TheRefreshIndicatorFollowsTheTopInsetAcrossDensities)
{
    open(1000);
    settle();
    ASSERT_TRUE(feed());
    for (const AppDensity density : {AppDensity::compact, AppDensity::comfortable}) {
        host.density().setDensity(density);
        settle();
        const double inset = feed()->feed()->topInset();
        EXPECT_EQ(feed()->edgeRefresh()->topInset(), inset);
        EXPECT_EQ(feed()->edgeRefresh()->indicator()->y(), int(inset));
    }
}

} // namespace
} // namespace qb
