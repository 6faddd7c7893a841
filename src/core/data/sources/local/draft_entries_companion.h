#pragma once

#include "core/data/models/timestamp.h"
#include "core/data/sources/local/sql/sql_value.h"

#include <optional>

namespace qb {

// A partial row of "draft_entries" to insert or upsert.
struct DraftEntriesCompanion {
    std::optional<QString> key = {};
    std::optional<QString> payload = {};
    std::optional<int> schemaVersion = {};
    std::optional<Timestamp> updatedAt = {};

    // The three required values, and the time when given.
    static DraftEntriesCompanion insert(QString key, QString payload, int schemaVersion,
                                        std::optional<Timestamp> updatedAt = std::nullopt);

    // The present columns, in column order.
    SqlColumnValues values() const;
};

} // namespace qb
