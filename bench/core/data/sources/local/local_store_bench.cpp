#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace qb {
namespace {

const QString key = "GET:https://api.example/api/library/v1/shares?limit=50";

CachedResponse response(qsizetype bodyBytes)
{
    CachedResponse r;
    r.statusCode = 200;
    r.body = QByteArray(bodyBytes, 'x');
    r.headers =
        HttpHeaders{{"Content-Type", "application/json"}, {"ETag", "\"abc,def\""}, {"Cache-Control", "private"}};
    r.reasonPhrase = "OK";
    r.contentLength = bodyBytes;
    return r;
}

struct Store {
    QTemporaryDir dir;
    std::shared_ptr<CacheDatabase> database =
        std::make_shared<CacheDatabase>(dir.filePath(QStringLiteral("network_cache.sqlite")));
    NetworkCache cache{database};
};

void CacheSet(benchmark::State& state)
{
    Store store;
    const CachedResponse r = response(state.range(0));
    for (auto _ : state)
        awaitTask(store.cache.set(key, r, store.cache.generation()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void CacheGet(benchmark::State& state)
{
    Store store;
    awaitTask(store.cache.set(key, response(state.range(0)), store.cache.generation()));
    for (auto _ : state) {
        auto found = awaitTask(store.cache.get(key));
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

QCoro::Task<> writeAll(NetworkCache& cache, int count, bool burst, bool* done)
{
    const CachedResponse r = response(5 * 1024);
    if (burst) {
        std::vector<QCoro::Task<>> writes;
        for (int i = 0; i < count; ++i)
            writes.push_back(cache.set(key + QString::number(i), r, cache.generation()));
        for (auto& write : writes)
            co_await std::move(write);
    } else {
        for (int i = 0; i < count; ++i)
            co_await cache.set(key + QString::number(i), r, cache.generation());
    }
    *done = true;
}

// Gaps between turns of the event loop, in 10 µs buckets; the last bucket holds everything longer.
class GapHistogram {
public:
    void add(std::chrono::steady_clock::duration gap)
    {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(gap).count();
        ++_buckets[std::min<size_t>(size_t(us / 10), _buckets.size() - 1)];
        _total += 1;
        _longest = std::max(_longest, gap);
    }
    double longestMs() const { return std::chrono::duration<double, std::milli>(_longest).count(); }
    double percentileMs(double p) const
    {
        const auto wanted = quint64(double(_total) * p);
        quint64 seen = 0;
        for (size_t i = 0; i < _buckets.size(); ++i) {
            seen += _buckets[i];
            if (seen > wanted)
                return double(i + 1) * 0.01;
        }
        return longestMs();
    }

private:
    std::vector<quint64> _buckets = std::vector<quint64>(10'000); // up to 100 ms
    quint64 _total = 0;
    std::chrono::steady_clock::duration _longest{};
};

// The longest the UI event loop went without turning while 1000 writes of 5 KB ran: a zero-interval
// timer fires on every turn of the loop, so the widest gap between two firings is the worst stall.
// On a shared machine single gaps also include the thread being preempted, so the 99.9th percentile
// of the gaps is reported beside the maximum. Arg 0 awaits each write before the next; arg 1 starts
// all of them at once.
void UiStallDuring1000Writes(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    GapHistogram gaps;
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        awaitTask(store.cache.get(key)); // the file is open and created before measuring
        state.ResumeTiming();

        QEventLoop loop;
        QTimer tick;
        tick.setInterval(0);
        Clock::time_point last = Clock::now();
        bool done = false;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            gaps.add(now - last);
            last = now;
            if (done)
                loop.quit();
        });
        tick.start();
        auto writes = writeAll(store.cache, 1000, state.range(0) == 1, &done);
        loop.exec();
    }
    state.counters["max_stall_ms"] = gaps.longestMs();
    state.counters["p999_stall_ms"] = gaps.percentileMs(0.999);
}

BENCHMARK(CacheSet)->Arg(5 * 1024)->Arg(100 * 1024)->Arg(1024 * 1024)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CacheGet)->Arg(5 * 1024)->Arg(100 * 1024)->Arg(1024 * 1024)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(UiStallDuring1000Writes)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qb

// Futures are awaited through the event loop, so the benchmarks run inside an application.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
