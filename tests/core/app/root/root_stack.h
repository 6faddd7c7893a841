#pragma once

#include "core/app/config/pill_lift_controller.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/links/link_intake.h"
#include "core/app/root/app_root.h"
#include "core/app/root/lark_moor_app.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/app/updates/updates_state_controller.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/controllers/make_controller.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/state/auth_state_controller.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/scripted_channel_host.h"
#include "support/ui/fake_updater.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QPointer>
#include <QWidget>

namespace qb {

// The container as start-up fills it in the mock environment, over the mock stack, published on a
// 1280 × 800 window whose native end is scripted. `fill` makes the gateway, which reads "mock.session"
// then, and loads the theme and locale settings stored by then (none: dark, compact, the system language).
class RootStack : public MockStack {
protected:
    void fill()
    {
        gateway = std::make_shared<MockAuthGateway>(preferences, delays);
        theme = makeController<ThemeStateController>(preferences);
        awaitTask(theme->loadPreferences());
        locale = makeController<LocaleStateController>(preferences);
        awaitTask(locale->loadPreferences());
        lens = makeController<TrackLensController>(preferences);
        Dependencies& filled = *dependencies;
        filled.localStorage.set(preferences);
        filled.tokenStorage.set(tokens);
        filled.httpFactory.set(factory);
        filled.api.set(sharedApi());
        filled.networkCache.set(cache);
        filled.draftStore.set(drafts);
        filled.localTraces.set(borrowed(traces));
        filled.authGateway.set(gateway);
        filled.environment.set(AppEnvironment::mock);
        filled.scenario.set(scenario);
        filled.themeController.set(theme);
        filled.localeController.set(locale);
        filled.trackLensController.set(lens);
        filled.pillLiftController.set(std::make_shared<PillLiftController>(preferences));
        filled.updatesController.set(updates);
        filled.links.set(std::make_shared<LinkIntake>());
        new DependencyInherited(&window, dependencies);
        // The screens under the root paint in the theme the frame gives them.
        new ThemeScope(&window, AppTheme::of(Brightness::dark, VisualDensity{}));
        window.resize(1280, 800);
    }

    // The whole application view in English and the light theme, signed in from a held session and
    // verified, its first loads ended.
    LarkMoorApp* startSignedIn()
    {
        awaitTask(preferences->setBool(QStringLiteral("mock.session"), true));
        fill();
        auto* app = new LarkMoorApp(&window, {.languages = [] { return QStringList{"en-US"}; },
                                              .brightness = [] { return Brightness::light; }});
        app->resize(window.size());
        window.show();
        time.flush();
        awaitTask(verified(window.findChild<AppRoot*>()->authController()));
        time.advance(std::chrono::milliseconds(500));
        return app;
    }

    void TearDown() override
    {
        // The views and their controllers go while the stack they use is still here.
        // Guarded: a view may take a companion of its own along (a pill's overflow layer on the window).
        QList<QPointer<QWidget>> children;
        for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            children.append(child);
        for (const QPointer<QWidget>& child : std::as_const(children))
            delete child.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MockStack::TearDown();
    }

    ChannelRegistry registry;
    ScriptedChannelHost nativeWindow{QString::fromLatin1(WindowChromeController::channelName), registry};
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>(registry);
    std::shared_ptr<UpdatesStateController> updates =
        makeController<UpdatesStateController>(std::make_shared<FakeUpdater>());
    std::shared_ptr<MockAuthGateway> gateway;
    std::shared_ptr<ThemeStateController> theme;
    std::shared_ptr<LocaleStateController> locale;
    std::shared_ptr<TrackLensController> lens;
    QWidget window;

private:
    static QCoro::Task<> verified(std::shared_ptr<AuthStateController> auth)
    {
        while (auth->state().stateType == StateType::loading)
            co_await qCoro(auth.get(), &ControllerBase::stateChanged);
    }
};

} // namespace qb
