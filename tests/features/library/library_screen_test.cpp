// The library screen in the signed-in shell: its states, the search, the arrivals and the header.
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/states/state_phase_view.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_empty_state.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/library_search_header.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "support/shell/shell_fixture.h"
#include "toolkit/scroll/scroll_position.h"

#include <QApplication>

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

} // namespace
} // namespace qb
