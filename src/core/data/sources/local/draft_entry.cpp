#include "core/data/sources/local/draft_entry.h"

#include "core/data/sources/local/sql/sql_row.h"

namespace qb {

DraftEntry DraftEntry::fromRow(const SqlRow& row)
{
    return {
        .key = row.text(u"key"),
        .payload = row.text(u"payload"),
        .schemaVersion = int(row.integer(u"schema_version")),
        .updatedAt = row.dateTime(u"updated_at"),
    };
}

QString DraftEntry::toString() const
{
    return QStringLiteral("DraftEntry(key: %1, payload: %2, schemaVersion: %3, updatedAt: %4)")
        .arg(key, payload, QString::number(schemaVersion), updatedAt.toIso8601());
}

size_t qHash(const DraftEntry& entry, size_t seed) noexcept
{
    return qHashMulti(seed, entry.key, entry.payload, entry.schemaVersion, entry.updatedAt);
}

} // namespace qb
