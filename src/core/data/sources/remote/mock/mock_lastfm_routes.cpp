#include "core/data/sources/remote/mock/mock_lastfm_routes.h"

#include "core/data/models/json_fields.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

JsonValue authStart(MockWorld& world)
{
    JsonValue answer = JsonValue::object();
    answer["authUrl"] = toJsonText(world.startLastfmAuth().toString(QUrl::FullyEncoded));
    return answer;
}

// The world linked as the client links it: one start, a pending completion, then the connecting one.
void connect(MockWorld& world)
{
    world.startLastfmAuth();
    world.completeLastfmAuth();
    world.completeLastfmAuth();
}

MockRouteResponse startAuth(MockWorld& world, const MockRouteRequest&)
{
    return {.status = 200, .body = authStart(world)};
}

MockRouteResponse completeAuth(MockWorld& world, const MockRouteRequest&)
{
    switch (world.completeLastfmAuth()) {
    case MockLastfmCompletion::connected:
        break;
    case MockLastfmCompletion::pending:
        return MockReplies::error(409, QStringLiteral("LASTFM_AUTH_PENDING"),
                                  QStringLiteral("The user has not approved access on Last.fm yet"));
    case MockLastfmCompletion::notStarted:
        return MockReplies::error(409, QStringLiteral("LASTFM_AUTH_NOT_STARTED"),
                                  QStringLiteral("No pending Last.fm authorization"));
    }
    return {.status = 200, .body = world.lastfmConnection().toJson()};
}

MockRouteResponse readConnection(MockWorld& world, const MockRouteRequest&)
{
    return {.status = 200, .body = world.lastfmConnection().toJson()};
}

MockRouteResponse recentTracks(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QList<LastfmRecentTrack>> tracks = world.recentTracks();
    if (!tracks) {
        return MockReplies::error(409, QStringLiteral("LASTFM_NOT_CONNECTED"),
                                  QStringLiteral("Last.fm account is not connected"));
    }
    return {.status = 200, .body = MockReplies::pageEnvelope(MockReplies::jsonItems(*tracks), request)};
}

MockRouteResponse disconnect(MockWorld& world, const MockRouteRequest&)
{
    world.disconnectLastfm();
    return MockRouteResponse::noContent;
}

} // namespace

QList<MockRoute> MockLastfmRoutes::build()
{
    return {
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/lastfm/v1/auth/start"),
            .summary = QStringLiteral(
                "Первый из двух шагов: ссылка на страницу Last.fm, где человек разрешает доступ. Клиент "
                "открывает её во внешнем браузере и, вернувшись, вызывает /auth/complete. Одноразовый токен живёт "
                "на сервере час; повторный вызов даёт новую ссылку и аннулирует прежнюю."),
            .latency = 250ms,
            .status = 200,
            .responseExample = authStart,
            .handler = startAuth,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/lastfm/v1/auth/complete"),
            .summary = QStringLiteral(
                "Второй шаг: обмен одобренного токена на бессрочный ключ сессии и сохранение связи. Мок отвечает "
                "pending на первый вызов, чтобы было видно состояние ожидания, в котором клиент стоит после "
                "возвращения из браузера."),
            .latency = 300ms,
            .status = 200,
            .responseExample =
                [](MockWorld& world) {
                    connect(world);
                    return world.lastfmConnection().toJson();
                },
            .errors =
                QStringLiteral("409 LASTFM_AUTH_PENDING — человек ещё не нажал «разрешить» (запрос повторяют); 409 "
                               "LASTFM_AUTH_NOT_STARTED или LASTFM_AUTH_EXPIRED — начать заново с /auth/start."),
            .handler = completeAuth,
        },
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/lastfm/v1/connection"),
            .summary = QStringLiteral(
                "Состояние связи: {connected, username?, connectedAt?}; без связи {\"connected\": false}, и всё "
                "равно 200: отсутствие связи — не ошибка."),
            .latency = 150ms,
            .status = 200,
            .responseExample = [](MockWorld& world) { return world.lastfmConnection().toJson(); },
            .handler = readConnection,
        },
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/lastfm/v1/recent-tracks"),
            .summary = QStringLiteral(
                "Недавние прослушивания подключённого аккаунта Last.fm, новые первыми. Размер списка постоянный — "
                "ровно десять записей, — и параметра limit нет: это короткая лента того, что играло недавно, а не "
                "выгрузка истории. Трек, который играет сейчас, идёт первым с nowPlaying: true и без playedAt "
                "(Last.fm даёт время начала только законченным трекам) и входит в десять. Записей может быть "
                "меньше, а при истории, скрытой в настройках Last.fm, список пуст, и это не ошибка. url ведёт на "
                "страницу трека в Last.fm, а не в стриминговый сервис: резолвер её не разбирает; клиент ищет "
                "исполнителя и название через GET /tracks/v1/search и резолвит найденное. Клиент читает ленту только "
                "при подключённом аккаунте, поэтому отказ никогда не попадает в его кеш."),
            .latency = 500ms,
            .status = 200,
            .responseExample =
                [](MockWorld& world) {
                    connect(world);
                    return MockReplies::pageEnvelope(MockReplies::jsonItems(world.recentTracks()->first(2)), {});
                },
            .errors = QStringLiteral("409 LASTFM_NOT_CONNECTED — аккаунт Last.fm не подключён."),
            .handler = recentTracks,
        },
        {
            .method = QStringLiteral("DELETE"),
            .path = QStringLiteral("/lastfm/v1/connection"),
            .summary = QStringLiteral(
                "Удаляет связь: сохранённый ключ Last.fm стирается на стороне сервера; доступ, выданный на стороне "
                "Last.fm, остаётся. Идемпотентен."),
            .latency = 200ms,
            .status = 204,
            .handler = disconnect,
        },
    };
}

} // namespace qb
