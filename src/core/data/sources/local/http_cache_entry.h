#pragma once

#include "core/data/models/timestamp.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qb {

class SqlRow;

// One row of "http_cache_entries".
struct HttpCacheEntry {
    QString key = {};
    int statusCode = 0;
    QByteArray body = {};
    QString headers = {}; // a JSON object of header names to values
    std::optional<QString> reasonPhrase = {};
    std::optional<qint64> contentLength = {};
    bool isRedirect = false;
    bool persistentConnection = true;
    Timestamp cachedAt = {};

    // Throws StoredValueError when a column holds a value of another type.
    static HttpCacheEntry fromRow(const SqlRow& row);

    // "HttpCacheEntry(key: …, statusCode: …, …)", the fields in column order.
    QString toString() const;

    bool operator==(const HttpCacheEntry&) const = default;
};

size_t qHash(const HttpCacheEntry& entry, size_t seed = 0) noexcept;

} // namespace qb
