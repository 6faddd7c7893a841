#include "core/data/sources/remote/mock/mock_block_routes.h"

#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

JsonValue blockEnvelope(const MockWorld& world, const MockRouteRequest& request)
{
    return MockReplies::pageEnvelope(MockReplies::jsonItems(world.blocks()), request);
}

MockRouteResponse listBlocks(MockWorld& world, const MockRouteRequest& request)
{
    return {.status = 200, .body = blockEnvelope(world, request)};
}

MockRouteResponse blockUser(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QString> userId = request.field<QString>("userId");
    if (!userId || userId->isEmpty())
        return MockReplies::invalid(QStringLiteral("userId is required"));
    if (*userId == u"me")
        return MockReplies::invalid(QStringLiteral("You cannot block yourself"));
    const MockWorld::BlockResult result = world.block(*userId);
    if (result.notFound)
        return MockReplies::notFound(QStringLiteral("User not found"));
    if (result.conflict)
        return MockReplies::error(409, QStringLiteral("CONFLICT"), QStringLiteral("User is already blocked"));
    return {.status = 201, .body = result.entry->toJson()};
}

MockRouteResponse unblockUser(MockWorld& world, const MockRouteRequest& request)
{
    if (!world.unblock(request.pathParams.value(QStringLiteral("userId"))))
        return MockReplies::notFound(QStringLiteral("User is not blocked"));
    return MockRouteResponse::noContent;
}

} // namespace

QList<MockRoute> MockBlockRoutes::build()
{
    return {
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/mail/v1/blocks"),
            .summary = QStringLiteral(
                "Люди, которых пользователь заблокировал, новые блокировки сверху; единственное чтение, где "
                "заблокированный вообще виден (почта, переписка и библиотека его не показывают). Питает страницу "
                "заблокированных в профиле, где живёт разблокировка."),
            .latency = 250ms,
            .status = 200,
            .responseExample = [](MockWorld& world) { return blockEnvelope(world, {}); },
            .handler = listBlocks,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/mail/v1/blocks"),
            .summary = QStringLiteral(
                "Блокирует человека. Блокировка односторонняя, невидимая и обратимая, дружба остаётся (разрыв был "
                "бы виден другой стороне, а чтобы вернуть человека, понадобился бы новый инвайт). Для пользователя "
                "человек пропадает из корреспондентов, переписка читается пустым списком, а его письма уходят из "
                "обеих половин библиотеки — скрыты, а не удалены. Для заблокированного ничего не меняется: он "
                "по-прежнему видит пользователя и может отправлять; отправка отвечает обычным 201, но доставка "
                "подавлена, и письмо не доставляется никогда, в том числе после разблокировки (разблокировка "
                "возвращает будущее, а не прошлое), и пуш за него не приходит. Невидимость держится, потому что в "
                "продукте нет статуса «просмотрено»: вечное ожидание выглядит как молчащий друг. Блокировка ничего "
                "не сообщает модераторам сервиса — это не жалоба. Когда заблокированный удаляет аккаунт, запись "
                "уходит из списка блокировок вместе с ним."),
            .latency = 350ms,
            .status = 201,
            .requestExample = JsonValue{{"userId", MockReplies::exampleFriendId().toStdString()}},
            .responseExample =
                [](MockWorld& world) { return world.block(MockReplies::exampleFriendId()).entry->toJson(); },
            .errors = QStringLiteral("404 NOT_FOUND — нет такого пользователя; 409 CONFLICT — уже заблокирован; 422 "
                                     "VALIDATION_ERROR — пустой userId или me."),
            .handler = blockUser,
        },
        {
            .method = QStringLiteral("DELETE"),
            .path = QStringLiteral("/mail/v1/blocks/{userId}"),
            .summary = QStringLiteral(
                "Разблокирует человека: он возвращается в почту, а переписка и его письма в библиотеке снова видны "
                "вместе с реакциями пользователя. Письма, отправленные им во время блокировки, не доставляются и "
                "теперь, иначе разблокировка выглядела бы как груда старых писем от только что прощённого."),
            .latency = 300ms,
            .status = 204,
            .errors = QStringLiteral("404 NOT_FOUND — человек не заблокирован."),
            .handler = unblockUser,
        },
    };
}

} // namespace qb
