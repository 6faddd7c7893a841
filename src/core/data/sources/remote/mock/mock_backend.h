#pragma once

#include "core/data/sources/remote/mock/mock_route.h"
#include "core/utils/async/sleeper.h"
#include "http_middleware/http_client.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace qb {

class MockScenarioController;
class MockWorld;

// The innermost HTTP client of the mock environment: answers every request from the scenario
// controller's current world, after the route's simulated latency, and never opens a socket. It reads
// no header but the content type. The world is fetched after the delay, so effects apply in the order
// in which delays end, and a restart during a delay hands the request to the new world.
//
//   HttpFactory factory(cache, refresher, tokens, userAgent,
//                       [scenario] { return MockBackend::live(scenario); });
class MockBackend final : public HttpClient {
public:
    using LiveWorld = std::function<MockWorld&()>;

    explicit MockBackend(LiveWorld liveWorld, Sleeper& sleeper = Sleeper::current());
    // A back end over the controller's current world, whichever it is at each request.
    static std::shared_ptr<MockBackend> live(std::shared_ptr<MockScenarioController> scenario,
                                             Sleeper& sleeper = Sleeper::current());

    MockWorld& world() const { return _liveWorld(); }
    const QString& basePath() const { return _basePath; }

    [[nodiscard]] QCoro::Task<StreamedResponse> send(HttpRequest request) override;
    // Closing has no effect of its own: the back end holds nothing to release.
    void close() override {}

    // Every route in match order, each family's routes together.
    static QList<MockRoute> buildRoutes();

private:
    [[nodiscard]] static QCoro::Task<StreamedResponse> _answer(MockRoute route, QHash<QString, QString> captures,
                                                               QString routePath, HttpRequest request,
                                                               LiveWorld liveWorld, Sleeper* sleeper);
    static StreamedResponse _json(HttpRequest request, const MockRouteResponse& response);
    static StreamedResponse _unroutable(HttpRequest request);

    LiveWorld _liveWorld;
    Sleeper& _sleeper;
    const QString _basePath = QStringLiteral("/api");
    std::optional<QList<MockRoute>> _routes; // built at the first request
};

} // namespace qb
