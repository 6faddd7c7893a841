#include "core/di/loader/stores_step.h"

#include "core/app/config/app_config.h"
#include "core/app/links/site_links.h"
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/di/dependencies.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "features/auth/data/browser_sign_in.h"
#include "features/auth/data/desktop_auth_gateway.h"
#include "features/auth/data/identity_toolkit.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/data/secure_session_store.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/token_storage.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kRetiredTokenKey = QStringLiteral("token_storage_access_token");
const QString kSchemaVersionKey = QStringLiteral("cache.schema_version");
// The version of the back end's wire forms the stored responses were written in.
constexpr int kWireSchemaVersion = 5;

// The production gateway, with the session the secure store holds from an earlier run.
QCoro::Task<std::shared_ptr<AuthGateway>> _desktopAuthGateway()
{
    const AppConfig& config = AppConfig::current();
    auto toolkit = std::make_shared<IdentityToolkit>(config.identityApiKey, HttpFactory::createPlatformClient(),
                                                     IdentityEndpoints{config.identityEndpoint, config.tokenEndpoint});
    auto browser = std::make_shared<BrowserSignIn>(SiteLinks::open, SiteLinks::signInPages());
    auto gateway = std::make_shared<DesktopAuthGateway>(std::move(toolkit), std::make_shared<SecureSessionStore>(),
                                                        std::move(browser));
    co_await gateway->restore();
    co_return gateway;
}

QCoro::Task<std::shared_ptr<AuthGateway>> _authGateway(AppEnvironment environment,
                                                       std::shared_ptr<PreferencesStore> localStorage)
{
    if (environment == AppEnvironment::mock)
        co_return std::make_shared<MockAuthGateway>(std::move(localStorage));
    co_return co_await _desktopAuthGateway();
}

QCoro::Task<> _resetIfSchemaChanged(std::shared_ptr<NetworkCache> networkCache,
                                    std::shared_ptr<PreferencesStore> localStorage)
{
    if (localStorage->getInt(kSchemaVersionKey) == kWireSchemaVersion)
        co_return;
    bool cleared = false;
    try {
        co_await networkCache->clear();
        cleared = true;
    } catch (const DatabaseError& e) {
        // A database that cannot be opened holds no stale answers either: the app runs without a cache,
        // every read a miss, and the next start tries again.
        Log::warning(QStringLiteral("Running without a network cache: ") + e.toString());
    }
    if (!cleared)
        co_return;
    co_await localStorage->setInt(kSchemaVersionKey, kWireSchemaVersion);
    Log::info(QStringLiteral("Network cache cleared: wire schema bumped to %1").arg(kWireSchemaVersion));
}

} // namespace

QCoro::Task<> storesStep(std::shared_ptr<Dependencies> dependencies, StartupSources sources)
{
    const std::shared_ptr<PreferencesStore> localStorage = dependencies->localStorage();
    const AppEnvironment environment = dependencies->environment();
    const std::shared_ptr<MockScenarioController> scenario = dependencies->scenario();

    auto tokenStorage = std::make_shared<TokenStorage>();
    // Not awaited: start-up does not wait for the retired key to go.
    spawnDetached(localStorage->remove(kRetiredTokenKey), QStringLiteral("remove ") + kRetiredTokenKey);

    const auto database = std::make_shared<CacheDatabase>(sources.cacheDatabasePath);
    auto networkCache = std::make_shared<NetworkCache>(database);
    co_await _resetIfSchemaChanged(networkCache, localStorage);

    const std::shared_ptr<AuthGateway> gateway = co_await _authGateway(environment, localStorage);

    HttpFactory::InnerClientMaker innerClient = HttpFactory::createPlatformClient;
    if (scenario)
        innerClient = [scenario] { return std::shared_ptr<HttpClient>(MockBackend::live(scenario)); };
    auto httpFactory = std::make_shared<HttpFactory>(
        networkCache, [gateway] { return gateway->idToken(true); }, tokenStorage, sources.build.userAgent(),
        std::move(innerClient));

    const QString origin =
        environment == AppEnvironment::mock ? mockOrigin() : AppConfig::current().apiOrigin.toString();
    auto api = std::make_shared<LarkMoorAPI>(httpFactory, origin + QStringLiteral("/api"));
    auto draftStore = std::make_shared<SqliteDraftStore>(database);

    dependencies->httpFactory.set(httpFactory);
    dependencies->api.set(api);
    dependencies->cacheDatabase.set(database);
    dependencies->networkCache.set(networkCache);
    dependencies->draftStore.set(draftStore);
    dependencies->localTraces.set(std::make_shared<LocalTraces>(networkCache, draftStore, localStorage));
    dependencies->authGateway.set(gateway);
    dependencies->tokenStorage.set(tokenStorage);
    dependencies->appVersion.set(sources.build.appVersion());
}

} // namespace qb
