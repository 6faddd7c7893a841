#include "core/data/sources/local/cache_database.h"

#include "core/data/sources/local/draft_carry_over.h"
#include "core/data/sources/local/sql/sql_connection.h"

#include <QStandardPaths>

namespace qb {

namespace {

const QString currentTimeSql = QStringLiteral("(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))");
const QString cachedAtIndexSql =
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_http_cache_cached_at ON http_cache_entries(cached_at)");

void run(SqlConnection& connection, std::initializer_list<const char*> statements)
{
    for (const char* sql : statements)
        connection.execute(QString::fromLatin1(sql));
}

void createHttpCacheEntries(SqlConnection& connection)
{
    connection.execute(CacheDatabase::httpCacheEntries().createSql());
    connection.execute(cachedAtIndexSql);
}

void create(SqlConnection& connection)
{
    connection.execute(CacheDatabase::httpCacheEntries().createSql());
    connection.execute(CacheDatabase::draftEntries().createSql());
    connection.execute(cachedAtIndexSql);
}

// Every step whose condition holds runs, so an old file passes through all later steps too.
void upgrade(SqlConnection& connection, int from)
{
    if (from < 2)
        createHttpCacheEntries(connection);
    if (from < 3) {
        run(connection, {"DROP INDEX IF EXISTS idx_cache_bucket", "DROP INDEX IF EXISTS idx_cache_valid_until",
                         "DROP TABLE IF EXISTS cache_entries"});
    }
    if (from < 4)
        connection.execute(CacheDatabase::draftEntries().createSql());
    if (from < 5) {
        run(connection, {"DROP INDEX IF EXISTS idx_http_cache_protected",
                         "DROP INDEX IF EXISTS idx_http_cache_cached_at", "DROP TABLE IF EXISTS http_cache_entries"});
        createHttpCacheEntries(connection);
    }
}

} // namespace

CacheDatabase::CacheDatabase(QString path, Clock& clock)
    : SqlDatabase(std::move(path), SqlSchema{schemaVersion, create, upgrade, carryOverDrafts}, clock)
{
}

QString CacheDatabase::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/network_cache.sqlite");
}

const SqlTable& CacheDatabase::httpCacheEntries()
{
    static const SqlTable table(
        QStringLiteral("http_cache_entries"),
        {
            {QStringLiteral("key"), SqlType::text},
            {QStringLiteral("status_code"), SqlType::integer},
            {QStringLiteral("body"), SqlType::blob},
            {QStringLiteral("headers"), SqlType::text},
            {QStringLiteral("reason_phrase"), SqlType::text, true},
            {QStringLiteral("content_length"), SqlType::integer, true},
            {QStringLiteral("is_redirect"), SqlType::boolean, false, QStringLiteral("0")},
            {QStringLiteral("persistent_connection"), SqlType::boolean, false, QStringLiteral("1")},
            {QStringLiteral("cached_at"), SqlType::dateTime, false, currentTimeSql},
        },
        QStringLiteral("key"));
    return table;
}

const SqlTable& CacheDatabase::draftEntries()
{
    static const SqlTable table(QStringLiteral("draft_entries"),
                                {
                                    {QStringLiteral("key"), SqlType::text},
                                    {QStringLiteral("payload"), SqlType::text},
                                    {QStringLiteral("schema_version"), SqlType::integer},
                                    {QStringLiteral("updated_at"), SqlType::dateTime, false, currentTimeSql},
                                },
                                QStringLiteral("key"));
    return table;
}

} // namespace qb
