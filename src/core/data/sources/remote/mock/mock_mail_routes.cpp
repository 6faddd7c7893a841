/*
 * Serves the mail book of the mock: listing correspondents, pinning one and reading a
 * conversation. Each handler takes what it needs from the request, asks the world, and wraps the
 * result as JSON; lists go through the shared page envelope. Pinning is the one handler that
 * checks its input and can refuse. The example builders call the same world methods as the
 * handlers, so the examples have the shape of real replies, and building the pin example really
 * pins someone in the world it is given.
 */
#include "core/data/sources/remote/mock/mock_mail_routes.h"

#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

#include <algorithm>

namespace qb {

namespace {

using namespace std::chrono_literals;

// The self correspondent first, then the friends in the book's order.
QList<JsonValue> correspondentItems(MockWorld& world)
{
    // Self and friends are taken from a single call, so both halves of the list show the same
    // state of the world.
    const CorrespondentsResponse book = world.correspondents();
    QList<JsonValue> items{book.self.toJson()};
    items += MockReplies::jsonItems(book.friends);
    return items;
}

MockRouteResponse listCorrespondents(MockWorld& world, const MockRouteRequest& request)
{
    return {.status = 200, .body = MockReplies::pageEnvelope(correspondentItems(world), request)};
}

// The checks run in a fixed order: a missing field is reported before the self id, and the self id
// before an unknown person. Nothing is changed until both input checks have passed.
MockRouteResponse pinCorrespondent(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<bool> pinned = request.field<bool>("pinned");
    const QString id = request.pathParams.value(QStringLiteral("id"));
    // Tests whether the field is there, not its value: a body with pinned set to false passes and
    // unpins.
    if (!pinned)
        return MockReplies::invalid(QStringLiteral("pinned is required"));
    // Refused for either value, so a request to pin the self correspondent fails too.
    if (id == u"me")
        return MockReplies::invalid(QStringLiteral("Self correspondent is always pinned"));
    // An empty result means that the world has no such correspondent, so the reply is built only
    // after testing it.
    const std::optional<Correspondent> updated = world.setPinned(id, *pinned);
    if (!updated)
        return MockReplies::notFound(QStringLiteral("Correspondent not found"));
    // The body is what the world returned after the change, not an echo of the request.
    return {.status = 200, .body = updated->toJson()};
}

// An unknown or blocked person reads as an empty conversation, not as an error.
MockRouteResponse conversation(MockWorld& world, const MockRouteRequest& request)
{
    const QList<ConversationItem> items = world.conversation(request.pathParams.value(QStringLiteral("id")));
    return {.status = 200, .body = MockReplies::pageEnvelope(MockReplies::jsonItems(items), request)};
}

JsonValue correspondentsExample(MockWorld& world)
{
    // Self and the first two friends; mid() accepts a shorter list, so a world with one friend
    // gives two rows.
    return MockReplies::pageEnvelope(correspondentItems(world).mid(0, 3), {});
}

JsonValue pinExample(MockWorld& world)
{
    // This changes the world passed in, so an example built later from the same world sees the
    // friend pinned. It needs at least one friend, because first() on an empty list is undefined.
    // The id comes from the book itself, which is why the result is dereferenced without a test.
    return world.setPinned(world.correspondents().friends.first().id, true)->toJson();
}

// The conversation's newest two letters, then a letter whose reaction message moderation removed, so the
// contract shows the mark.
JsonValue conversationExample(MockWorld& world)
{
    // The same id is used in both worlds below, so it has to exist in the moderated scenario as
    // well for the mark to be found.
    const QString friendId = MockReplies::exampleFriendId();
    QList<ConversationItem> items = world.conversation(friendId).mid(0, 2);
    // The moderated world is a temporary that ends with this statement; the returned list is held
    // by value and outlives it.
    const QList<ConversationItem> moderated = MockWorld(MockScenario::moderated).conversation(friendId);
    const auto removed = std::find_if(moderated.cbegin(), moderated.cend(), [](const ConversationItem& item) {
        return item.reactionMessageRemoved.has_value();
    });
    // If no message was removed, the example keeps just the ordinary letters.
    if (removed != moderated.cend())
        items.append(*removed);
    return MockReplies::pageEnvelope(MockReplies::jsonItems(items), {});
}

} // namespace

// The {id} placeholder in the paths has to keep its name, because the handlers look up the path
// parameter under "id". Likewise the PATCH request example uses the pinned field that its handler
// requires.
QList<MockRoute> MockMailRoutes::build()
{
    return {
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/mail/v2/correspondents"),
            .summary = QStringLiteral(
                "Все корреспонденты одним списком: ровно одна строка с isSelf: true, первой, затем друзья в живом "
                "порядке по последнему событию. Заблокированных в списке нет вовсе, и ни один корреспондент не "
                "несёт флага блокировки. lastEvent.kind — name-токен вида события (sentYouTrack, "
                "repliedWithTrack, reacted, joined); медиа события названо mediaName и mediaKind (track или "
                "album), у joined нет обоих; ключ называется mediaKind, потому что kind внутри lastEvent занят "
                "видом события. isNew считается от последнего визита в почту; waitingCount — число отправок "
                "пользователя без реакции."),
            .latency = 600ms,
            .status = 200,
            .responseExample = correspondentsExample,
            .handler = listCorrespondents,
        },
        {
            .method = QStringLiteral("PATCH"),
            .path = QStringLiteral("/mail/v2/correspondents/{id}"),
            .summary = QStringLiteral("Частичное обновление корреспондента: pinned закрепляет или открепляет "
                                      "человека в почте; ответ — обновлённый корреспондент."),
            .latency = 200ms,
            .status = 200,
            .requestExample = JsonValue{{"pinned", true}},
            .responseExample = pinExample,
            .errors =
                QStringLiteral("404 NOT_FOUND — нет такого корреспондента; 422 VALIDATION_ERROR — пустое тело или свой "
                               "корреспондент (me)."),
            .handler = pinCorrespondent,
        },
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/mail/v2/correspondents/{id}/shares"),
            .summary = QStringLiteral(
                "Переписка с корреспондентом: письма в обе стороны с цепочками ответов, новые сверху; для своего "
                "корреспондента (me) — письма самому себе. Элемент несёт конверт медиа на своём уровне, как письмо "
                "библиотеки. direction — name-токен (sent, received); reaction у отправленного — реакция друга, у "
                "полученного — пользователя. Каждый ответ несёт replyTo {shareId, mediaName} и rootId — id "
                "первого письма цепочки (у ответа первого уровня он равен replyTo.shareId), так что тред "
                "собирается одним фильтром; replyTo.mediaKind, который сервис может добавить рядом, клиент не "
                "читает. Неизвестный id даёт пустой список, не ошибку; заблокированный отвечает тем же пустым "
                "списком, что и незнакомец, без своего кода. Текст, удалённый модерацией, едет как в библиотеке "
                "(noteRemoved, reactionMessageRemoved с правилом вместо отсутствующего текста); автор заметки — "
                "отправитель отправленного письма, автор сообщения реакции — тот, кто отреагировал на полученное, "
                "и правило клиент называет только автору."),
            .latency = 400ms,
            .status = 200,
            .responseExample = conversationExample,
            .handler = conversation,
        },
    };
}

} // namespace qb
