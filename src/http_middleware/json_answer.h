#pragma once

#include "http_middleware/cached_response.h"
#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// How the back end's answers are read: the one decoder of the REST client.
class JsonAnswer {
public:
    // The body's JSON object, or nothing for an empty body. The body is read by the charset of its
    // content type, as bodyText does; UTF-8 bytes are parsed as they are. A body over 16 MiB, one that
    // is not JSON or not an object is a MalformedResponseException; bytes invalid in the charset a
    // FormatError.
    static std::optional<JsonValue> decodeObject(const CachedResponse& response, const QString& method,
                                                 const QString& path);
    // The text `decodeObject` parses: the body as UTF-8 without a byte order mark, with the same failures
    // (a body over 16 MiB, bytes invalid in the charset).
    static QByteArray utf8Text(const CachedResponse& response, const QString& method, const QString& path);
    // The body decoded by the charset of its content type: "application/json" without one reads as
    // UTF-8, any other type as Latin-1. Bytes invalid in the charset raise FormatError.
    static QString bodyText(const CachedResponse& response);
};

} // namespace qb
