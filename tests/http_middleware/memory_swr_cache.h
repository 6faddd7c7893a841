#pragma once

#include "core/utils/async/sleeper.h"
#include "http_middleware/swr_cache.h"

#include <QHash>
#include <chrono>
#include <exception>

namespace qb {

// A response store in memory with the network cache's generation rule; reads can be slowed down and
// either operation made to fail.
class MemorySwrCache final : public SwrCache {
public:
    QCoro::Task<std::optional<CachedResponse>> get(QString key) override
    {
        ++reads;
        if (readDelay.count() > 0)
            co_await Sleeper::current().sleep(readDelay);
        if (readError)
            std::rethrow_exception(readError);
        const auto found = entries.constFind(key);
        if (found == entries.cend())
            co_return std::nullopt;
        co_return *found;
    }

    quint64 generation() const override { return _generation; }

    QCoro::Task<> set(QString key, CachedResponse response, quint64 generation) override
    {
        ++writes;
        if (writeError)
            std::rethrow_exception(writeError);
        if (generation >= _generation)
            entries.insert(key, response);
        co_return;
    }

    QCoro::Task<> remove(QString key, CachedResponse refused) override
    {
        ++removals;
        const auto found = entries.constFind(key);
        if (found != entries.cend() && *found == refused)
            entries.remove(key);
        co_return;
    }

    void clear()
    {
        ++_generation;
        entries.clear();
    }

    QHash<QString, CachedResponse> entries;
    std::chrono::milliseconds readDelay{0};
    std::exception_ptr readError;
    std::exception_ptr writeError;
    int reads = 0;
    int writes = 0;
    int removals = 0;

private:
    quint64 _generation = 0;
};

} // namespace qb
