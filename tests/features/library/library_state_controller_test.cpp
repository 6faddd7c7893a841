#include "core/data/models/reaction.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "features/library/state/library_state_controller.h"
#include "features/profile/models/update_profile_request.h"
#include "library_test_support.h"
#include "support/await_task.h"
#include "support/http/problem_answer.h"
#include "support/ids_of.h"

#include <QUrlQuery>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString kLibraryPath = QStringLiteral("/api/library/v2/shares");
const QStringList kArrivals{"lib-sim-001", "lib-sim-002"};
// The lived library's reacted live shares, which a hold of 0 hours archives at the next read.
const QStringList kReacted{"lib-010",       "lib-011",       "lib-012", "lib-013",
                           "lib-reply-001", "lib-reply-002", "lib-020", "lib-021"};

class LibraryController : public LivedStack {
protected:
    void release() override
    {
        controller->dispose();
        controller.reset();
    }

    const LibraryState& state() const { return controller->state(); }
    void load() { awaitTask(controller->loadLibrary()); }
    QStringList live() const { return idsOf(state().libraryEntries()); }
    QStringList archive() const { return idsOf(state().archiveEntries()); }
    QStringList arrivals() const
    {
        QStringList ids = state().arrivalIds.values();
        ids.sort();
        return ids;
    }
    const LibraryShare& entry(const QString& id) const
    {
        const auto& entries = state().entries;
        const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const auto& s) { return s.id == id; });
        if (found == entries.cend())
            throw std::out_of_range("no entry " + id.toStdString());
        return *found;
    }
    // GET reads of one half of the library.
    int reads(bool archived) const
    {
        const QString half = archived ? QStringLiteral("true") : QStringLiteral("false");
        const QList<HttpRequest> all = received();
        return int(std::count_if(all.cbegin(), all.cend(), [&](const HttpRequest& r) {
            return r.method == u"GET" && r.url.path() == kLibraryPath &&
                   QUrlQuery(r.url).queryItemValue(QStringLiteral("archived")) == half;
        }));
    }
    // The visit and the read that follows it: the mock delivers two simulated shares.
    void visit() { awaitTask(controller->beginVisit()); }
    void heldUntil(qsizetype count)
    {
        runUntil(time, [&] { return delays.pending().size() >= count; });
    }

    std::shared_ptr<LibraryStateController> controller = makeController<LibraryStateController>(sharedApi());
};

TEST_F(LibraryController, TheFirstLoadHasNoArrivals)
{
    load();
    EXPECT_EQ(state().stateType, StateType::success);
    EXPECT_EQ(state().entries.size(), 15);
    EXPECT_TRUE(state().arrivalIds.isEmpty());
    EXPECT_EQ(reads(false), 1);
    EXPECT_EQ(reads(true), 0);
    EXPECT_TRUE(log.contains("[LibraryStateController] Loaded 15 entries (0 arrived)"));
}

TEST_F(LibraryController, AVisitBringsArrivalsWhileTheUserWatchesTheTop)
{
    load();
    visit();
    EXPECT_EQ(arrivals(), kArrivals);
    EXPECT_EQ(idsOf(state().arrivalEntries()).size(), 2);
    EXPECT_FALSE(live().contains("lib-sim-001"));
    EXPECT_EQ(sentTo("PUT", "/api/visits/v1/library"), 1);
    EXPECT_TRUE(log.contains("[LibraryStateController] Visit began: 17 entries (2 arrived)"));
    awaitTask(controller->endVisit());
    time.flush();
    EXPECT_EQ(sentTo("PUT", "/api/visits/v1/library"), 2);
}

TEST_F(LibraryController, WhileSearchingOrSortingOldestFirstNewSharesJoinTheListAtOnce)
{
    load();
    controller->search(QStringLiteral("status:fresh"), [](const QString&) { return QList<Vibe>(); });
    visit();
    EXPECT_TRUE(state().arrivalIds.isEmpty());
    EXPECT_TRUE(live().contains("lib-sim-001") && live().contains("lib-sim-002"));

    controller->clearSearch();
    controller->toggleSortDirection();
    visit(); // the last simulated share
    EXPECT_TRUE(state().arrivalIds.isEmpty());
    EXPECT_EQ(live().last(), "lib-sim-003");
}

struct FoldCase {
    const char* what;
    std::function<void(LibraryStateController&)> act;
    bool folds;
};

class LibraryArrivalFolding : public LibraryController, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(LibraryArrivalFolding, FoldsArrivalsOrKeepsThem)
{
    load();
    visit();
    ASSERT_EQ(arrivals(), kArrivals);
    GetParam().act(*controller);
    time.flush();
    EXPECT_EQ(state().arrivalIds.isEmpty(), GetParam().folds);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, LibraryArrivalFolding,
    ::testing::Values(
        FoldCase{"search", [](auto& c) { c.search(QStringLiteral("x"), [](const QString&) { return QList<Vibe>(); }); },
                 true},
        FoldCase{"setView", [](auto& c) { c.setView(LibraryView::archive); }, true},
        FoldCase{"toggleSortDirection", [](auto& c) { c.toggleSortDirection(); }, true},
        FoldCase{"markListened", [](auto& c) { awaitTask(c.markListened(QStringLiteral("lib-sim-001"))); }, true},
        FoldCase{"clearSearch", [](auto& c) { c.clearSearch(); }, false},
        FoldCase{"toggleArchive", [](auto& c) { awaitTask(c.toggleArchive(QStringLiteral("lib-sim-001"))); }, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LibraryController, ASharesMissingFromItsHalfDepartsAfter300Ms)
{
    load();
    awaitTask(api.updateProfile({.libraryAutoArchiveAfterHours = qint64(0)}));
    awaitTask(controller->refresh());
    EXPECT_EQ(state().entries.size(), 15);
    for (const QString& id : kReacted)
        EXPECT_EQ(state().departing.value(id, LibraryDeparture::movedOut), LibraryDeparture::vanished)
            << id.toStdString();

    // lib-010 comes back within the 300 ms; the others are missing again while they depart and leave at once.
    time.advance(200ms);
    world().updateShare(QStringLiteral("lib-010"), std::nullopt, false);
    awaitTask(controller->refresh());
    EXPECT_EQ(state().entries.size(), 8);
    EXPECT_FALSE(state().isDeparting("lib-010"));
    EXPECT_EQ(state().departing.size(), 7);

    time.advance(100ms);
    EXPECT_EQ(state().entries.size(), 8);
    EXPECT_TRUE(state().departing.isEmpty());
    EXPECT_TRUE(live().contains("lib-010"));
    EXPECT_EQ(time.pendingSleepers(), 0);
}

TEST_F(LibraryController, AVanishedShareStaysItsWholeDeparture)
{
    load();
    awaitTask(api.updateProfile({.libraryAutoArchiveAfterHours = qint64(0)}));
    awaitTask(controller->refresh());
    time.advance(299ms);
    EXPECT_EQ(state().entries.size(), 15);
    time.advance(1ms);
    EXPECT_EQ(state().entries.size(), 7);
    EXPECT_TRUE(state().departing.isEmpty());
}

TEST_F(LibraryController, AnArchivedShareShowsInTheLiveListFor300MsThenOnlyInTheArchive)
{
    load();
    awaitTask(controller->toggleArchive(QStringLiteral("lib-001")));
    EXPECT_TRUE(entry("lib-001").archived);
    EXPECT_TRUE(live().contains("lib-001"));
    EXPECT_FALSE(archive().contains("lib-001"));
    EXPECT_TRUE(log.contains("[LibraryStateController] Toggled archive on lib-001 -> true"));

    time.advance(300ms);
    EXPECT_FALSE(live().contains("lib-001"));
    EXPECT_EQ(archive(), QStringList{"lib-001"});
    EXPECT_TRUE(state().departing.isEmpty());
}

TEST_F(LibraryController, DisposingStopsEveryDepartureTimer)
{
    load();
    awaitTask(controller->toggleArchive(QStringLiteral("lib-001")));
    EXPECT_EQ(time.pendingSleepers(), 1);
    controller->dispose();
    EXPECT_EQ(time.pendingSleepers(), 0);
    EXPECT_TRUE(state().isDeparting("lib-001"));
}

TEST_F(LibraryController, TheArchiveHalfLoadsOnceOnTheFirstSwitchAndThenWithEveryRefresh)
{
    load();
    controller->setView(LibraryView::archive);
    runUntil(time, [&] { return archive().size() == 2; });
    EXPECT_EQ(archive(), QStringList({"lib-030", "lib-031"}));
    controller->setView(LibraryView::library);
    controller->setView(LibraryView::archive);
    time.flush();
    EXPECT_EQ(reads(true), 1);

    awaitTask(controller->refresh());
    EXPECT_EQ(reads(true), 2);
    EXPECT_EQ(reads(false), 2);
    // The archive stays newest first whatever the live list's order.
    controller->toggleSortDirection();
    EXPECT_EQ(archive(), QStringList({"lib-030", "lib-031"}));
}

TEST_F(LibraryController, AFailingArchiveHalfChangesNothingAndReportsNothing)
{
    load();
    const LibraryState before = state();
    script("GET", kLibraryPath, 422, problem(422, "VALIDATION_ERROR"));
    controller->setView(LibraryView::archive);
    runUntil(time, [&] { return reads(true) == 1; });
    time.flush();
    EXPECT_EQ(state(), before.copyWith({.view = LibraryView::archive}));
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

TEST_F(LibraryController, ActionsShowAtOnceAndKeepTheBackEndsCopy)
{
    load();
    const QString id = QStringLiteral("lib-001");
    awaitTask(controller->markListened(id));
    EXPECT_TRUE(entry(id).listened);
    EXPECT_EQ(sentTo("PATCH", "/api/shares/v2/lib-001"), 1);

    awaitTask(controller->react(id, Reaction::good, QStringLiteral("Loved it")));
    EXPECT_TRUE(log.contains("[LibraryStateController] Reacted Reaction.good on lib-001"));

    // Without a message the current one goes again; the reaction shows while the back end holds it.
    delays.hold = true;
    QCoro::Task<> reacting = controller->react(id, Reaction::fire);
    heldUntil(1);
    EXPECT_EQ(entry(id).reaction, Reaction::fire);
    EXPECT_EQ(entry(id).reactionMessage, "Loved it");
    EXPECT_EQ(entry(id).reactedAt, time.now().toLocal());
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(reacting));
    const HttpRequest sent = received().last();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(JsonValue::parse(sent.body.toStdString()).value("message", ""), "Loved it");
    EXPECT_EQ(entry(id).reaction, Reaction::fire);

    awaitTask(controller->resetReaction(id));
    EXPECT_EQ(entry(id).reaction, std::nullopt);
    EXPECT_EQ(entry(id).reactionMessage, std::nullopt);
    EXPECT_TRUE(log.contains("[LibraryStateController] Reaction reset on lib-001"));
    EXPECT_EQ(state().error, nullptr);
}

TEST_F(LibraryController, ARefusedActionRestoresOnlyTheTouchedShare)
{
    load();
    delays.hold = true;
    // Another device archives lib-002; the archive half brings it while the reaction is under way.
    world().updateShare(QStringLiteral("lib-002"), std::nullopt, true);
    controller->setView(LibraryView::archive);
    heldUntil(1);
    QCoro::Task<> reacting = controller->react(QStringLiteral("lib-001"), Reaction::good, QStringLiteral("nsfw"));
    heldUntil(2);
    EXPECT_EQ(entry("lib-001").reaction, Reaction::good);
    delays.end(0);
    runUntil(time, [&] { return entry("lib-002").archived; });
    delays.end(1);
    awaitTask(std::move(reacting));

    EXPECT_EQ(entry("lib-001").reaction, std::nullopt);
    EXPECT_EQ(entry("lib-001").reactionMessage, std::nullopt);
    EXPECT_TRUE(entry("lib-002").archived);
    ASSERT_NE(errorAs<ApiError>(state().error), nullptr);
    EXPECT_EQ(errorAs<ApiError>(state().error)->code, ApiErrorCode::contentRejected);
}

TEST_F(LibraryController, ARefusedArchiveLeavesNoDepartureAndNoTimer)
{
    load();
    script("PATCH", "/api/shares/v2/lib-001", 422, problem(422, "VALIDATION_ERROR"));
    awaitTask(controller->toggleArchive(QStringLiteral("lib-001")));
    EXPECT_FALSE(entry("lib-001").archived);
    EXPECT_TRUE(state().departing.isEmpty());
    EXPECT_EQ(time.pendingSleepers(), 0);
    EXPECT_TRUE(live().contains("lib-001"));
    ASSERT_NE(errorAs<ApiError>(state().error), nullptr);
    EXPECT_EQ(errorAs<ApiError>(state().error)->status, 422);
}

// A share a sync or a departure took away after the press: where the action needs the share it does
// nothing, and that is no fault.
TEST_F(LibraryController, UnknownIdsChangeAndReportNothingWhereAShareIsTaken)
{
    ServiceOverride<ControllerObserver> observer{AppControllerObserver::instance()};
    load();
    const LibraryState before = state();
    awaitTask(controller->react(QStringLiteral("nope"), Reaction::good));
    awaitTask(controller->toggleArchive(QStringLiteral("nope")));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(sentTo("PUT", "/api/shares/v2/nope/reaction"), 0);
    EXPECT_EQ(sentTo("PATCH", "/api/shares/v2/nope"), 0);
    EXPECT_EQ(log.lines(LogLevel::error), QStringList());

    awaitTask(controller->markListened(QStringLiteral("nope")));
    awaitTask(controller->resetReaction(QStringLiteral("nope")));
    EXPECT_EQ(sentTo("PATCH", "/api/shares/v2/nope"), 1);
    EXPECT_EQ(sentTo("DELETE", "/api/shares/v2/nope/reaction"), 1);
    EXPECT_EQ(state().entries, before.entries);
    ASSERT_NE(errorAs<ApiError>(state().error), nullptr);
    EXPECT_EQ(errorAs<ApiError>(state().error)->status, 404);
}

TEST_F(LibraryController, FailuresOfLoadsRefreshesAndVisits)
{
    // Nothing loaded yet: failure.
    script("GET", kLibraryPath, 422, problem(422, "VALIDATION_ERROR"));
    load();
    EXPECT_EQ(state().stateType, StateType::failure);
    EXPECT_NE(errorAs<ApiError>(state().error), nullptr);

    // A success clears the error; with data a failed load keeps success.
    load();
    EXPECT_EQ(state().stateType, StateType::success);
    EXPECT_EQ(state().error, nullptr);
    awaitTask(cache->clear());
    script("GET", kLibraryPath, 422, problem(422, "VALIDATION_ERROR"));
    load();
    EXPECT_EQ(state().stateType, StateType::success);
    EXPECT_EQ(state().entries.size(), 15);
    EXPECT_NE(errorAs<ApiError>(state().error), nullptr);

    // A refresh's failure reaches the caller too.
    load();
    script("GET", kLibraryPath, 422, problem(422, "VALIDATION_ERROR"));
    EXPECT_THROW(awaitTask(controller->refresh()), ApiError);
    EXPECT_EQ(state().stateType, StateType::success);
    EXPECT_NE(errorAs<ApiError>(state().error), nullptr);

    // A visit whose read fails changes nothing.
    const LibraryState before = state();
    script("GET", kLibraryPath, 422, problem(422, "VALIDATION_ERROR"));
    visit();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(log.lines(LogLevel::warning).filter(QStringLiteral("[LibraryStateController]")).isEmpty());

    // A visit report that fails is one warning.
    script("PUT", "/api/visits/v1/library", 422, problem(422, "VALIDATION_ERROR"));
    visit();
    time.flush();
    const QStringList warnings = log.lines(LogLevel::warning).filter(QStringLiteral("[LibraryStateController]"));
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.first().startsWith("[LibraryStateController] Failed to mark library visited: ApiError"))
        << warnings.first().toStdString();
}

} // namespace
} // namespace qb
