/*
 * Defines the route that files a report and the handler behind it. The handler checks the target's
 * kind, the target's id and the reason in that order, answering 422 at the first one that does not
 * hold. Only then does it ask the world to file the report, and an empty result becomes a 404. The
 * response example goes through the same world call, so producing it files a report in the world
 * it is given.
 */
#include "core/data/sources/remote/mock/mock_moderation_routes.h"

#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

MockRouteResponse fileReport(MockWorld& world, const MockRouteRequest& request)
{
    static const JsonValue noTarget; // every key reads as absent
    // The pointer is null when the body or its target is absent. Falling back to the empty value
    // lets the reads below go without null checks, and such a request ends at the target.kind
    // error.
    const JsonValue* found = request.field<Json::Map>("target");
    const JsonValue& target = found ? *found : noTarget;
    const std::optional<ReportTargetKind> kind =
        fromName<ReportTargetKind>(Json::call<std::optional<QString>>(target, "kind"));
    if (!kind)
        return MockReplies::invalid(QStringLiteral("target.kind accepts share | user"));
    const std::optional<QString> id = Json::call<std::optional<QString>>(target, "id");
    // An empty id is refused here as malformed, while a non-empty one that the world cannot match
    // is answered with 404 further down.
    if (!id || id->isEmpty())
        return MockReplies::invalid(QStringLiteral("target.id is required"));
    const std::optional<ReportReason> reason = fromName<ReportReason>(request.field<QString>("reason"));
    if (!reason)
        return MockReplies::invalid(QStringLiteral("reason accepts harassment | spam | inappropriate | other"));
    const std::optional<ModerationReport> filed = world.report(*id, *kind, *reason);
    if (!filed)
        return MockReplies::notFound(QStringLiteral("Report target not found"));
    // This is the status actually sent; the 201 in the route table only documents it, so a change
    // has to be made in both places.
    return {.status = 201, .body = filed->toJson()};
}

// Needs a world whose library has at least one letter and which accepts a report on it, because
// neither first() nor the returned optional is checked.
JsonValue reportExample(MockWorld& world)
{
    return world.report(world.library().first().id, ReportTargetKind::share, ReportReason::harassment)->toJson();
}

} // namespace

// The request example is a fixed literal, while the response example takes the first letter of the
// library, so the ids in the two need not agree.
QList<MockRoute> MockModerationRoutes::build()
{
    return {
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/moderation/v1/reports"),
            .summary = QStringLiteral(
                "Жалоба на письмо или на человека. На письмо жалуются целиком (трек, заметка, сообщение реакции и "
                "отправитель — один объект, и модератор видит их вместе; жалоба на собственное письмо пользователя "
                "с чьей-то реакцией — жалоба на эту реакцию). Жалоба на пользователя касается того, что человек "
                "показывает о себе: аватара, имени, username. reason подсказывает модератору, куда смотреть. Поля "
                "со свободным текстом нет. Жалоба не блокирует; блокировка — отдельный шаг. Клиент жалобы никогда "
                "не читает: у коллекции нет GET. Повторная жалоба того же человека на ту же цель снова отвечает "
                "201, а не 409. Жалоба переживает свою цель: сервис хранит вместе с ней снимок обжалованного "
                "(кто пожаловался, на что, причина, когда, содержимое и автор цели), ведь автор может его изменить "
                "или удалить. Клиенту нужен один код для исхода модерации — 403 ACCOUNT_SUSPENDED на introspect."),
            .latency = 400ms,
            .status = 201,
            .requestExample = JsonValue{{"target", {{"kind", "share"}, {"id", "lib-002"}}}, {"reason", "harassment"}},
            .responseExample = reportExample,
            .errors = QStringLiteral(
                "404 NOT_FOUND — цели нет в мире пользователя (письмо вне его переписок, человек, который не "
                "корреспондент, удалённый аккаунт); 422 VALIDATION_ERROR — неизвестные kind или reason либо пустой "
                "id цели; 429 RATE_LIMIT_EXCEEDED — это единственный маршрут, которому нужен лимит частоты."),
            .handler = fileReport,
        },
    };
}

} // namespace qb
