/*
 * Compares a request path with the route's template segment by segment and collects the captured
 * parts. The HTTP method is not looked at, so the caller has to compare it.
 */
#include "core/data/sources/remote/mock/mock_route.h"

namespace qb {

std::optional<QHash<QString, QString>> MockRoute::match(QStringView requestPath) const
{
    const QList<QStringView> templateSegments = QStringView(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QList<QStringView> pathSegments = requestPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (templateSegments.size() != pathSegments.size())
        return std::nullopt;
    QHash<QString, QString> captures;
    for (qsizetype i = 0; i < templateSegments.size(); ++i) {
        const QStringView segment = templateSegments.at(i);
        // The braces are cut off to form the key: "/media/v1/{id}" against "/media/v1/alb-x"
        // captures "alb-x" under "id".
        if (segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}')))
            captures.insert(segment.sliced(1, segment.size() - 2).toString(), pathSegments.at(i).toString());
        else if (segment != pathSegments.at(i))
            return std::nullopt;
    }
    // Empty for a template without captures, which is still a match.
    return captures;
}

} // namespace qb
