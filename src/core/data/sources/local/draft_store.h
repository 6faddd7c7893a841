#pragma once

#include "core/utils/notifiers/value_notifier.h"
#include "json/json_type.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// The composer's unsent drafts, each a JSON object under a key of the caller's choosing. No operation
// reports a failure to its caller: failures are logged as warnings and the operation ends quietly, and
// `keeping` says whether drafts are being stored, for the person to be told when they are not.
class DraftStore {
public:
    virtual ~DraftStore() = default;

    // The draft, or nothing when there is none or it cannot be read.
    [[nodiscard]] virtual QCoro::Task<std::optional<JsonValue>> load(QString key) = 0;
    // Replaces any earlier draft of the key; only the newest drafts are kept.
    [[nodiscard]] virtual QCoro::Task<> save(QString key, JsonValue draft) = 0;
    [[nodiscard]] virtual QCoro::Task<> clear(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> clearAll() = 0;
    // As clearAll, but tells whether every draft is gone, for callers that must not go on otherwise.
    [[nodiscard]] virtual QCoro::Task<bool> tryClearAll() = 0;
    // Ends once every save and clear asked for before it has reached the store, or failed.
    [[nodiscard]] virtual QCoro::Task<> settled() = 0;
    // True until a save cannot store its draft, then false until one stores it.
    virtual const ValueNotifier<bool>& keeping() const = 0;
};

} // namespace qb
