#pragma once

#include "core/app/config/app_config.h"
#include "core/di/dependencies.h"
#include "core/di/loader/load_dependencies.h"
#include "platform/channels/channel_registry.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/settle.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"
#include "support/platform/memory_secure_store.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb {

// Start-up over a process of its own: preferences and the secure store in memory, the database in a
// temporary folder, no window host, placeholder settings, version 1.4.0 (12) and virtual time.
class StartupTest : public ::testing::Test {
protected:
    void TearDown() override { settle(time); }

    StartupSources sources() const
    {
        return {.preferences = [store = preferences] { return std::shared_ptr<PreferencesStore>(store); },
                .cacheDatabasePath = databasePath(),
                .build = AppBuild{.version = QStringLiteral("1.4.0"), .buildNumber = QStringLiteral("12")}};
    }
    QString databasePath() const { return dir.filePath(QStringLiteral("docs/network_cache.sqlite")); }

    std::shared_ptr<Dependencies> start(InitializationSteps steps) { return awaitTask(loadDependencies(steps, time)); }
    std::shared_ptr<Dependencies> start() { return start(initializationSteps(sources())); }

    FakeTime time;
    LogCapture log;
    QTemporaryDir dir;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    ChannelRegistry channels;
    ServiceOverride<ChannelRegistry> installedChannels{channels};
    MemorySecureStore secure;
    ServiceOverride<SecureStore> installedSecure{secure};
    AppConfig config = AppConfig::read({});
    ServiceOverride<AppConfig> installedConfig{config};
};

} // namespace qb
