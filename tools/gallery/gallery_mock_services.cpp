/*
 * Assembles a container of services whose HTTP clients come from a mock back end. Storage is made
 * first because the rest is built on it: the preferences feed the scenario, the local traces and
 * the sign-in gateway, and one database serves both the network cache and the drafts. The
 * container receives these same shared objects, so its users and the API work on one cache.
 */
#include "gallery_mock_services.h"

#include "core/app/links/link_intake.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/di/dependencies.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/token_storage.h"
#include "platform/ini_preferences.h"

#include <QTemporaryDir>

namespace qb {

// The caller keeps `folder` alive while the services are in use: by default a QTemporaryDir
// deletes its files when destroyed.
std::shared_ptr<const Dependencies> mockServices(const QTemporaryDir& folder)
{
    // Static because the returned services outlive this call.
    static ChannelRegistry registry;
    auto preferences = std::make_shared<IniPreferences>(folder.filePath(QStringLiteral("gallery.ini")));
    auto scenario = std::make_shared<MockScenarioController>(preferences);
    auto database = std::make_shared<CacheDatabase>(folder.filePath(QStringLiteral("cache.sqlite")));
    auto cache = std::make_shared<NetworkCache>(database);
    auto drafts = std::make_shared<SqliteDraftStore>(database);
    auto tokens = std::make_shared<TokenStorage>();
    tokens->setAccessToken(QStringLiteral("gallery"));
    // The client lambda holds `scenario` by shared pointer, so it lives as long as the factory can
    // make clients.
    auto factory = std::make_shared<HttpFactory>(
        cache, []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("gallery"); }, tokens,
        QStringLiteral("Quillbay gallery"),
        [scenario] { return std::shared_ptr<HttpClient>(MockBackend::live(scenario)); });
    auto services = std::make_shared<Dependencies>(registry);
    services->api.set(std::make_shared<LarkMoorAPI>(factory, mockOrigin() + QStringLiteral("/api")));
    services->localStorage.set(preferences);
    services->tokenStorage.set(tokens);
    services->cacheDatabase.set(database);
    services->networkCache.set(cache);
    services->draftStore.set(drafts);
    services->links.set(std::make_shared<LinkIntake>());
    services->localTraces.set(std::make_shared<LocalTraces>(cache, drafts, preferences));
    // Nobody is signed in to it: the sign-in page starts idle.
    services->authGateway.set(std::make_shared<MockAuthGateway>(preferences));
    return services;
}

} // namespace qb
