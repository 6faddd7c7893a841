#pragma once

#include "core/data/sources/remote/mock/mock_route_request.h"
#include "core/data/sources/remote/mock/mock_route_response.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace qb {

class JsonWriter;

// The answers that every family of mock routes builds alike: problem details and the page envelope.
namespace MockReplies {

// {"type": "about:blank", "status", "code", "detail"}, in that order.
JsonValue problem(int status, const QString& code, const QString& detail);
MockRouteResponse error(int status, const QString& code, const QString& detail);
// 404 "NOT_FOUND".
MockRouteResponse notFound(const QString& detail);
// 422 "VALIDATION_ERROR".
MockRouteResponse invalid(const QString& detail);
// 422 "CONTENT_REJECTED" when any given text holds "nsfw" in any case; nothing otherwise.
std::optional<MockRouteResponse> rejectedText(const QList<std::optional<QString>>& texts);
// Each value's JSON form, in order.
template <class Model> QList<JsonValue> jsonItems(const QList<Model>& models)
{
    QList<JsonValue> items;
    items.reserve(models.size());
    for (const Model& model : models)
        items.append(model.toJson());
    return items;
}
// {"items": …} from the query's "cursor" on, with "nextCursor" when a "limit" cut the rest short.
JsonValue pageEnvelope(const QList<JsonValue>& items, const MockRouteRequest& request);
// The same page of `count` items written straight as text, each item by `writeItem` from its index: the
// bytes of `pageEnvelope(…).dump()`.
QByteArray writtenPage(qsizetype count, const MockRouteRequest& request,
                       const std::function<void(JsonWriter&, qsizetype)>& writeItem);
// The friend whom the contract's examples name: friend 2, whose conversation holds a reply chain and,
// in the moderated world, a removed reaction message.
QString exampleFriendId();

} // namespace MockReplies

} // namespace qb
