#include "core/di/loader/startup_sources.h"

#include "core/di/loader/incoming_links_unavailable.h"
#include "platform/incoming_links.h"
#include "platform/preferences_store.h"

namespace qb {

std::shared_ptr<PreferencesStore> StartupSources::installedPreferences()
{
    // The process service lives as long as the process; the pointer does not own it.
    return std::shared_ptr<PreferencesStore>(std::shared_ptr<void>(), &PreferencesStore::current());
}

QCoro::AsyncGenerator<QUrl> StartupSources::installedIncomingLinks()
{
    IncomingLinks* links = IncomingLinks::installed();
    if (!links)
        throw IncomingLinksUnavailable();
    return links->stream();
}

} // namespace qb
