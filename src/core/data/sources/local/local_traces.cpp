/*
 * Ties the cached responses and drafts on the device to one user id kept in the preferences. A
 * claim by the recorded owner changes nothing; a claim by another user empties both stores, and
 * the new id is recorded only when both report success.
 */
#include "core/data/sources/local/local_traces.h"

#include "core/data/sources/local/draft_store.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/utils/logging/log.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString ownerKey = QStringLiteral("traces.owner");

} // namespace

LocalTraces::LocalTraces(std::shared_ptr<NetworkCache> networkCache, std::shared_ptr<DraftStore> draftStore,
                         std::shared_ptr<PreferencesStore> preferences)
    : _networkCache(std::move(networkCache)), _draftStore(std::move(draftStore)), _preferences(std::move(preferences))
{
}

QCoro::Task<> LocalTraces::claim(QString userId)
{
    if (_preferences->getString(ownerKey) == userId)
        co_return;
    Log::info(QStringLiteral("[LocalTraces] Owner changed, wiping local traces"));
    const bool wiped = co_await wipeAll();
    if (!wiped) {
        Log::warning(QStringLiteral("[LocalTraces] Local traces remain, owner not recorded"));
        co_return;
    }
    // Written last: were the id stored before the wipe, an interruption in between would let this
    // user's next claim skip it.
    co_await _preferences->setString(ownerKey, userId);
}

QCoro::Task<> LocalTraces::wipe()
{
    co_await wipeAll();
}

QCoro::Task<bool> LocalTraces::wipeAll()
{
    // The cache and the drafts are conveniences: a database that cannot serve them keeps nobody out,
    // and the stores read nothing of what they were asked to clear.
    bool cacheCleared = true;
    // Caught here so that a failed cache clear does not keep the drafts from being cleared.
    try {
        co_await _networkCache->clear();
    } catch (const DatabaseError& e) {
        Log::warning(QStringLiteral("[LocalTraces] Failed to clear cached responses: ") + e.toString());
        cacheCleared = false;
    }
    const bool draftsCleared = co_await _draftStore->tryClearAll();
    // Removed even after a failed clear, so a returning previous owner is wiped again too.
    co_await _preferences->remove(ownerKey);
    const bool cleared = cacheCleared && draftsCleared;
    co_return cleared;
}

} // namespace qb
