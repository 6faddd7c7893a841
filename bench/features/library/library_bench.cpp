// What the library costs on a library of 10,000 letters (the mock dispatch benchmark's made-up world):
// reading a long search query, deriving the screen's four lists for a new state and reading them again,
// merging a snapshot, and a load answered from the response store, from the request to the first success.
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/library_share_writer.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/data/sources/remote/rest_core.h"
#include "core/utils/controllers/make_controller.h"
#include "features/library/state/library_snapshot_merge.h"
#include "features/library/state/library_state_controller.h"
#include "features/library/state/query/library_search_query_parser.h"
#include "features/library/state/query/library_vibe_terms.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/json_answer.h"
#include "http_middleware/token_storage.h"
#include "support/bench_application.h"
#include "support/mock/mock_sleeper.h"
#include "support/no_refresh.h"
#include "support/synthetic_seeds.h"
#include "json/json_writer.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace qb {
namespace {

using SteadyClock = std::chrono::steady_clock;

const QList<LibraryShare>& syntheticLibrary()
{
    static const QList<LibraryShare> shares = syntheticSeeds(10'000, 200).libraryShares;
    return shares;
}

VibeResolver english()
{
    return [](const QString& term) { return resolveVibeTerm(term, Language::en); };
}

// Every operator, quoted and bare, repeated statuses and vibes, and plain text between them.
const QString kQuery = QStringLiteral(
    R"(evening from:alex artist:"Mary Jane Trio" songs vibe:quiet status:new for the road FROM:"Friend 12" )"
    R"(vibe:ten artist:duo status:reacted and some more plain words vibe:lo from:bo status:listened end)");

void ParseQuery(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LibrarySearchQueryParser::parse(kQuery));
    state.counters["chars"] = double(kQuery.size());
}
BENCHMARK(ParseQuery)->Unit(benchmark::kMicrosecond);

// Every tenth share arrived, every hundredth departs, and the filters take plain text, a sender, vibes
// and a status.
LibraryState searchedLibrary()
{
    const QList<LibraryShare>& shares = syntheticLibrary();
    QSet<QString> arrivals;
    QHash<QString, LibraryDeparture> departing;
    for (qsizetype i = 0; i < shares.size(); i += 10)
        arrivals.insert(shares.at(i).id);
    for (qsizetype i = 5; i < shares.size(); i += 100)
        departing.insert(shares.at(i).id, i % 200 == 5 ? LibraryDeparture::movedOut : LibraryDeparture::vanished);
    const LibrarySearchFilters filters =
        LibrarySearchQueryParser::parse("e from:friend vibe:quiet status:fresh").applyTo({}, english());
    return {.stateType = StateType::success,
            .entries = shares,
            .arrivalIds = arrivals,
            .departing = departing,
            .filters = filters};
}

void readLists(const LibraryState& library)
{
    benchmark::DoNotOptimize(library.arrivalEntries().size());
    benchmark::DoNotOptimize(library.libraryEntries().size());
    benchmark::DoNotOptimize(library.archiveEntries().size());
    benchmark::DoNotOptimize(library.freshCount());
}

void DeriveLists(benchmark::State& state)
{
    const LibraryState base = searchedLibrary();
    for (auto _ : state) {
        const LibraryState next = base.copyWith({});
        readLists(next);
    }
    state.counters["shown"] = double(base.libraryEntries().size() + base.archiveEntries().size());
}
BENCHMARK(DeriveLists)->Unit(benchmark::kMillisecond);

void ReadListsAgain(benchmark::State& state)
{
    const LibraryState library = searchedLibrary();
    readLists(library);
    for (auto _ : state)
        readLists(library);
}
BENCHMARK(ReadListsAgain)->Unit(benchmark::kNanosecond);

// The live half again with 1 % of its shares changed, 1 % gone and 1 % new.
void MergeSnapshot(benchmark::State& state)
{
    const QList<LibraryShare>& entries = syntheticLibrary();
    QList<LibraryShare> snapshot;
    int step = 0;
    for (const LibraryShare& share : entries) {
        if (share.archived)
            continue;
        switch (step++ % 100) {
        case 0:
            continue;
        case 1:
            snapshot.append(share.copyWith({.listened = !share.listened}));
            break;
        case 2:
            snapshot.append(share);
            snapshot.append(share);
            snapshot.last().id += QStringLiteral("-new");
            break;
        default:
            snapshot.append(share);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LibrarySnapshotMerge::of(entries, {}, false, snapshot));
    state.counters["snapshot"] = double(snapshot.size());
}
BENCHMARK(MergeSnapshot)->Unit(benchmark::kMillisecond);

// The live half's answer as the back end writes it.
CachedResponse libraryAnswer()
{
    MockWorld world(MockScenario::lived, syntheticSeeds(10'000, 200));
    const QList<LibraryShare> shares = world.library();
    CachedResponse answer;
    answer.statusCode = 200;
    answer.body = MockReplies::writtenPage(shares.size(), {},
                                           [&](JsonWriter& w, qsizetype i) { writeLibraryShare(w, shares.at(i)); });
    answer.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return answer;
}

// The two halves of reading that answer once it is out of the store: the text to a JSON value, and the
// value to shares.
void DecodeAnswer(benchmark::State& state)
{
    const CachedResponse answer = libraryAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonAnswer::decodeObject(answer, "GET", "/library/v2/shares"));
    state.counters["bytes"] = double(answer.body.size());
}
BENCHMARK(DecodeAnswer)->Unit(benchmark::kMillisecond);

void ParseAnswer(benchmark::State& state)
{
    const JsonValue object = *JsonAnswer::decodeObject(libraryAnswer(), "GET", "/library/v2/shares");
    const JsonParser<LibraryShare> reader = LibraryShare::fromJson;
    for (auto _ : state)
        benchmark::DoNotOptimize(RestCore::parsePage<LibraryShare>(object, "/library/v2/shares", reader));
}
BENCHMARK(ParseAnswer)->Unit(benchmark::kMillisecond);

QCoro::Task<> loadThenQuit(std::shared_ptr<LibraryStateController> controller, QEventLoop* loop)
{
    co_await controller->loadLibrary();
    loop->quit();
}

// From "load library" to the controller's first success, answered from the store. The back end holds
// the revalidation until then (the mock's own cost is measured by the dispatch benchmark); then it
// answers and the load ends, so the next one starts from a quiet store.
double loadOnce(const std::shared_ptr<LarkMoorAPI>& api, MockSleeper& backEnd)
{
    const auto controller = makeController<LibraryStateController>(api);
    QEventLoop loop;
    const auto start = SteadyClock::now();
    double firstSuccess = -1;
    QObject::connect(controller.get(), &ControllerBase::stateChanged, &loop, [&] {
        if (firstSuccess >= 0 || controller->state().stateType != StateType::success)
            return;
        firstSuccess = std::chrono::duration<double>(SteadyClock::now() - start).count();
        QMetaObject::invokeMethod(
            &loop, [&backEnd] { backEnd.endAll(); }, Qt::QueuedConnection);
    });
    QCoro::Task<> load = loadThenQuit(controller, &loop);
    if (!load.isReady())
        loop.exec();
    controller->dispose();
    return firstSuccess;
}

void LoadFromTheStore(benchmark::State& state)
{
    ensureWidgetApplication();
    MockSleeper backEnd;
    MockWorld world(MockScenario::lived, syntheticSeeds(10'000, 200));
    QTemporaryDir dir;
    auto cache = std::make_shared<NetworkCache>(std::make_shared<CacheDatabase>(dir.filePath("network_cache.sqlite")));
    auto tokens = std::make_shared<TokenStorage>();
    tokens->setAccessToken("token");
    auto factory = std::make_shared<HttpFactory>(cache, noRefresh, tokens, "quillbay/0.1.0/windows", [&] {
        return std::make_shared<MockBackend>([&world]() -> MockWorld& { return world; }, backEnd);
    });
    const auto api = std::make_shared<LarkMoorAPI>(factory, mockOrigin() + QStringLiteral("/api"));
    loadOnce(api, backEnd); // stores the library
    backEnd.hold = true;
    for (auto _ : state)
        state.SetIterationTime(loadOnce(api, backEnd));
}
BENCHMARK(LoadFromTheStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace qb
