// What the middleware chain costs per request on top of the client it wraps: a send and a read of
// the whole body, against an inner client that answers at once.
#include "http_middleware/circuit_breaker_middleware.h"
#include "http_middleware/headers_middleware.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/timeout_middleware.h"
#include "instant_client.h"
#include "support/bench_application.h"

#include <benchmark/benchmark.h>

namespace qb {
namespace {

const QByteArray listBody = R"({"items":[{"id":"a1","name":"Letter"}],"nextCursor":null})";

QCoro::Task<> roundTrip(HttpClient& client, HttpRequest request, qsizetype* size)
{
    StreamedResponse response = co_await client.send(std::move(request));
    const QByteArray body = co_await ByteStream::readAll(response.body);
    *size = body.size();
}

void run(benchmark::State& state, HttpClient& client)
{
    const HttpRequest request{.method = QStringLiteral("GET"), .url = QUrl("https://api.test/api/mail/v1/items")};
    qsizetype size = 0;
    for (auto _ : state) {
        auto task = roundTrip(client, request, &size);
        if (!task.isReady()) {
            state.SkipWithError("the round trip waited");
            break;
        }
    }
    benchmark::DoNotOptimize(size);
}

QList<std::shared_ptr<HttpMiddleware>> statusAndFailureSteps()
{
    return {std::make_shared<HeadersMiddleware>(HttpHeaders{{"Accept", "application/json"}}),
            std::make_shared<HeadersMiddleware>(HttpHeaders{{"User-Agent", "quillbay/0.1.0/windows"}}),
            std::make_shared<HeadersMiddleware>([](const HttpRequest&) {
                return HttpHeaders{{"Authorization", "Bearer token"}};
            }),
            std::make_shared<ThrowOnNon2xxMiddleware>(),
            std::make_shared<RetryMiddleware>(),
            std::make_shared<CircuitBreakerMiddleware>()};
}

void BareClient(benchmark::State& state)
{
    ensureWidgetApplication();
    InstantClient client(listBody);
    run(state, client);
}
BENCHMARK(BareClient);

void ChainWithoutTimeouts(benchmark::State& state)
{
    ensureWidgetApplication();
    MiddlewareClient client(std::make_shared<InstantClient>(listBody), statusAndFailureSteps());
    run(state, client);
}
BENCHMARK(ChainWithoutTimeouts);

void WholeChain(benchmark::State& state)
{
    ensureWidgetApplication();
    auto steps = statusAndFailureSteps();
    steps << std::make_shared<TimeoutMiddleware>() << std::make_shared<StreamReadTimeoutMiddleware>();
    MiddlewareClient client(std::make_shared<InstantClient>(listBody), steps);
    run(state, client);
}
BENCHMARK(WholeChain);

} // namespace
} // namespace qb
