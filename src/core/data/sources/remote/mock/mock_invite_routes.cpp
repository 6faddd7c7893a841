#include "core/data/sources/remote/mock/mock_invite_routes.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_links.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

// The invite that the contract's examples create.
struct InviteExample {
    QString label;
    qint64 usageLimit = 0;
    QString trackUrl;
    QString trackNote;
};

const InviteExample& inviteExample()
{
    static const InviteExample example{QStringLiteral("для Миши"), 1,
                                       *MockLinks::url(u"SPOTIFY", MediaKind::track, MockCatalog::trackAt(1).id),
                                       QStringLiteral("послушай обязательно")};
    return example;
}

// Only the answer to the creation carries the waiting letter; the list never does.
JsonValue listedInvite(const PendingInvite& invite)
{
    JsonValue json = invite.toJson();
    json.erase("letter");
    return json;
}

JsonValue inviteEnvelope(const QList<PendingInvite>& invites, const MockRouteRequest& request)
{
    QList<JsonValue> items;
    for (const PendingInvite& invite : invites)
        items.append(listedInvite(invite));
    return MockReplies::pageEnvelope(items, request);
}

MockRouteResponse listInvites(MockWorld& world, const MockRouteRequest& request)
{
    return {.status = 200, .body = inviteEnvelope(world.pendingInvites(), request)};
}

MockRouteResponse createInvite(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QString> label = request.field<QString>("label");
    const std::optional<qint64> usageLimit = request.field<qint64>("usageLimit");
    const std::optional<QString> trackUrl = request.field<QString>("trackUrl");
    const std::optional<QString> trackNote = request.field<QString>("trackNote");
    if (std::optional<MockRouteResponse> rejected = MockReplies::rejectedText({label, trackNote}))
        return *rejected;
    return {.status = 201, .body = world.createInvite(label, usageLimit, trackUrl, trackNote).toJson()};
}

MockRouteResponse revokeInvite(MockWorld& world, const MockRouteRequest& request)
{
    if (!world.revokeInvite(request.pathParams.value(QStringLiteral("id"))))
        return MockReplies::notFound(QStringLiteral("Invite not found"));
    return MockRouteResponse::noContent;
}

// Any token is accepted, an absent one too: the next person of the world's joiners becomes a friend.
MockRouteResponse acceptInvite(MockWorld& world, const MockRouteRequest& request)
{
    world.acceptInvite(request.field<QString>("token").value_or(QString()));
    return MockRouteResponse::noContent;
}

JsonValue listExample(MockWorld& world)
{
    const InviteExample& example = inviteExample();
    return inviteEnvelope({world.createInvite(example.label, example.usageLimit)}, {});
}

JsonValue createRequestExample()
{
    const InviteExample& example = inviteExample();
    return JsonValue{{"label", example.label.toStdString()},
                     {"usageLimit", example.usageLimit},
                     {"trackUrl", example.trackUrl.toStdString()},
                     {"trackNote", example.trackNote.toStdString()}};
}

JsonValue createExample(MockWorld& world)
{
    const InviteExample& example = inviteExample();
    return world.createInvite(example.label, example.usageLimit, example.trackUrl, example.trackNote).toJson();
}

} // namespace

QList<MockRoute> MockInviteRoutes::build()
{
    return {
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/invites/v1"),
            .summary = QStringLiteral(
                "Ожидающие инвайты пользователя — ссылки, ещё не ставшие дружбами (принятые превращаются в "
                "корреспондентов и уходят из списка). Список никогда не несёт содержимого ждущего письма инвайта "
                "(letter): его несёт только ответ на создание."),
            .latency = 250ms,
            .status = 200,
            .responseExample = listExample,
            .handler = listInvites,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/invites/v1"),
            .summary = QStringLiteral(
                "Создаёт инвайт. trackUrl с trackNote прикрепляют трек (инвайт с музыкой): сервис разрешает "
                "метаданные ссылки, принявший получает трек автоматически, а у отправителя сразу появляется "
                "письмо, ждущее принятия. usageLimit: null — без ограничения. letter в ответе — содержимое этого "
                "ждущего письма, {track, note?, vibe?}, урезанная форма, а не письмо библиотеки (ни id, ни "
                "отправителя, ни флагов получателя); его трек может быть ещё pending."),
            .latency = 400ms,
            .status = 201,
            .requestExample = createRequestExample(),
            .responseExample = createExample,
            .errors = QStringLiteral(
                "422 VALIDATION_ERROR — trackUrl не разбирается или usageLimit меньше единицы (мок не делает ни "
                "той, ни другой проверки); 422 CONTENT_REJECTED — метку или заметку к треку отверг фильтр."),
            .handler = createInvite,
        },
        {
            .method = QStringLiteral("DELETE"),
            .path = QStringLiteral("/invites/v1/{id}"),
            .summary = QStringLiteral("Отзывает инвайт; его ждущее письмо уходит вместе с ним."),
            .latency = 300ms,
            .status = 204,
            .errors = QStringLiteral("404 NOT_FOUND — нет такого инвайта, в том числе уже отозванного."),
            .handler = revokeInvite,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/invites/v1/accept"),
            .summary = QStringLiteral(
                "Принимает чужой инвайт по токену из его ссылки и создаёт дружбу: пригласивший появляется в почте "
                "принявшего, а принявший — в почте пригласившего."),
            .latency = 500ms,
            .status = 204,
            .requestExample = JsonValue{{"token", "mock-3f9c2a7b"}},
            .errors = QStringLiteral(
                "404 NOT_FOUND — токена нет или инвайт отозван; 409 CONFLICT — инвайт исчерпан, двое уже друзья "
                "или между ними стоит блокировка в любую сторону (блокировка сильнее любого пути к дружбе). Мок "
                "не отвечает ни тем, ни другим."),
            .handler = acceptInvite,
        },
    };
}

} // namespace qb
