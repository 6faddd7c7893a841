#pragma once

#include "core/app/config/app_build.h"
#include "core/data/sources/local/cache_database.h"

#include <QCoroAsyncGenerator>
#include <QUrl>
#include <functional>
#include <memory>

namespace qb {

class PreferencesStore;

// What the start-up steps take from the system, apart from the process services (AppConfig, the secure
// store, the channel registry, the clock), so a test can start up over its own.
struct StartupSources {
    using Preferences = std::function<std::shared_ptr<PreferencesStore>()>;
    using LinkStream = std::function<QCoro::AsyncGenerator<QUrl>()>;

    // The preferences store with its values read; throws when they cannot be read.
    static std::shared_ptr<PreferencesStore> installedPreferences();
    // The stream of the process's IncomingLinks; throws IncomingLinksUnavailable where the process has
    // installed none (tests, tools).
    static QCoro::AsyncGenerator<QUrl> installedIncomingLinks();

    Preferences preferences = installedPreferences;
    // The system's stream of the links the application is opened with; throws an AppException where
    // there is none.
    LinkStream incomingLinks = installedIncomingLinks;
    // Where the "Stores" step opens the cache database.
    QString cacheDatabasePath = CacheDatabase::defaultPath();
    // The version and build number of the installed application.
    AppBuild build = AppBuild::current();
};

} // namespace qb
