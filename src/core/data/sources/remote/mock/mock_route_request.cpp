/*
 * Turns an HTTP request into the form handlers read, splitting and decoding the query itself.
 */
#include "core/data/sources/remote/mock/mock_route_request.h"

#include "http_middleware/http_request.h"

namespace qb {

namespace {

QString decodeQueryPart(QString part)
{
    // Must come before percent-decoding, or an encoded plus would turn into a blank too: "a+b%2Bc"
    // becomes "a b+c".
    part.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(part.toUtf8());
}

} // namespace

MockRouteRequest MockRouteRequest::of(const HttpRequest& request, QHash<QString, QString> pathParams,
                                      std::optional<JsonValue> body)
{
    MockRouteRequest built{.pathParams = std::move(pathParams),
                           .body = std::move(body),
                           .contentType = request.headers.value(u"Content-Type"),
                           .bytes = request.body};
    // Kept encoded until after the split, so that "%26" inside a value does not end the pair.
    const QString query = request.url.query(QUrl::FullyEncoded);
    for (const QStringView pair : QStringView(query).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Without a "=" the index is -1, and left(-1) returns the whole pair as the key.
        const QString key = decodeQueryPart(pair.left(equals).toString());
        const QString value = equals < 0 ? QString() : decodeQueryPart(pair.mid(equals + 1).toString());
        built.query.insert(key, value);
        built.queryAll[key].append(value);
    }
    return built;
}

} // namespace qb
