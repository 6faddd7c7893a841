#pragma once

#include "core/app/config/app_environment.h"
#include "core/di/set_once.h"
#include "platform/channels/channel_registry.h"

#include <QString>
#include <memory>

namespace qb {

class AuthGateway;
class CacheDatabase;
class DebugAccess;
class DraftStore;
class HttpFactory;
class LarkMoorAPI;
class LinkIntake;
class LocalTraces;
class LocaleStateController;
class MockScenarioController;
class NetworkCache;
class PillLiftController;
class PreferencesStore;
class ThemeStateController;
class TokenStorage;
class TrackLensController;
class UpdatesStateController;
class WindowChromeController;

// The application-wide services, filled once by the start-up steps and alive for the whole process.
// Each field but windowChrome is set by exactly one step; reading it earlier, or setting it twice,
// throws StateError naming it.
struct Dependencies {
    // Its window chrome controller talks over `registry`; it is attached by the "Window chrome" step.
    explicit Dependencies(ChannelRegistry& registry = ChannelRegistry::current());
    ~Dependencies();
    Dependencies(const Dependencies&) = delete;
    Dependencies& operator=(const Dependencies&) = delete;

    SetOnce<std::shared_ptr<PreferencesStore>> localStorage{"localStorage"};
    SetOnce<std::shared_ptr<TokenStorage>> tokenStorage{"tokenStorage"};
    SetOnce<std::shared_ptr<HttpFactory>> httpFactory{"httpFactory"};
    SetOnce<std::shared_ptr<LarkMoorAPI>> api{"api"};
    // The owner of the database behind networkCache and draftStore: its worker thread ends with the
    // container.
    SetOnce<std::shared_ptr<CacheDatabase>> cacheDatabase{"cacheDatabase"};
    SetOnce<std::shared_ptr<NetworkCache>> networkCache{"networkCache"};
    SetOnce<std::shared_ptr<DraftStore>> draftStore{"draftStore"};
    SetOnce<std::shared_ptr<LocalTraces>> localTraces{"localTraces"};
    SetOnce<std::shared_ptr<AuthGateway>> authGateway{"authGateway"};
    SetOnce<AppEnvironment> environment{"environment"};
    // Null outside the mock environment.
    SetOnce<std::shared_ptr<MockScenarioController>> scenario{"scenario"};
    SetOnce<std::shared_ptr<ThemeStateController>> themeController{"themeController"};
    SetOnce<std::shared_ptr<LocaleStateController>> localeController{"localeController"};
    SetOnce<std::shared_ptr<TrackLensController>> trackLensController{"trackLensController"};
    SetOnce<std::shared_ptr<PillLiftController>> pillLiftController{"pillLiftController"};
    SetOnce<std::shared_ptr<UpdatesStateController>> updatesController{"updatesController"};
    const std::shared_ptr<WindowChromeController> windowChrome;
    SetOnce<std::shared_ptr<DebugAccess>> debugAccess{"debugAccess"};
    SetOnce<std::shared_ptr<LinkIntake>> links{"links"};
    // "1.4.0 (12)"
    SetOnce<QString> appVersion{"appVersion"};

    // "Dependencies{localStorage: …, tokenStorage: …, httpFactory: …, api: …, themeController: …,
    // localeController: …}", each the field's own text form ("unset" before its step); never a token.
    QString toString() const;
};

} // namespace qb
