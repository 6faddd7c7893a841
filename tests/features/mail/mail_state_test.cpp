/*
 * Checks what MailState derives from its rows and query, with no controller or back end involved.
 * The book() helper builds five friends whose server order differs from their recency, so a result
 * in the wrong order shows at once. The searching and splitting tests read that book, while the
 * counting and comparing tests build small states of their own.
 */
#include "book_rows.h"
#include "features/mail/state/mail_state.h"
#include "support/ids_of.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Server order differs from recency order: River is the newest by its last event.
MailState book(QString query = {})
{
    // By friendship alone River (10) would come after Ash (20) and the nameless row (30), as a
    // larger number is newer. The last event, set far later, moves it to the front.
    Correspondent river = friendRow("river", "River", "rv", 10);
    river.lastEvent = CorrespondentEvent{
        CorrespondentEventKind::reacted, {}, {}, {}, Timestamp::fromMicros(9'000'000'000'000, false)};
    Correspondent nameless = friendRow("quiet", "", "deep.river", 30);
    // Has no name, so a search for riv can find it only through its username.
    Correspondent pinnedOld = friendRow("pine", "Pine", "pine", 5);
    pinnedOld.isPinned = true;
    Correspondent pinnedNew = friendRow("oak", "Oak", "oak", 50);
    pinnedNew.isPinned = true;
    return MailState{.friends = {pinnedOld, nameless, river, pinnedNew, friendRow("ash", "Ash", "ashes", 20)},
                     .query = std::move(query)};
}

TEST(MailState, SearchIgnoresCaseAndSurroundingBlanksAndSortsItsHitsNewestFirst)
{
    struct Case {
        const char* query;
        bool filtering;
        QStringList visible;
    };
    const Case cases[] = {
        {"riv", true, {"river", "quiet"}}, // the name, or the username when the name lacks it
        {"RIV", true, {"river", "quiet"}},
        {" riv ", true, {"river", "quiet"}},
        {"deep", true, {"quiet"}},
        {"nobody", true, {}},
        {"", false, {"pine", "quiet", "river", "oak", "ash"}}, // server order
        {"   ", false, {"pine", "quiet", "river", "oak", "ash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const MailState state = book(QString::fromLatin1(c.query));
        EXPECT_EQ(state.isFiltering(), c.filtering);
        EXPECT_EQ(idsOf(state.visibleFriends()), c.visible);
    }
}

TEST(MailState, SplitsPinnedAndLivingRowsNewestFirstByLastEventElseFriendship)
{
    const MailState state = book();
    // Oak (50) precedes Pine (5) although the server lists Pine first.
    EXPECT_EQ(idsOf(state.pinned()), (QStringList{"oak", "pine"}));
    EXPECT_EQ(idsOf(state.living()), (QStringList{"river", "quiet", "ash"}));
}

TEST(MailState, CountsNewRowsAndTheOwnRowOnce)
{
    EXPECT_EQ(MailState{}.newEventsTotal(), 0);
    EXPECT_FALSE(MailState{}.hasData());
    const QList<Correspondent> friends{friendRow("a", "A", "a", 1, true), friendRow("b", "B", "b", 2),
                                       friendRow("c", "C", "c", 3, true)};
    EXPECT_EQ((MailState{.self = selfRow(false), .friends = friends}).newEventsTotal(), 2);
    // Two of the three friends are new, and the own row adds one: 3.
    EXPECT_EQ((MailState{.self = selfRow(true), .friends = friends}).newEventsTotal(), 3);
    EXPECT_TRUE((MailState{.self = selfRow()}).hasData());
}

TEST(MailState, ComparesItsIdSetsAsSetsAndItsErrorByIdentity)
{
    const MailState a{.freshIds = {"x", "y", "z"}, .departingIds = {"p", "q"}};
    MailState b{.departingIds = {"q", "p"}};
    // Inserted in another order than in a, which must not matter for equality.
    for (const char* id : {"z", "x", "y"})
        b.freshIds.insert(QString::fromLatin1(id));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, a.copyWith({.freshIds = QSet<QString>{"x"}}));

    const auto error = std::make_exception_ptr(std::runtime_error("e"));
    const MailState failed = a.copyWith({.stateType = StateType::failure, .error = error});
    EXPECT_EQ(failed, a.copyWith({.stateType = StateType::failure, .error = error}));
    // Same type and text but another exception object, so the states differ.
    EXPECT_NE(failed,
              a.copyWith({.stateType = StateType::failure, .error = std::make_exception_ptr(std::runtime_error("e"))}));
    // An error is removed only by passing clear; a field left out of copyWith keeps its value, as
    // the next check shows for freshIds.
    EXPECT_EQ(failed.copyWith({.error = clear}).error, nullptr);
    EXPECT_EQ(failed.copyWith({.query = QStringLiteral("q")}).freshIds, a.freshIds);
}

} // namespace
} // namespace qb
