/*
 * Turns a partly filled row into pairs of column name and value for the table layer to build a
 * statement from, leaving out each column that was not set.
 */
#include "core/data/sources/local/http_cache_entries_companion.h"

namespace qb {

namespace {

template <class T> SqlValue nullable(const std::optional<T>& value)
{
    if (!value)
        return std::monostate{};
    return SqlValue(*value);
}

} // namespace

SqlColumnValues HttpCacheEntriesCompanion::values() const
{
    SqlColumnValues out;
    // Room for all nine columns, so a full row is appended without growing the list.
    out.reserve(9);
    if (key)
        out.append({QStringLiteral("key"), *key});
    if (statusCode)
        out.append({QStringLiteral("status_code"), qint64(*statusCode)});
    if (body)
        out.append({QStringLiteral("body"), *body});
    if (headers)
        out.append({QStringLiteral("headers"), *headers});
    // Two levels of optional: an unset change omits the column, while a change holding nullopt
    // writes NULL.
    if (reasonPhrase.change)
        out.append({QStringLiteral("reason_phrase"), nullable(*reasonPhrase.change)});
    if (contentLength.change)
        out.append({QStringLiteral("content_length"), nullable(*contentLength.change)});
    if (isRedirect)
        out.append({QStringLiteral("is_redirect"), qint64(*isRedirect)});
    if (persistentConnection)
        out.append({QStringLiteral("persistent_connection"), qint64(*persistentConnection)});
    if (cachedAt)
        out.append({QStringLiteral("cached_at"), toSqlSeconds(*cachedAt)});
    return out;
}

} // namespace qb
