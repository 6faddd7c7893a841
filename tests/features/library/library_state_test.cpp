#include "features/library/state/library_state.h"
#include "library_fixture_shares.h"
#include "support/ids_of.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Newest first by minutes ago: a1 (live arrival), l1, l2 (live), m1 (archived a moment ago, still
// departing), v1 (vanished, departing), x1, x2 (archive).
const QList<LibraryShare> kEntries = sharesOf({
    {"l2", "Two", "B", "Bo", std::nullopt, false, std::nullopt, 20},
    {"x2", "Old", "C", "Cy", std::nullopt, true, Reaction::good, 90, true},
    {"a1", "Arrival", "A", "Al", std::nullopt, false, std::nullopt, 1},
    {"m1", "Moving", "M", "Mo", std::nullopt, false, std::nullopt, 15, true},
    {"x1", "Older", "C", "Cy", std::nullopt, false, std::nullopt, 60, true},
    {"l1", "One", "B", "Bo", std::nullopt, true, std::nullopt, 10},
    {"v1", "Gone", "G", "Gi", std::nullopt, false, std::nullopt, 30},
});

LibraryState departingState(LibrarySearchFilters filters = {})
{
    return {
        .entries = kEntries,
        .arrivalIds = {"a1"},
        .departing = {{"m1", LibraryDeparture::movedOut}, {"v1", LibraryDeparture::vanished}},
        .filters = filters,
    };
}

TEST(LibraryStateLists, FollowMembershipArrivalsAndSortDirection)
{
    const LibraryState state = departingState();
    EXPECT_EQ(idsOf(state.arrivalEntries()), QStringList({"a1"}));
    // m1 was just archived: it shows in the live list until its departure ends.
    EXPECT_EQ(idsOf(state.libraryEntries()), QStringList({"l1", "m1", "l2", "v1"}));
    EXPECT_EQ(idsOf(state.archiveEntries()), QStringList({"x1", "x2"}));

    const LibraryState ascending =
        state.copyWith({.filters = LibrarySearchFilters{.sortDirection = LibrarySortDirection::asc}});
    EXPECT_EQ(idsOf(ascending.libraryEntries()), QStringList({"v1", "l2", "m1", "l1"}));
    EXPECT_EQ(idsOf(ascending.archiveEntries()), QStringList({"x1", "x2"}));

    // Once the departure ends m1 shows only in the archive; unarchiving flips it the other way.
    const LibraryState settled = state.copyWith({.departing = QHash<QString, LibraryDeparture>()});
    EXPECT_EQ(idsOf(settled.libraryEntries()), QStringList({"l1", "l2", "v1"}));
    EXPECT_EQ(idsOf(settled.archiveEntries()), QStringList({"m1", "x1", "x2"}));
    const LibraryState unarchiving =
        state.copyWith({.departing = QHash<QString, LibraryDeparture>{{"x1", LibraryDeparture::movedOut}}});
    EXPECT_TRUE(idsOf(unarchiving.libraryEntries()).contains("x1"));
    EXPECT_FALSE(idsOf(unarchiving.archiveEntries()).contains("x1"));
}

TEST(LibraryStateLists, FiltersSpareArrivalsAndTheFreshCount)
{
    const LibraryState all = departingState();
    // Fresh: l2, a1 (an arrival) and v1 (departing); l1 is listened, archived shares never count.
    EXPECT_EQ(all.freshCount(), 3);
    const LibraryState searching = departingState({.plainText = "old"});
    EXPECT_EQ(searching.freshCount(), 3);
    EXPECT_EQ(idsOf(searching.arrivalEntries()), QStringList({"a1"}));
    EXPECT_EQ(idsOf(searching.libraryEntries()), QStringList());
    EXPECT_EQ(idsOf(searching.archiveEntries()), QStringList({"x1", "x2"}));
    EXPECT_TRUE(searching.isSearching());
    EXPECT_TRUE(searching.isDeparting("v1"));
    EXPECT_FALSE(searching.isDeparting("l1"));
}

TEST(LibraryStateLists, AreDerivedOncePerValueAndIgnoredByEquality)
{
    const LibraryState state = departingState();
    const QList<LibraryShare>* first = &state.libraryEntries();
    const LibraryState copy = state;
    EXPECT_EQ(&copy.libraryEntries(), first);
    EXPECT_EQ(&state.libraryEntries(), first);

    // A new value derives its own lists, yet equals the old one when its fields do.
    const LibraryState same = state.copyWith({});
    EXPECT_EQ(same, state);
    EXPECT_NE(&same.libraryEntries(), first);
    const LibraryState fewer = state.copyWith({.entries = kEntries.mid(1)});
    EXPECT_NE(fewer, state);
    EXPECT_EQ(fewer.libraryEntries().size(), state.libraryEntries().size() - 1);
}

} // namespace
} // namespace qb
