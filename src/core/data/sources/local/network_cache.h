#pragma once

#include "core/data/sources/local/table_clears.h"
#include "core/utils/async/clock.h"
#include "http_middleware/swr_cache.h"

#include <memory>

namespace qb {

class CacheDatabase;

// The persistent response store of the stale-while-revalidate middleware: one row of
// "http_cache_entries" per key, no expiry and no eviction. Failures reach the awaiting caller as
// DatabaseError; a row that does not read (a value of another type, headers that are not a JSON object
// of texts, a time of writing far ahead) is removed and reported as StoredValueError. What a clear was
// asked to remove is never read again: while the clear is owed every read misses.
class NetworkCache final : public SwrCache {
public:
    explicit NetworkCache(std::shared_ptr<CacheDatabase> database, Clock& clock = Clock::current());

    [[nodiscard]] QCoro::Task<std::optional<CachedResponse>> get(QString key) override;
    quint64 generation() const override { return _clears.asked(); }
    // Dropped when `generation` is older than the latest clear.
    [[nodiscard]] QCoro::Task<> set(QString key, CachedResponse response, quint64 generation) override;
    // A read, then a delete of exactly the row read: an answer written in between stays.
    [[nodiscard]] QCoro::Task<> remove(QString key, CachedResponse refused) override;
    // Removes every stored response; drafts are not touched. When the delete fails, the next write
    // deletes them first, and fails as long as that does.
    [[nodiscard]] QCoro::Task<> clear();

private:
    std::shared_ptr<CacheDatabase> _database;
    Clock& _clock;
    TableClears _clears;
};

} // namespace qb
