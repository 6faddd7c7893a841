#include "core/data/sources/remote/mock/mock_backend.h"

#include "core/data/sources/remote/mock/mock_account_routes.h"
#include "core/data/sources/remote/mock/mock_block_routes.h"
#include "core/data/sources/remote/mock/mock_invite_routes.h"
#include "core/data/sources/remote/mock/mock_lastfm_routes.h"
#include "core/data/sources/remote/mock/mock_library_routes.h"
#include "core/data/sources/remote/mock/mock_mail_routes.h"
#include "core/data/sources/remote/mock/mock_media_routes.h"
#include "core/data/sources/remote/mock/mock_moderation_routes.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/data/sources/remote/mock/mock_share_routes.h"
#include "core/data/sources/remote/mock/mock_visit_routes.h"
#include "core/utils/logging/log.h"
#include "http_middleware/memory_byte_stream.h"
#include "json/format_error.h"
#include "json/json_decode.h"

#include <QStringDecoder>

namespace qb {

namespace {

QCoro::Task<StreamedResponse> ready(StreamedResponse response)
{
    co_return response;
}

// The body when it is a JSON object; nothing for an empty body, another content type or another kind
// of JSON value. Bytes declared (or not declared) as JSON that do not decode raise a FormatError.
std::optional<JsonValue> decodeBody(const HttpRequest& request)
{
    if (request.body.isEmpty())
        return std::nullopt;
    const std::optional<QString> contentType = request.headers.value(u"Content-Type");
    if (contentType && !contentType->startsWith(u"application/json"))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(request.body);
    if (utf8.hasError())
        throw FormatError(QStringLiteral("Request body is not valid UTF-8"));
    JsonValue parsed;
    try {
        parsed = Json::decode(text.toStdString());
    } catch (const FormatError& error) {
        throw FormatError(QStringLiteral("Request body is not valid JSON: ") + error.message());
    }
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

MockBackend::MockBackend(LiveWorld liveWorld, Sleeper& sleeper) : _liveWorld(std::move(liveWorld)), _sleeper(sleeper)
{
}

std::shared_ptr<MockBackend> MockBackend::live(std::shared_ptr<MockScenarioController> scenario, Sleeper& sleeper)
{
    return std::make_shared<MockBackend>([scenario = std::move(scenario)]() -> MockWorld& { return scenario->world(); },
                                         sleeper);
}

QCoro::Task<StreamedResponse> MockBackend::send(HttpRequest request)
{
    if (!_routes)
        _routes = buildRoutes();
    QString routePath = request.url.path(QUrl::FullyEncoded);
    // The presigned upload lives outside the base path and keeps its path whole.
    if (routePath.startsWith(_basePath))
        routePath.remove(0, _basePath.size());
    for (const MockRoute& route : std::as_const(*_routes)) {
        if (route.method != request.method)
            continue;
        if (std::optional<QHash<QString, QString>> captures = route.match(routePath))
            return _answer(route, std::move(*captures), std::move(routePath), std::move(request), _liveWorld,
                           &_sleeper);
    }
    return ready(_unroutable(std::move(request)));
}

QList<MockRoute> MockBackend::buildRoutes()
{
    QList<MockRoute> routes = MockAccountRoutes::build();
    routes += MockLastfmRoutes::build();
    routes += MockMediaRoutes::build();
    routes += MockShareRoutes::build();
    routes += MockLibraryRoutes::build();
    routes += MockMailRoutes::build();
    routes += MockBlockRoutes::build();
    routes += MockModerationRoutes::build();
    routes += MockInviteRoutes::build();
    routes += MockVisitRoutes::build();
    return routes;
}

QCoro::Task<StreamedResponse> MockBackend::_answer(MockRoute route, QHash<QString, QString> captures, QString routePath,
                                                   HttpRequest request, LiveWorld liveWorld, Sleeper* sleeper)
{
    co_await sleeper->sleep(route.latency);
    MockRouteResponse response;
    try {
        std::optional<JsonValue> body = decodeBody(request);
        // Fetched after the delay: a restart meanwhile hands the request to the new world.
        MockWorld& world = liveWorld();
        response = route.handler(world, MockRouteRequest::of(request, std::move(captures), std::move(body)));
    } catch (const FormatError& error) {
        response = MockReplies::invalid(error.message());
    } catch (const ArgumentError& error) {
        // A body field of the wrong JSON type, named by the typed read.
        response = MockReplies::invalid(error.message());
    }
    Log::debug(
        QStringLiteral("[MockBackend] %1 %2 -> %3").arg(request.method, routePath, QString::number(response.status)));
    co_return _json(std::move(request), response);
}

StreamedResponse MockBackend::_json(HttpRequest request, const MockRouteResponse& response)
{
    const QByteArray bytes = response.written ? *response.written
                             : response.body  ? QByteArray::fromStdString(response.body->dump())
                                              : QByteArray();
    return StreamedResponse{
        .statusCode = response.status,
        .headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")}},
        .reasonPhrase = std::nullopt,
        .contentLength = bytes.size(),
        .request = std::move(request),
        .body = std::make_shared<MemoryByteStream>(bytes),
    };
}

StreamedResponse MockBackend::_unroutable(HttpRequest request)
{
    const QString target = request.method + QLatin1Char(' ') + request.url.path(QUrl::FullyEncoded);
    Log::warning(QStringLiteral("[MockBackend] no route for ") + target);
    return _json(std::move(request), MockReplies::error(404, QStringLiteral("MOCK_NO_ROUTE"),
                                                        QStringLiteral("Mock backend has no route for ") + target));
}

} // namespace qb
