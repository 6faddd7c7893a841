#pragma once

#include "core/data/sources/local/draft_store.h"
#include "core/data/sources/local/table_clears.h"
#include "core/utils/async/clock.h"
#include "core/utils/async/shared_result.h"

#include <memory>

namespace qb {

class CacheDatabase;

struct SqliteDraftStoreLimits {
    qint64 keep = 32;
    qint64 prunePerSave = 64; // at most this many older drafts go per save
};

// Drafts as rows of "draft_entries": the payload as JSON text with its form's version, and the time
// of the last save, by which only the newest `keep` drafts survive each save. Drafts a clear of all was
// asked to remove are never loaded again: while that clear is owed every load finds nothing, and a
// save clears first, keeping nothing as long as it cannot.
class SqliteDraftStore final : public DraftStore {
public:
    using Limits = SqliteDraftStoreLimits;
    static constexpr int payloadVersion = 1;

    explicit SqliteDraftStore(std::shared_ptr<CacheDatabase> database, Clock& clock = Clock::current(),
                              Limits limits = {});

    [[nodiscard]] QCoro::Task<std::optional<JsonValue>> load(QString key) override;
    [[nodiscard]] QCoro::Task<> save(QString key, JsonValue draft) override;
    [[nodiscard]] QCoro::Task<> clear(QString key) override;
    [[nodiscard]] QCoro::Task<> clearAll() override;
    [[nodiscard]] QCoro::Task<bool> tryClearAll() override;
    [[nodiscard]] QCoro::Task<> settled() override;
    const ValueNotifier<bool>& keeping() const override { return _keeping; }

private:
    // Counts a save or clear from its start to its end.
    class Writing;

    [[nodiscard]] QCoro::Task<> prune();

    std::shared_ptr<CacheDatabase> _database;
    Clock& _clock;
    Limits _limits;
    int _writing = 0;
    // Settles when the last write under way ends; none while nothing is written.
    std::shared_ptr<SharedResult<void>> _written;
    ValueNotifier<bool> _keeping{true};
    TableClears _clears;
};

} // namespace qb
