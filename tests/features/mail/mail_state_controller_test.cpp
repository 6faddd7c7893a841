// The mail book over the mock back end: the whole chain, the SQLite response store, virtual time.
#include "book_rows.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "features/mail/state/items_by_id.h"
#include "features/mail/state/mail_state_controller.h"
#include "http_middleware/timeout_error.h"
#include "mail_stack.h"
#include "support/await_task.h"
#include "support/http/problem_answer.h"
#include "support/ids_of.h"
#include "support/qt_printers.h"
#include "json/format_error.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString kVisit = QStringLiteral("/api/visits/v1/mail");
const QString kLena = QStringLiteral("user-lena"); // friend 7, blocked

// Fixture for the controller tests. Visits are counted as PUT requests sent to kVisit, refused
// ones included, and they arrive after the sync's own task has ended, so tests wait for a count
// and do not read it straight away.
class MailBook : public MailStack {
protected:
    // Each call gives a controller with empty state. Two made in one test still share the client
    // and the response store, which is how a second one gets to show a cached book.
    std::shared_ptr<MailStateController> make() { return makeController<MailStateController>(sharedApi()); }

    // The next list answer (or every one) is this book.
    void scriptBook(const Correspondent& self, const QList<Correspondent>& friends, Times times = Times::once)
    {
        // Scripted entries answer oldest first, so a book left over from an earlier call would be
        // served before this one if it were not removed.
        unscript(QStringLiteral("GET"), kBook);
        script(QStringLiteral("GET"), kBook, 200, bookBody(self, friends), times);
    }
    // Gives a controller that has finished a load and whose visit report has gone out. A load that
    // fails sends no report, so use this only where the book can be fetched.
    std::shared_ptr<MailStateController> loaded()
    {
        // The wait compares with the count at the start, not with 1, so this can be called several
        // times in one test.
        const int reported = visits();
        auto controller = make();
        awaitTask(controller->loadMail());
        waitUntil([&] { return visits() > reported; });
        return controller;
    }
    int visits() const { return sentTo(QStringLiteral("PUT"), kVisit); }
    static const Correspondent& theoIn(const MailState& state) { return itemWithId(state.friends, kTheo); }
};

TEST_F(MailBook, FirstLoadShowsLoadingThenTheCachedBookThenTheNetworkBook)
{
    // Made by hand and not through loaded(), since the trail must listen before the load starts.
    const auto first = make();
    StateTrail trail(*first);
    awaitTask(first->loadMail());
    // With nothing in the store yet there is no cached state in between: loading, then the network
    // book.
    ASSERT_EQ(trail.count(), 2);
    EXPECT_EQ(trail.states().at(0).stateType, StateType::loading);
    EXPECT_FALSE(trail.states().at(0).hasData());
    const MailState network = first->state();
    EXPECT_EQ(network.stateType, StateType::success);
    EXPECT_EQ(network.friends.size(), 9);
    EXPECT_FALSE(idsOf(network.friends).contains(kLena));
    ASSERT_TRUE(network.self.has_value());
    EXPECT_TRUE(network.self->isSelf);
    EXPECT_TRUE(log.contains(QStringLiteral("[MailStateController] Loaded 9 correspondents")));
    // The second load needs the visit to have reached the back end. Without it the network book
    // could equal the cached one, and an equal answer publishes no state, so the third state below
    // would be missing.
    waitUntil([this] { return visits() == 1; });

    // The reported visit armed a friend's reaction, so the revalidation brings another book.
    const auto second = make();
    StateTrail again(*second);
    awaitTask(second->loadMail());
    // Loading, the cached book shown as a success, then the differing network book.
    ASSERT_EQ(again.count(), 3);
    EXPECT_EQ(again.states().at(0).stateType, StateType::loading);
    EXPECT_EQ(again.states().at(1).friends, network.friends);
    EXPECT_EQ(again.states().at(1).stateType, StateType::success);
    EXPECT_NE(again.states().at(2).friends, network.friends);
    EXPECT_EQ(again.states().at(2).friends.first().lastEvent->kind, CorrespondentEventKind::reacted);
}

TEST_F(MailBook, ANewcomerSeesTheOwnRowAlone)
{
    useScenario(MockScenario::newcomer);
    const auto controller = loaded();
    EXPECT_TRUE(controller->state().self.has_value());
    EXPECT_TRUE(controller->state().friends.isEmpty());
    // The own row is enough to count as data, even with no friends.
    EXPECT_TRUE(controller->state().hasData());
    EXPECT_TRUE(log.contains(QStringLiteral("[MailStateController] Loaded 0 correspondents")));
}

TEST_F(MailBook, CountsTheRowsTheBackEndMarksNew)
{
    const CorrespondentsResponse served = world().correspondents();
    // The expected number is taken from the mock world before the load, so the test does not
    // depend on how many rows that world marks. The check for more than zero keeps it from passing
    // on a book with nothing new.
    const auto marked = std::count_if(served.friends.cbegin(), served.friends.cend(),
                                      [](const Correspondent& row) { return row.isNew; });
    ASSERT_GT(marked, 0);
    EXPECT_EQ(loaded()->state().newEventsTotal(), marked + (served.self.isNew ? 1 : 0));

    scriptBook(selfRow(true), {friendRow("a", "A", "a", 1, true), friendRow("b", "B", "b", 2)});
    const auto controller = loaded();
    // The own row and a are marked, b is not: 1 + 1 = 2. The total reads the marks on the current
    // rows, so ids gathered from the book loaded before do not add to it.
    EXPECT_EQ(controller->state().newEventsTotal(), 2);
    EXPECT_TRUE(controller->state().freshIds.contains(QStringLiteral("me")));
}

TEST_F(MailBook, ReportsOneVisitPerSyncThatEndedNormally)
{
    const auto controller = loaded();
    EXPECT_EQ(visits(), 1);
    awaitTask(controller->refresh());
    awaitTask(controller->beginVisit());
    // One visit from loaded(), one from the refresh and one from beginVisit make 3.
    waitUntil([this] { return visits() == 3; });

    script(QStringLiteral("GET"), kBook, 404, problem(404, "NOT_FOUND"));
    EXPECT_THROW(awaitTask(controller->refresh()), ApiError);
    // A report that must not be sent cannot be waited for, so posted work gets its chance to run
    // before the count is checked.
    drain();
    EXPECT_EQ(visits(), 3);

    // A refused report is only logged.
    script(QStringLiteral("PUT"), kVisit, 404, problem(404, "NOT_FOUND"));
    log.clear();
    awaitTask(controller->beginVisit());
    const auto warnings = [this] {
        return log.lines(LogLevel::warning).filter(QStringLiteral("[MailStateController]"));
    };
    // The request is counted when it is sent and the warning comes only after its refusal, so both
    // are awaited.
    waitUntil([&] { return visits() == 4 && !warnings().isEmpty(); });
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("[MailStateController] Failed to mark mail visited: "
                                                     "ApiError(code: NOT_FOUND, status: 404, detail: d)")});
    // The sync itself succeeded; the refused report must not show up as an error of the book.
    EXPECT_EQ(controller->state().error, nullptr);
}

TEST_F(MailBook, AFreshSyncTakesTheCachedAnswerOnlyWhileTheBookIsEmpty)
{
    const auto full = loaded();
    const auto empty = make();
    StateTrail fullTrail(*full);
    // Holding the back end's delays keeps both network answers away, so whatever the controllers
    // show until the release can only come from the response store.
    delays.hold = true;
    auto fullRefresh = full->refresh();
    auto emptyRefresh = empty->refresh();
    waitUntil([&] { return delays.pending().size() == 2; });
    // The full controller publishes nothing for the cached answer, while the empty one already
    // shows the same friends.
    EXPECT_EQ(fullTrail.count(), 0);
    EXPECT_EQ(empty->state().friends, full->state().friends);

    // Holding is switched off before the waiting delays are ended, so that requests sent
    // afterwards, such as the visit reports, are not held in their turn.
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(fullRefresh));
    awaitTask(std::move(emptyRefresh));
    // The single state is the network book, which differs because the visit reported by loaded()
    // has changed what the back end serves.
    EXPECT_EQ(fullTrail.count(), 1);
    EXPECT_EQ(empty->state().stateType, StateType::success);
}

TEST_F(MailBook, ASyncThatEndsAfterDisposalReportsNoVisit)
{
    const auto controller = loaded();
    const int reported = visits();
    delays.hold = true;
    auto refreshing = controller->refresh();
    // Disposal has to fall in the middle of the sync, so the request must be waiting at the back
    // end first. The refresh task is still awaited afterwards and must end without throwing.
    waitUntil([&] { return delays.pending().size() == 1; });
    controller->dispose();
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(refreshing));
    drainStore();
    EXPECT_EQ(visits(), reported);
}

// Blanks are a query to clear; no query leaves the state and its listeners alone.
TEST_F(MailBook, ClearingTheSearchChangesTheStateOnlyWhenThereIsAQuery)
{
    const struct {
        std::optional<QString> typed;
        int states;
    } cases[] = {{std::nullopt, 0}, {QString(), 0}, {QStringLiteral("  "), 1}, {QStringLiteral("riv"), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("(nothing)")).toStdString());
        const auto controller = make();
        // The first case never calls search, the second searches for an empty text. Both leave the
        // query empty, so clearing has nothing to change. Two blanks are kept as typed and
        // therefore count as a query.
        if (c.typed)
            controller->search(*c.typed);
        // Attached after the search, so that only the states published by clearSearch are counted.
        StateTrail trail(*controller);
        controller->clearSearch();
        EXPECT_EQ(trail.count(), c.states);
        EXPECT_EQ(controller->state().query, QString());
    }
}

TEST_F(MailBook, FreshIdsAccumulateAcrossResponsesAndLeaveOnlyWhenSeenOrFolded)
{
    scriptBook(selfRow(), {friendRow("a", "A", "a", 1, true), friendRow("b", "B", "b", 2)});
    loaded(); // fills the response store
    // The second book marks b and no longer marks a. The new controller reads the first book from
    // the store, giving {a}, then this one from the network, giving {a, b}: an id stays fresh
    // although the later answer dropped its mark.
    scriptBook(selfRow(), {friendRow("a", "A", "a", 1), friendRow("b", "B", "b", 2, true)});
    const auto controller = make();
    StateTrail trail(*controller);
    awaitTask(controller->loadMail());
    ASSERT_EQ(trail.count(), 3);
    EXPECT_EQ(trail.states().at(1).freshIds, QSet<QString>{"a"});
    EXPECT_EQ(controller->state().freshIds, (QSet<QString>{"a", "b"}));

    trail.clear();
    // An id that is not fresh publishes no state.
    controller->markConversationSeen(QStringLiteral("nobody"));
    EXPECT_EQ(trail.count(), 0);
    controller->markConversationSeen(QStringLiteral("a"));
    EXPECT_EQ(controller->state().freshIds, QSet<QString>{"b"});

    awaitTask(controller->endVisit());
    EXPECT_TRUE(controller->state().freshIds.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("[MailStateController] Visit ended, fresh section folded")));
    log.clear();
    // With no fresh ids left there is nothing to fold, so the second end of a visit does not log
    // the line again.
    awaitTask(controller->endVisit());
    EXPECT_FALSE(log.contains(QStringLiteral("[MailStateController] Visit ended, fresh section folded")));
}

TEST_F(MailBook, AnEqualNetworkAnswerChangesNothingAndStillReportsTheVisit)
{
    scriptBook(selfRow(), {friendRow("a", "A", "a", 1, true)});
    const auto controller = loaded();
    // The older entry answers first.
    script(QStringLiteral("GET"), kBook, 404, problem(404, "NOT_FOUND"));
    script(QStringLiteral("GET"), kBook, 200, bookBody(selfRow(), {friendRow("a", "A", "a", 1, true)}),
           Times::untilRemoved);
    // The failed refresh leaves an error in the state. That and the id marked as seen are the two
    // things an equal answer could wrongly touch.
    EXPECT_THROW(awaitTask(controller->refresh()), ApiError);
    // The back end still marks a as new in its next answer. As that answer equals the book already
    // held, the id must not become fresh again.
    controller->markConversationSeen(QStringLiteral("a"));
    const MailState before = controller->state();
    ASSERT_NE(before.error, nullptr);

    StateTrail trail(*controller);
    const int reported = visits();
    // The refresh gets the lasting 200 entry, as the 404 was used up by the refresh before.
    awaitTask(controller->refresh());
    waitUntil([&] { return visits() == reported + 1; });
    EXPECT_EQ(trail.count(), 0);
    EXPECT_EQ(controller->state(), before); // no fresh id comes back, the error stays
    EXPECT_TRUE(log.contains(QStringLiteral("[MailStateController] Refreshed 1 correspondents")));
}

TEST_F(MailBook, FailedSyncsKeepWhatEachOperationPromises)
{
    enum class Op { load, reload, refresh, visit };
    struct Case {
        const char* name;
        Op op;
        bool formatError; // an answer without the own row, else a refused request
    };
    const Case cases[] = {
        {"load, empty book", Op::load, false},       {"load, empty book, no self row", Op::load, true},
        {"load with data", Op::reload, false},       {"refresh", Op::refresh, false},
        {"refresh, no self row", Op::refresh, true}, {"begin visit", Op::visit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one response store. A book cached by an earlier case would give the
        // empty load data to show, and its failure would then no longer end in StateType::failure.
        awaitTask(cache->clear());
        // Only Op::load starts from an empty controller. Op::reload runs the same loadMail on one
        // that already has data, which is why its failure keeps StateType::success.
        const auto controller = c.op == Op::load ? make() : loaded();
        const MailState before = controller->state();
        const int reported = visits();
        if (c.formatError)
            script(QStringLiteral("GET"), kBook, 200, R"({"items": [{"id": "a", "username": "a", "name": "A"}]})");
        else
            script(QStringLiteral("GET"), kBook, 404, problem(404, "NOT_FOUND"));

        std::exception_ptr raised;
        try {
            switch (c.op) {
            case Op::load:
            case Op::reload:
                awaitTask(controller->loadMail());
                break;
            case Op::refresh:
                awaitTask(controller->refresh());
                break;
            case Op::visit:
                awaitTask(controller->beginVisit());
                break;
            }
        } catch (const AppException&) {
            // Kept as a pointer so that it can be compared by identity with the error in the
            // state; it stays null when the operation ended normally.
            raised = std::current_exception();
        }
        drain();
        const MailState& after = controller->state();
        EXPECT_EQ(visits(), reported);
        EXPECT_EQ(after.friends, before.friends);
        // A failed beginVisit is silent: nothing is thrown, and the state, its error included, is
        // as before.
        if (c.op == Op::visit) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(raised, nullptr);
            continue;
        }
        ASSERT_NE(after.error, nullptr);
        EXPECT_EQ(errorAs<FormatError>(after.error) != nullptr, c.formatError) << describe(after.error).toStdString();
        EXPECT_EQ(after.stateType, c.op == Op::load ? StateType::failure : StateType::success);
        // Only a refresh hands its error on, the very one it stored.
        EXPECT_EQ(raised, c.op == Op::refresh ? after.error : nullptr);
        unscript(QStringLiteral("GET"), kBook);
    }
}

TEST_F(MailBook, APinFlipsAtOnceAndComesBackWhenTheBackEndRefusesIt)
{
    const auto controller = loaded();
    StateTrail trail(*controller);
    awaitTask(controller->togglePin(kTheo));
    // The first state is the flip made before the back end answers. Later states are allowed, so
    // only a lower bound is checked.
    ASSERT_GE(trail.count(), 1);
    EXPECT_TRUE(theoIn(trail.states().first()).isPinned);
    EXPECT_TRUE(log.contains(QStringLiteral("[MailStateController] Pin toggled on user-theo -> true")));
    // A fresh book from the back end shows that the pin was stored there and not just flipped
    // locally.
    awaitTask(controller->refresh());
    EXPECT_TRUE(theoIn(controller->state()).isPinned); // the back end kept it

    const QList<Correspondent> pinned = controller->state().friends;
    script(QStringLiteral("PATCH"), kBook + QStringLiteral("/user-theo"), 404, problem(404, "NOT_FOUND"));
    trail.clear();
    awaitTask(controller->togglePin(kTheo)); // completes normally
    // One state for the flip to unpinned, one that puts the pin back and carries the error.
    ASSERT_EQ(trail.count(), 2);
    EXPECT_FALSE(theoIn(trail.states().first()).isPinned);
    EXPECT_EQ(controller->state().friends, pinned);
    EXPECT_NE(errorAs<ApiError>(controller->state().error), nullptr);

    trail.clear();
    // The count is compared before and after, so an unknown id must neither change the state nor
    // send a request.
    const int patches = sentTo(QStringLiteral("PATCH"), kBook + QStringLiteral("/nobody"));
    awaitTask(controller->togglePin(QStringLiteral("nobody")));
    EXPECT_EQ(trail.count(), 0);
    EXPECT_EQ(sentTo(QStringLiteral("PATCH"), kBook + QStringLiteral("/nobody")), patches);
}

// Theo departs after his block while a pin of another row waits for a back end that never answers: when
// the pin times out only its own flag goes back, and Theo stays gone.
TEST_F(MailBook, ARefusedPinPutsBackOnlyItsOwnFlag)
{
    const auto controller = loaded();
    const QString nora = controller->state().friends.first().id;
    ASSERT_NE(nora, kTheo);
    const bool wasPinned = itemWithId(controller->state().friends, nora).isPinned;
    // The block comes before the hold so that its request can finish. It starts the 300 ms
    // departure, which then runs on virtual time while the pin is still waiting.
    ASSERT_TRUE(awaitTask(controller->blockCorrespondent(kTheo)));

    delays.hold = true;
    QCoro::Task<> pinning = controller->togglePin(nora);
    waitUntil([this] { return !delays.pending().isEmpty(); });
    EXPECT_NE(itemWithId(controller->state().friends, nora).isPinned, wasPinned);
    // Theo leaves the list after the pin has flipped its flag. Undoing the pin by restoring the
    // whole earlier list would bring him back.
    time.advance(300ms);
    ASSERT_FALSE(idsOf(controller->state().friends).contains(kTheo));
    time.advance(10s); // the request's time-out
    awaitTask(std::move(pinning));
    delays.hold = false;
    delays.endAll();

    EXPECT_FALSE(idsOf(controller->state().friends).contains(kTheo));
    EXPECT_EQ(itemWithId(controller->state().friends, nora).isPinned, wasPinned);
    EXPECT_NE(errorAs<TimeoutError>(controller->state().error), nullptr);
}

// Pressed while the row was there, the pin waits behind a refresh whose answer no longer has the row: it
// then has nothing to act on, which is no fault.
TEST_F(MailBook, APinOfARowThatLeftMeanwhileDoesNothing)
{
    ServiceOverride<ControllerObserver> observer{AppControllerObserver::instance()};
    const auto controller = loaded();
    delays.hold = true;
    QCoro::Task<> refreshing = controller->refresh();
    // The order matters: the refresh is started first, so the pin has to wait for it and looks for
    // its row only in the refreshed book.
    QCoro::Task<> pinning = controller->togglePin(kTheo);
    waitUntil([this] { return !delays.pending().isEmpty(); });
    // Blocked directly in the mock world, so the controller learns of it only through the held
    // refresh, which is answered after the release below.
    world().block(kTheo); // from another device
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(refreshing));
    awaitTask(std::move(pinning));

    EXPECT_FALSE(idsOf(controller->state().friends).contains(kTheo));
    EXPECT_EQ(controller->state().error, nullptr);
    EXPECT_EQ(sentTo(QStringLiteral("PATCH"), kBook + QStringLiteral("/user-theo")), 0);
    EXPECT_EQ(log.lines(LogLevel::error), QStringList());
}

TEST_F(MailBook, ABlockedRowDepartsAfter300MsEvenWhenAResponseBringsItBack)
{
    Correspondent theo = friendRow("user-theo", "Theo", "theo.tempo", 2, true);
    // The book stays scripted until removed, so the load during the departure is again given
    // Theo's row.
    scriptBook(selfRow(), {theo, friendRow("user-nora", "Nora", "nora.north", 1)}, Times::untilRemoved);
    const auto controller = loaded();
    ASSERT_TRUE(controller->state().freshIds.contains(kTheo));

    EXPECT_TRUE(awaitTask(controller->blockCorrespondent(kTheo)));
    EXPECT_TRUE(log.contains(QStringLiteral("[MailStateController] Blocked user-theo")));
    EXPECT_EQ(controller->state().departingIds, QSet<QString>{kTheo});
    // A second departure of the same id (the back end answering the block again) is ignored.
    script(QStringLiteral("POST"), QStringLiteral("/api/mail/v1/blocks"), 200,
           QByteArray::fromStdString(world().blocks().first().toJson().dump()));
    time.advance(150ms);
    // If this second block restarted the departure at 150 ms, Theo would leave at 450 ms and the
    // check at 300 ms would fail.
    EXPECT_TRUE(awaitTask(controller->blockCorrespondent(kTheo)));

    awaitTask(controller->loadMail()); // the book still lists the row
    // 150 + 149 = 299 ms since the first block, so the row is still there; the next millisecond
    // completes the 300.
    time.advance(149ms);
    EXPECT_TRUE(idsOf(controller->state().friends).contains(kTheo));
    time.advance(1ms);
    const MailState& after = controller->state();
    EXPECT_EQ(idsOf(after.friends), QStringList{"user-nora"});
    // Theo's was the only fresh id, and it leaves together with his row.
    EXPECT_TRUE(after.freshIds.isEmpty());
    EXPECT_TRUE(after.departingIds.isEmpty());
    EXPECT_EQ(time.pendingSleepers(), 0);
}

TEST_F(MailBook, AFailedBlockAnswersFalseAndDisposingStopsADeparture)
{
    const auto controller = loaded();
    // The back end refuses an unknown id, so no departure may begin: no departing id and no
    // sleeper on the virtual clock.
    EXPECT_FALSE(awaitTask(controller->blockCorrespondent(QStringLiteral("nobody"))));
    EXPECT_NE(errorAs<ApiError>(controller->state().error), nullptr);
    EXPECT_TRUE(controller->state().departingIds.isEmpty());
    EXPECT_EQ(time.pendingSleepers(), 0);

    EXPECT_TRUE(awaitTask(controller->blockCorrespondent(kTheo)));
    controller->dispose();
    // Lets the cancelled departure unwind before the sleepers are counted. The time advanced
    // afterwards would have removed the row had the departure survived.
    time.flush();
    EXPECT_EQ(time.pendingSleepers(), 0);
    time.advance(300ms);
    EXPECT_TRUE(idsOf(controller->state().friends).contains(kTheo));
}

} // namespace
} // namespace qb
