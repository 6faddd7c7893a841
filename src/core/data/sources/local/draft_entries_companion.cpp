#include "core/data/sources/local/draft_entries_companion.h"

namespace qb {

DraftEntriesCompanion DraftEntriesCompanion::insert(QString key, QString payload, int schemaVersion,
                                                    std::optional<Timestamp> updatedAt)
{
    return {
        .key = std::move(key), .payload = std::move(payload), .schemaVersion = schemaVersion, .updatedAt = updatedAt};
}

SqlColumnValues DraftEntriesCompanion::values() const
{
    SqlColumnValues out;
    out.reserve(4);
    if (key)
        out.append({QStringLiteral("key"), *key});
    if (payload)
        out.append({QStringLiteral("payload"), *payload});
    if (schemaVersion)
        out.append({QStringLiteral("schema_version"), qint64(*schemaVersion)});
    if (updatedAt)
        out.append({QStringLiteral("updated_at"), toSqlSeconds(*updatedAt)});
    return out;
}

} // namespace qb
