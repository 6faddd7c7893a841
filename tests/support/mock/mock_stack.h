#pragma once

#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/token_storage.h"
#include "support/borrowed.h"
#include "support/fake_time.h"
#include "support/http/recording_http_client.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"
#include "support/mock/mock_sleeper.h"
#include "support/mock/scripted_answers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb {

// An answer as a test reads it: the head and the whole body.
struct MockAnswer {
    int status = 0;
    QByteArray body;
    HttpHeaders headers;
    std::optional<qint64> contentLength;

    JsonValue json() const { return JsonValue::parse(body.toStdString()); }
};

// One row of a route family's contract table: a request, and the status it answers with the problem's
// code and detail when `code` is given.
struct RouteCase {
    QString method;
    QString path;
    QByteArray body = {};
    int status = 200;
    QString code = {};
    QString detail = {};
};

// The application's HTTP stack in the mock environment: the factory with its whole chain, `api` over it,
// and one SQLite database in a temporary folder holding the response store and the drafts; each named
// client is over its own mock back end, all of them over one scenario controller's world. Virtual time;
// the back end's delay is none unless the test holds it through `delays`.
//
// Scripted answers replace the back end's for matching requests and are recorded like the rest. The
// chain still runs over them: the retry middleware repeats GET, PUT and DELETE on 408, 429, 5xx and
// transport errors after 200, 400 and 800 ms, so a test of such a failure scripts it untilRemoved and
// advances `time` past the retries, or scripts a 4xx, which no middleware repeats.
class MockStack : public ::testing::Test {
protected:
    static constexpr auto kToken = "mock-test-token";

    MockStack()
    {
        time.keepPaceWith([this] { return workersBusy(); });
    }
    void SetUp() override { tokens->setAccessToken(QString::fromLatin1(kToken)); }
    void TearDown() override;

    using Times = ScriptedAnswers::Times;

    MockWorld& world() const { return scenario->world(); }
    // A fresh world of `chosen`; call it in SetUp, before the first request.
    void useScenario(MockScenario chosen);
    std::shared_ptr<MiddlewareClient> larkmoor() { return factory->client(QStringLiteral("larkmoor")); }
    std::shared_ptr<MiddlewareClient> bare() { return factory->client(QStringLiteral("bare"), false); }

    static HttpRequest request(QString method, const QString& path, QByteArray body = {},
                               std::optional<QString> contentType = QStringLiteral("application/json"));
    // The answer whatever its status: through a client without middlewares.
    MockAnswer raw(HttpRequest request);
    // Through the whole chain; error statuses raise ApiError.
    MockAnswer call(HttpRequest request);
    // Sends every case in order, each through a client without middlewares, and checks its answer.
    void expectAnswers(std::initializer_list<RouteCase> cases);
    // Lets the requests still under way end: each round waits for the statements the store's worker was
    // asked for before it, and the next for what those started.
    void drainStore();
    // The store's worker or the image pool has work under way, which fake time waits for.
    bool workersBusy() const;
    // Every request the back ends were handed, all clients together.
    QList<HttpRequest> received() const;
    // How many of them had this method and URL path (the path includes "/api").
    int sentTo(const QString& method, const QString& path) const;

    // The next request with this method and URL path (every one, for untilRemoved) is answered with
    // `status` and `body`, or fails with a TransportError, in place of the back end.
    void script(QString method, QString path, int status, QByteArray body = {}, Times times = Times::once);
    void scriptTransportError(QString method, QString path, Times times = Times::once);
    void unscript(const QString& method, const QString& path);

    FakeTime time;
    LogCapture log;
    MockSleeper delays;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<MockScenarioController> scenario = std::make_shared<MockScenarioController>(preferences);
    QTemporaryDir dir;
    std::shared_ptr<CacheDatabase> database =
        std::make_shared<CacheDatabase>(dir.filePath(QStringLiteral("network_cache.sqlite")));
    std::shared_ptr<NetworkCache> cache = std::make_shared<NetworkCache>(database);
    std::shared_ptr<SqliteDraftStore> drafts = std::make_shared<SqliteDraftStore>(database);
    LocalTraces traces{cache, drafts, preferences};
    std::shared_ptr<ScriptedAnswers> scripted = std::make_shared<ScriptedAnswers>();
    std::shared_ptr<TokenStorage> tokens = std::make_shared<TokenStorage>();
    QList<std::shared_ptr<RecordingHttpClient>> backends;
    int refreshes = 0;
    std::shared_ptr<HttpFactory> factory = std::make_shared<HttpFactory>(
        cache,
        [this] {
            ++refreshes;
            return refreshedToken();
        },
        tokens, QStringLiteral("quillbay/0.1.0/windows"),
        [this] {
            backends.append(std::make_shared<RecordingHttpClient>(
                std::make_shared<ScriptedHttpClient>(MockBackend::live(scenario, delays), scripted)));
            return backends.last();
        });
    LarkMoorAPI api{factory, mockOrigin() + QStringLiteral("/api")};
    // `api` for controllers that keep their collaborators shared; the fixture outlives them.
    std::shared_ptr<LarkMoorAPI> sharedApi() { return borrowed(api); }

private:
    static QCoro::Task<std::optional<QString>> refreshedToken();
};

} // namespace qb
