/*
 * Builds a cache entry from a database row by column name, and gives the entry a text form and a
 * hash. The hash takes in the same fields that the defaulted equality compares, so a field added
 * to the struct belongs in the row reading, the text and the hash alike.
 */
#include "core/data/sources/local/http_cache_entry.h"

#include "core/data/models/hashing.h"
#include "core/data/sources/local/sql/sql_row.h"

#include <QStringList>

namespace qb {

namespace {

QString bytesText(const QByteArray& bytes)
{
    QStringList items;
    items.reserve(bytes.size());
    // The cast keeps bytes from 128 up positive where char is signed: the bytes 0x01 0xFF give
    // "[1, 255]", not "[1, -1]".
    for (char byte : bytes)
        items << QString::number(quint8(byte));
    return QLatin1Char('[') + items.join(QLatin1String(", ")) + QLatin1Char(']');
}

template <class T> QString optionalText(const std::optional<T>& value)
{
    // An absent value and the text "null" look the same in the result.
    if (!value)
        return QStringLiteral("null");
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

HttpCacheEntry HttpCacheEntry::fromRow(const SqlRow& row)
{
    return {
        .key = row.text(u"key"),
        .statusCode = int(row.integer(u"status_code")),
        .body = row.blob(u"body"),
        .headers = row.text(u"headers"),
        .reasonPhrase = row.optionalText(u"reason_phrase"),
        .contentLength = row.optionalInteger(u"content_length"),
        .isRedirect = row.boolean(u"is_redirect"),
        .persistentConnection = row.boolean(u"persistent_connection"),
        .cachedAt = row.dateTime(u"cached_at"),
    };
}

QString HttpCacheEntry::toString() const
{
    // One arg call fills all the markers in a single pass, so a "%1" inside a key or a header
    // stays as it is.
    return QStringLiteral("HttpCacheEntry(key: %1, statusCode: %2, body: %3, headers: %4, reasonPhrase: %5, "
                          "contentLength: %6, isRedirect: %7, persistentConnection: %8, cachedAt: %9)")
        .arg(key, QString::number(statusCode), bytesText(body), headers, optionalText(reasonPhrase),
             optionalText(contentLength), flag(isRedirect), flag(persistentConnection), cachedAt.toIso8601());
}

size_t qHash(const HttpCacheEntry& entry, size_t seed) noexcept
{
    return qHashMulti(seed, entry.key, entry.statusCode, entry.body, entry.headers, optHash(entry.reasonPhrase),
                      optHash(entry.contentLength), entry.isRedirect, entry.persistentConnection, entry.cachedAt);
}

} // namespace qb
