#include "core/data/sources/local/draft_carry_over.h"

#include "core/data/sources/local/sql/sql_connection.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/utils/logging/log.h"

namespace qb {

void carryOverDrafts(SqlConnection& damaged, SqlConnection& fresh)
{
    QList<SqlRow> ids;
    try {
        ids = damaged.query(QStringLiteral("SELECT rowid FROM draft_entries"));
    } catch (const SqliteError& e) {
        Log::info(QStringLiteral("[CacheDatabase] No drafts could be carried over from the damaged database (%1)")
                      .arg(e.toString()));
        return;
    }
    int carried = 0;
    for (const SqlRow& id : std::as_const(ids)) {
        try {
            const QList<SqlRow> rows = damaged.query(
                QStringLiteral("SELECT key, payload, schema_version, updated_at FROM draft_entries WHERE rowid = ?"),
                {id.value(u"rowid")});
            if (rows.isEmpty())
                continue;
            const SqlRow& row = rows.first();
            fresh.execute(
                QStringLiteral("INSERT OR REPLACE INTO draft_entries (key, payload, schema_version, "
                               "updated_at) VALUES (?, ?, ?, ?)"),
                {row.value(u"key"), row.value(u"payload"), row.value(u"schema_version"), row.value(u"updated_at")});
            ++carried;
        } catch (const SqliteError&) {
            // A row on a damaged page: the others may still read.
        }
    }
    if (ids.isEmpty())
        return;
    Log::warning(QStringLiteral("[CacheDatabase] Carried over %1 of %2 drafts from the damaged database")
                     .arg(QString::number(carried), QString::number(ids.size())));
}

} // namespace qb
