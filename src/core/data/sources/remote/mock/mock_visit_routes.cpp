#include "core/data/sources/remote/mock/mock_visit_routes.h"

#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

MockRouteResponse markVisited(MockWorld& world, const MockRouteRequest& request)
{
    if (!world.markVisited(request.pathParams.value(QStringLiteral("surface"))))
        return MockReplies::notFound(QStringLiteral("Unknown visit surface"));
    return MockRouteResponse::noContent;
}

} // namespace

QList<MockRoute> MockVisitRoutes::build()
{
    return {
        {
            .method = QStringLiteral("PUT"),
            .path = QStringLiteral("/visits/v1/{surface}"),
            .summary = QStringLiteral(
                "Ставит отметку визита поверхности на «сейчас». surface — name-токен (library, mail). Сервис "
                "считает свежесть и isNew от последнего визита; флагов прочтения по элементам нет; один маршрут "
                "обслуживает все поверхности. В моке отметка ещё и взводит симулированные события, которые "
                "доставят следующие чтения."),
            .latency = 150ms,
            .status = 204,
            .errors = QStringLiteral("404 NOT_FOUND — неизвестная поверхность."),
            .handler = markVisited,
        },
    };
}

} // namespace qb
