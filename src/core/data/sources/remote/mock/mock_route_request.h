#pragma once

#include "json/json_type.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace qb {

struct HttpRequest;

// What a route handler sees of one matched request.
struct MockRouteRequest {
    QHash<QString, QString> pathParams = {};   // as they stand in the path, still percent-encoded
    QHash<QString, QString> query = {};        // decoded; the last value when a key repeats
    QHash<QString, QStringList> queryAll = {}; // decoded; every value of every key, in order
    std::optional<JsonValue> body = {};        // only when the body is a JSON object
    std::optional<QString> contentType = {};   // exactly as sent
    QByteArray bytes = {};                     // the body as sent

    // The query, content type and bytes of `request`, with the captures and body given. A "+" in the
    // query is a blank, as forms write it.
    static MockRouteRequest of(const HttpRequest& request, QHash<QString, QString> pathParams,
                               std::optional<JsonValue> body);

    // The body's `key` read as T; nothing without a body or when the key is absent or null. A value of
    // another JSON type raises ArgumentError, which the dispatcher answers with 422.
    template <class T> auto field(const char* key) const
    {
        using Read = decltype(Json::call<std::optional<T>>(std::declval<const JsonValue&>(), key));
        return body ? Json::call<std::optional<T>>(*body, key) : Read();
    }
    // Whether the body names `key`, even as null.
    bool hasField(const char* key) const { return body && body->contains(key); }

    bool operator==(const MockRouteRequest&) const = default;
};

} // namespace qb
