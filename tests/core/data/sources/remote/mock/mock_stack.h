#pragma once

#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/token_storage.h"
#include "mock_sleeper.h"
#include "support/fake_time.h"
#include "support/http/recording_http_client.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"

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

// The application's HTTP stack in the mock environment: the factory with its whole chain and a SQLite
// cache in a temporary folder, each named client over its own mock back end, all of them over one
// scenario controller's world. Virtual time; the back end's delay is none unless the test holds it.
class MockStack : public ::testing::Test {
protected:
    static constexpr auto kToken = "mock-test-token";

    void SetUp() override { tokens->setAccessToken(QString::fromLatin1(kToken)); }
    void TearDown() override;

    MockWorld& world() const { return scenario->world(); }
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
    // Every request the back ends were handed, all clients together.
    QList<HttpRequest> received() const;

    FakeTime time;
    LogCapture log;
    MockSleeper delays;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<MockScenarioController> scenario = std::make_shared<MockScenarioController>(preferences);
    QTemporaryDir dir;
    std::shared_ptr<NetworkCache> cache = std::make_shared<NetworkCache>(
        std::make_shared<CacheDatabase>(dir.filePath(QStringLiteral("network_cache.sqlite"))));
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
            backends.append(std::make_shared<RecordingHttpClient>(MockBackend::live(scenario, delays)));
            return backends.last();
        });

private:
    static QCoro::Task<std::optional<QString>> refreshedToken();
};

} // namespace qb
