#pragma once

#include "core/data/models/patch.h"
#include "core/data/models/timestamp.h"
#include "core/data/sources/local/sql/sql_value.h"

#include <optional>

namespace qb {

// A partial row of "http_cache_entries" to insert or upsert: absent columns take their defaults (or
// keep their values on update); a nullable column may be written as null.
struct HttpCacheEntriesCompanion {
    std::optional<QString> key = {};
    std::optional<int> statusCode = {};
    std::optional<QByteArray> body = {};
    std::optional<QString> headers = {};
    Patch<std::optional<QString>> reasonPhrase = {};
    Patch<std::optional<qint64>> contentLength = {};
    std::optional<bool> isRedirect = {};
    std::optional<bool> persistentConnection = {};
    std::optional<Timestamp> cachedAt = {};

    // The present columns, in column order.
    SqlColumnValues values() const;
};

} // namespace qb
