#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace qb {

class DraftStore;
class NetworkCache;
class PreferencesStore;

// Keeps one account's cached responses and drafts from reaching another: the data on the device
// belongs to the user named by the preference "traces.owner", and a change of owner wipes it first.
class LocalTraces {
public:
    LocalTraces(std::shared_ptr<NetworkCache> networkCache, std::shared_ptr<DraftStore> draftStore,
                std::shared_ptr<PreferencesStore> preferences);

    // Makes the user the owner, wiping first when the owner changes. When the cache or the drafts could
    // not be cleared the user comes in all the same, with none of what they hold ever read, and no owner
    // is recorded, so the next claim wipes again.
    [[nodiscard]] QCoro::Task<> claim(QString userId);
    // Removes all cached responses, all drafts and the owner mark. A database that refuses the deletes
    // fails neither: what they were to remove is never read again.
    [[nodiscard]] QCoro::Task<> wipe();

private:
    // True when the cached responses and the drafts are gone.
    [[nodiscard]] QCoro::Task<bool> wipeAll();

    std::shared_ptr<NetworkCache> _networkCache;
    std::shared_ptr<DraftStore> _draftStore;
    std::shared_ptr<PreferencesStore> _preferences;
};

} // namespace qb
