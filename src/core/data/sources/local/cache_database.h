#pragma once

#include "core/data/sources/local/sql/sql_database.h"

#include <memory>

namespace qb {

// The one local database of the app: cached responses ("http_cache_entries") and composer drafts
// ("draft_entries"). Start-up makes it and the dependency container owns it, so its worker thread
// ends with the container, while the application object still exists.
class CacheDatabase : public SqlDatabase {
public:
    static constexpr int schemaVersion = 5;

    explicit CacheDatabase(QString path, Clock& clock = Clock::current());

    // "network_cache.sqlite" in the documents folder.
    static QString defaultPath();

    static const SqlTable& httpCacheEntries();
    static const SqlTable& draftEntries();
};

} // namespace qb
