#include "core/data/sources/remote/mock/mock_share_routes.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

// A reply to friend 2, who received "sent-001".
JsonValue sendExample()
{
    return JsonValue{{"mediaId", MockCatalog::trackAt(1).id.toStdString()},
                     {"recipientIds", JsonValue::array({MockReplies::exampleFriendId().toStdString()})},
                     {"toSelf", false},
                     {"toNewPerson", false},
                     {"vibe", "tenderness"},
                     {"note", "вспомнил тебя под это"},
                     {"replyToShareId", "sent-001"}};
}

const JsonValue& reactionExample()
{
    static const JsonValue example{{"reaction", "fire"}, {"message", "это огонь"}};
    return example;
}

QString shareId(const MockRouteRequest& request)
{
    return request.pathParams.value(QStringLiteral("id"));
}

QString firstLetterId(MockWorld& world)
{
    return world.library().first().id;
}

MockRouteResponse letterOrNotFound(const std::optional<LibraryShare>& share)
{
    if (!share)
        return MockReplies::notFound(QStringLiteral("Share not found"));
    return {.status = 200, .body = share->toJson()};
}

MockRouteResponse sendLetters(MockWorld& world, const MockRouteRequest& request)
{
    if (!request.body)
        return MockReplies::invalid(QStringLiteral("Missing body"));
    const ComposerSubmission submission = ComposerSubmission::fromJson(*request.body);
    if (!submission.mediaId && !submission.mediaUrl)
        return MockReplies::invalid(QStringLiteral("Either mediaId or mediaUrl is required"));
    if (submission.recipientIds.isEmpty() && !submission.toSelf && !submission.toNewPerson)
        return MockReplies::invalid(QStringLiteral("At least one destination is required"));
    if (submission.recipientIds.contains(u"me"))
        return MockReplies::invalid(QStringLiteral("Use toSelf to send to yourself"));
    for (const QString& id : submission.recipientIds) {
        if (!world.isFriend(id))
            return MockReplies::invalid(QStringLiteral("Recipient %1 is not your friend").arg(id));
    }
    if (std::optional<MockRouteResponse> rejected = MockReplies::rejectedText({submission.note}))
        return *rejected;
    return {.status = 201, .body = world.sendFromComposer(submission).toJson()};
}

MockRouteResponse putReaction(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<Reaction> reaction = fromName<Reaction>(request.field<QString>("reaction"));
    if (!reaction)
        return MockReplies::invalid(QStringLiteral("Unknown reaction"));
    const std::optional<QString> message = request.field<QString>("message");
    if (std::optional<MockRouteResponse> rejected = MockReplies::rejectedText({message}))
        return *rejected;
    return letterOrNotFound(world.putReaction(shareId(request), *reaction, message));
}

MockRouteResponse deleteReaction(MockWorld& world, const MockRouteRequest& request)
{
    return letterOrNotFound(world.deleteReaction(shareId(request)));
}

MockRouteResponse updateShare(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<bool> archived = request.field<bool>("archived");
    const std::optional<bool> listened = request.field<bool>("listened");
    if (!archived && !listened)
        return MockReplies::invalid(QStringLiteral("At least one of archived / listened is required"));
    return letterOrNotFound(world.updateShare(shareId(request), listened, archived));
}

} // namespace

QList<MockRoute> MockShareRoutes::build()
{
    return {
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/shares/v2"),
            .summary = QStringLiteral(
                "Отправляет трек или альбом; каждый получатель получает своё письмо. toSelf кладёт его на "
                "собственную полку библиотеки пользователя; recipientIds отправляет друзьям; toNewPerson создаёт "
                "инвайт, который возвращается как invite, чтобы клиент им поделился (письмо инвайта создаётся "
                "вместе с ним). Медиа называет mediaId (из resolve или строки библиотеки); mediaUrl — запасной путь "
                "для клиентов без шага resolve: его резолвит сервер, и он принимает ссылки на альбомы; ключи только "
                "для треков (trackId, trackUrl) не принимаются. replyToShareId делает письмо ответом, "
                "originShareId — пересылкой, чья родословная остаётся в данных и получателю не показывается."),
            .latency = 500ms,
            .status = 201,
            .requestExample = sendExample(),
            .responseExample =
                [](MockWorld& world) {
                    ComposerSubmission submission = ComposerSubmission::fromJson(sendExample());
                    submission.replyToShareId.reset();
                    return world.sendFromComposer(submission).toJson();
                },
            .errors = QStringLiteral(
                "422 VALIDATION_ERROR — нет ни mediaId, ни mediaUrl, нет ни одного адресата или получатель не друг "
                "(в том числе me, для которого есть toSelf, и человек, которого пользователь заблокировал); "
                "получатель, заблокировавший пользователя, даёт обычный 201, а доставка молча подавляется; 422 "
                "CONTENT_REJECTED — заметку отверг фильтр."),
            .handler = sendLetters,
        },
        {
            .method = QStringLiteral("PUT"),
            .path = QStringLiteral("/shares/v2/{id}/reaction"),
            .summary = QStringLiteral(
                "Ставит или заменяет реакцию на полученное письмо; реакция — подресурс, и PUT заменяет её целиком, "
                "так что отсутствующий message очищает сообщение. reaction — токен имени (skip, maybe, good, fire). "
                "Новое сообщение занимает место, которое опустошила модерация: reactionMessageRemoved из ответа "
                "исчезает (как после DELETE). Реакция взводит срок автоархива (reactedAt плюс часы из профиля), а "
                "уже прошедший срок применяется в этом же ответе, так что при 0 часов письмо возвращается с "
                "archived: true."),
            .latency = 300ms,
            .status = 200,
            .requestExample = reactionExample(),
            .responseExample =
                [](MockWorld& world) {
                    const QString message = QString::fromStdString(reactionExample().at("message").get<std::string>());
                    return world.putReaction(firstLetterId(world), Reaction::fire, message)->toJson();
                },
            .errors = QStringLiteral("404 NOT_FOUND — неизвестное письмо; 422 VALIDATION_ERROR — неизвестная "
                                     "реакция; 422 CONTENT_REJECTED — сообщение отверг фильтр."),
            .handler = putReaction,
        },
        {
            .method = QStringLiteral("DELETE"),
            .path = QStringLiteral("/shares/v2/{id}/reaction"),
            .summary = QStringLiteral(
                "Сбрасывает реакцию; письмо остаётся прослушанным, сообщение реакции уходит, а срок автоархива "
                "уходит вместе с реакцией, ведь таймер считается от неё."),
            .latency = 300ms,
            .status = 200,
            .responseExample = [](MockWorld& world) { return world.deleteReaction(firstLetterId(world))->toJson(); },
            .errors = QStringLiteral("404 NOT_FOUND."),
            .handler = deleteReaction,
        },
        {
            .method = QStringLiteral("PATCH"),
            .path = QStringLiteral("/shares/v2/{id}"),
            .summary = QStringLiteral(
                "Частичное обновление флагов полученного письма, любое подмножество archived (true переносит в "
                "архив, false возвращает) и listened (первое прослушивание). archived — ручное решение и снимает "
                "срок автоархива в обе стороны; снова его взводит только новая реакция."),
            .latency = 250ms,
            .status = 200,
            .requestExample = JsonValue{{"archived", true}},
            .responseExample = [](MockWorld& world) { return world.updateShare(firstLetterId(world), true)->toJson(); },
            .errors = QStringLiteral("404 NOT_FOUND; 422 VALIDATION_ERROR — пустое тело."),
            .handler = updateShare,
        },
    };
}

} // namespace qb
