#pragma once

#include "core/data/models/timestamp.h"

#include <QString>

namespace qb {

class SqlRow;

// One row of "draft_entries".
struct DraftEntry {
    QString key = {};
    QString payload = {}; // the draft as the text of a JSON object
    int schemaVersion = 0;
    Timestamp updatedAt = {};

    // Throws StoredValueError when a column holds a value of another type.
    static DraftEntry fromRow(const SqlRow& row);

    // "DraftEntry(key: …, payload: …, schemaVersion: …, updatedAt: …)"
    QString toString() const;

    bool operator==(const DraftEntry&) const = default;
};

size_t qHash(const DraftEntry& entry, size_t seed = 0) noexcept;

} // namespace qb
