// What the mock back end costs per request without its simulated latency: matching, body decoding, the
// world's work and the JSON answer, for the main reads and writes, on the lived world and on a made-up
// world of 10,000 received letters and 200 friends.
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "http_middleware/byte_stream.h"
#include "support/bench_application.h"
#include "support/instant_sleeper.h"
#include "support/synthetic_seeds.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace qb {
namespace {

enum class Scenery { lived, synthetic };

struct Answer {
    int status = 0;
    qsizetype bytes = 0;
};

QCoro::Task<> roundTrip(HttpClient& client, HttpRequest request, Answer* answer)
{
    StreamedResponse response = co_await client.send(std::move(request));
    const QByteArray body = co_await ByteStream::readAll(response.body);
    *answer = {response.statusCode, body.size()};
}

std::unique_ptr<MockWorld> worldOf(Scenery scenery)
{
    if (scenery == Scenery::lived)
        return std::make_unique<MockWorld>(MockScenario::lived);
    return std::make_unique<MockWorld>(MockScenario::lived, syntheticSeeds(10'000, 200));
}

QString friendId()
{
    return MockSeeds::of(MockScenario::lived).friendsDirectory.first().id;
}

HttpRequest request(const char* method, const QString& path, const JsonValue& body = {})
{
    HttpRequest built{.method = QString::fromLatin1(method), .url = QUrl(mockOrigin() + QStringLiteral("/api") + path)};
    if (!body.is_null()) {
        built.body = QByteArray::fromStdString(body.dump());
        built.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    }
    return built;
}

// Sends one request and checks that it succeeded: a route missing from the table (404) or a refused body
// stops the run instead of measuring an error answer.
bool answered(benchmark::State& state, MockBackend& backend, const HttpRequest& sent, Answer& answer)
{
    auto task = roundTrip(backend, sent, &answer);
    if (!task.isReady()) {
        state.SkipWithError("the dispatch waited");
        return false;
    }
    if (answer.status < 200 || answer.status > 299) {
        state.SkipWithError(QStringLiteral("%1 %2 answered %3")
                                .arg(sent.method, sent.url.path())
                                .arg(answer.status)
                                .toStdString()
                                .c_str());
        return false;
    }
    return true;
}

// Sends the same request again and again to a world that has answered it once already, as a live world
// has (the first read of a new world is measured apart below).
void dispatch(benchmark::State& state, Scenery scenery, const HttpRequest& sent)
{
    InstantSleeper sleeper;
    const std::unique_ptr<MockWorld> world = worldOf(scenery);
    MockBackend backend([&world]() -> MockWorld& { return *world; }, sleeper);
    Answer answer;
    if (!answered(state, backend, sent, answer))
        return;
    for (auto _ : state) {
        if (!answered(state, backend, sent, answer))
            break;
    }
    state.counters["answer_bytes"] = static_cast<double>(answer.bytes);
}

void LibraryShares(benchmark::State& state, Scenery scenery)
{
    dispatch(state, scenery, request("GET", QStringLiteral("/library/v2/shares?archived=false")));
}
BENCHMARK_CAPTURE(LibraryShares, lived, Scenery::lived);
BENCHMARK_CAPTURE(LibraryShares, synthetic, Scenery::synthetic);

// The first library read of a new world; building and dropping the world are not timed. Memory that the
// answer touches for the first time is part of the cost, and on some machines most of it.
void FirstLibraryRead(benchmark::State& state, Scenery scenery)
{
    InstantSleeper sleeper;
    const HttpRequest sent = request("GET", QStringLiteral("/library/v2/shares?archived=false"));
    Answer answer;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<MockWorld> world = worldOf(scenery);
        MockBackend backend([&world]() -> MockWorld& { return *world; }, sleeper);
        state.ResumeTiming();
        const bool ok = answered(state, backend, sent, answer);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        if (!ok)
            break;
    }
    state.counters["answer_bytes"] = static_cast<double>(answer.bytes);
}
BENCHMARK_CAPTURE(FirstLibraryRead, synthetic, Scenery::synthetic)->Unit(benchmark::kMillisecond);

void Correspondents(benchmark::State& state, Scenery scenery)
{
    dispatch(state, scenery, request("GET", QStringLiteral("/mail/v2/correspondents")));
}
BENCHMARK_CAPTURE(Correspondents, lived, Scenery::lived);
BENCHMARK_CAPTURE(Correspondents, synthetic, Scenery::synthetic);

void Conversation(benchmark::State& state, Scenery scenery)
{
    dispatch(state, scenery, request("GET", QStringLiteral("/mail/v2/correspondents/%1/shares").arg(friendId())));
}
BENCHMARK_CAPTURE(Conversation, lived, Scenery::lived);
BENCHMARK_CAPTURE(Conversation, synthetic, Scenery::synthetic);

// Every send adds a letter to the outbox; sending reads none of them, so the growth does not skew it.
void Send(benchmark::State& state, Scenery scenery)
{
    const JsonValue body{{"mediaId", MockCatalog::trackAt(1).id.toStdString()},
                         {"recipientIds", {friendId().toStdString()}},
                         {"vibe", "joy"},
                         {"note", "for the way home"}};
    dispatch(state, scenery, request("POST", QStringLiteral("/shares/v2"), body));
}
BENCHMARK_CAPTURE(Send, lived, Scenery::lived);
BENCHMARK_CAPTURE(Send, synthetic, Scenery::synthetic);

void Introspect(benchmark::State& state, Scenery scenery)
{
    dispatch(state, scenery, request("POST", QStringLiteral("/auth/v1/introspect")));
}
BENCHMARK_CAPTURE(Introspect, lived, Scenery::lived);
BENCHMARK_CAPTURE(Introspect, synthetic, Scenery::synthetic);

} // namespace
} // namespace qb
