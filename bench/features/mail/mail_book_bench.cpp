// What the mail book costs on the synthetic world: a new controller's "load mail" up to its first
// success state, answered from a warmed response store through the whole chain, and the search over a
// large book.
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/utils/controllers/make_controller.h"
#include "features/mail/state/mail_state_controller.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/token_storage.h"
#include "support/bench_application.h"
#include "support/no_refresh.h"
#include "support/synthetic_seeds.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace qb {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The back end answers after 20 ms, as a near network would, rather than after the mock's simulated
// latency. Answered at once, the revalidation of the big book would run between the turns that deliver
// the stored answer and be measured with it.
class NearNetworkSleeper final : public Sleeper {
public:
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds, std::stop_token stop = {}) override
    {
        return Sleeper::fallback().sleep(std::chrono::milliseconds(20), std::move(stop));
    }
};

// The application's stack over the mock back end of a synthetic world, with its SQLite response store.
struct MailStack {
    explicit MailStack(int friends)
        : world(MockScenario::lived, syntheticSeeds(10'000, friends)),
          factory(std::make_shared<HttpFactory>(
              std::make_shared<NetworkCache>(std::make_shared<CacheDatabase>(dir.filePath("network_cache.sqlite"))),
              noRefresh, tokens(), "quillbay/0.1.0/windows",
              [this] { return std::make_shared<MockBackend>([this]() -> MockWorld& { return world; }, sleeper); })),
          api(std::make_shared<LarkMoorAPI>(factory, mockOrigin() + "/api"))
    {
    }

    static std::shared_ptr<TokenStorage> tokens()
    {
        auto storage = std::make_shared<TokenStorage>();
        storage->setAccessToken("token");
        return storage;
    }

    QTemporaryDir dir;
    NearNetworkSleeper sleeper;
    MockWorld world;
    std::shared_ptr<HttpFactory> factory;
    std::shared_ptr<LarkMoorAPI> api;
};

// Runs one whole load (the revalidation included, so the next starts from a quiet store) and gives
// the time to its first success state.
double loadOnce(const std::shared_ptr<LarkMoorAPI>& api)
{
    const auto controller = makeController<MailStateController>(api);
    SteadyClock::time_point start;
    double firstSuccess = -1;
    QObject::connect(controller.get(), &ControllerBase::stateChanged, [&] {
        if (firstSuccess < 0 && controller->state().stateType == StateType::success)
            firstSuccess = std::chrono::duration<double>(SteadyClock::now() - start).count();
    });
    QEventLoop loop;
    bool done = false;
    start = SteadyClock::now();
    QCoro::connect(controller->loadMail(), &loop, [&] {
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    controller->dispose();
    return firstSuccess;
}

void LoadMailFromTheStore(benchmark::State& state)
{
    ensureWidgetApplication();
    MailStack stack(int(state.range(0)));
    loadOnce(stack.api); // stores the book
    for (auto _ : state) {
        const double seconds = loadOnce(stack.api);
        if (seconds < 0) {
            state.SkipWithError("no success state");
            break;
        }
        state.SetIterationTime(seconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(LoadMailFromTheStore)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void SearchTheBook(benchmark::State& state)
{
    MockWorld world(MockScenario::lived, syntheticSeeds(10'000, int(state.range(0))));
    const MailState book{.friends = world.correspondents().friends, .query = QStringLiteral("end")};
    for (auto _ : state)
        benchmark::DoNotOptimize(book.visibleFriends());
    state.counters["hits"] = double(book.visibleFriends().size());
}
BENCHMARK(SearchTheBook)->Arg(1'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
