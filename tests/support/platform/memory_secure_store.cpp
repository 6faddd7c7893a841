/*
 * Backs the store's coroutines with a hash. Each operation checks the scripted failure before it
 * touches `entries`, so a failed one changes nothing.
 */
#include "support/platform/memory_secure_store.h"

#include "platform/secure_store_error.h"

namespace qb {

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    _failIfAsked();
    const auto entry = entries.constFind(key);
    if (entry == entries.cend())
        co_return std::nullopt;
    co_return *entry;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value)
{
    _failIfAsked();
    entries.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key)
{
    _failIfAsked();
    entries.remove(key);
    co_return;
}

void MemorySecureStore::_failIfAsked() const
{
    // Thrown inside the calling coroutine, so the caller meets it on awaiting the task.
    if (_failure)
        throw SecureStoreError(*_failure);
}

} // namespace qb
