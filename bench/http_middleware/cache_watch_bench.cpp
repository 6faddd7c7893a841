// How long a watched read answered from the response store takes to its first event, through the
// application's whole chain as the factory builds it: the store read, every middleware, the buffering
// of the body, and the start of the revalidation that runs beside it.
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/token_storage.h"
#include "instant_client.h"
#include "support/bench_application.h"
#include "support/no_refresh.h"

#include <QCoroAsyncGenerator>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace qb {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Reads the whole watch (the revalidation included, so the next one starts from a quiet store) and
// notes when its first event came.
QCoro::Task<> watchOnce(MiddlewareClient* client, QUrl url, double* firstEventSeconds, QEventLoop* loop)
{
    const auto start = SteadyClock::now();
    bool first = true;
    QCORO_FOREACH(const WatchEvent& event, client->watchGet(url))
    {
        if (first) {
            *firstEventSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
            first = false;
        }
        benchmark::DoNotOptimize(event.response.body.size());
    }
    loop->quit();
}

double watch(MiddlewareClient& client, const QUrl& url)
{
    QEventLoop loop;
    double firstEventSeconds = 0;
    auto task = watchOnce(&client, url, &firstEventSeconds, &loop);
    if (!task.isReady())
        loop.exec();
    return firstEventSeconds;
}

void FirstWatchEventFromTheStore(benchmark::State& state)
{
    ensureWidgetApplication();
    QTemporaryDir dir;
    auto cache = std::make_shared<NetworkCache>(std::make_shared<CacheDatabase>(dir.filePath("network_cache.sqlite")));
    auto storage = std::make_shared<TokenStorage>();
    storage->setAccessToken("token");
    const QByteArray body(state.range(0), 'x');
    HttpFactory factory(cache, noRefresh, storage, "quillbay/0.1.0/windows",
                        [body] { return std::make_shared<InstantClient>(body); });
    const auto client = factory.client("larkmoor");
    const QUrl url("https://api.test/api/library/v1/shares?limit=50");
    watch(*client, url); // stores the answer

    for (auto _ : state)
        state.SetIterationTime(watch(*client, url));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(FirstWatchEventFromTheStore)
    ->Arg(5 * 1024)
    ->Arg(100 * 1024)
    ->Arg(1024 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
