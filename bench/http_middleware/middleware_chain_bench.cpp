// What the middleware chain costs per request on top of the client it wraps: a send and a read of
// the whole body, against an inner client that answers at once.
#include "http_middleware/circuit_breaker_middleware.h"
#include "http_middleware/headers_middleware.h"
#include "http_middleware/memory_byte_stream.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/retry_middleware.h"
#include "http_middleware/stream_read_timeout_middleware.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/timeout_middleware.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// Timers and queued calls need an application object.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_http_middleware";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class InstantClient final : public HttpClient {
public:
    QCoro::Task<StreamedResponse> send(HttpRequest request) override
    {
        StreamedResponse response;
        response.statusCode = 200;
        response.headers = _headers;
        response.contentLength = _body.size();
        response.request = std::move(request);
        response.body = std::make_shared<MemoryByteStream>(_body);
        co_return response;
    }
    void close() override {}

private:
    HttpHeaders _headers{{"Content-Type", "application/json"}};
    QByteArray _body = R"({"items":[{"id":"a1","name":"Letter"}],"nextCursor":null})";
};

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
    ensureApplication();
    InstantClient client;
    run(state, client);
}
BENCHMARK(BareClient);

void ChainWithoutTimeouts(benchmark::State& state)
{
    ensureApplication();
    MiddlewareClient client(std::make_shared<InstantClient>(), statusAndFailureSteps());
    run(state, client);
}
BENCHMARK(ChainWithoutTimeouts);

void WholeChain(benchmark::State& state)
{
    ensureApplication();
    auto steps = statusAndFailureSteps();
    steps << std::make_shared<TimeoutMiddleware>() << std::make_shared<StreamReadTimeoutMiddleware>();
    MiddlewareClient client(std::make_shared<InstantClient>(), steps);
    run(state, client);
}
BENCHMARK(WholeChain);

} // namespace
} // namespace qb
