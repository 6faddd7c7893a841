#pragma once

#include "core/app/l10n/locale_state_controller.h"
#include "core/app/router/routes.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/di/dependencies.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/process_service.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/platform/fake_app_lifecycle.h"
#include "support/platform/recording_url_opener.h"
#include "support/shell/shell_fixture.h"
#include "support/ui/shown_toasts.h"
#include "support/wait_until.h"

#include <QApplication>

namespace qb {

// The shell on its profile tab with one settings page opened from the root list, the system's URL
// opener recording and the application's lifecycle played by the test.
class ProfilePagesShell : public Shell {
protected:
    static constexpr int wide = 1280;
    static constexpr int narrow = 560;

    // The page of `route` over the world of `chosen`, its first loads ended.
    template <class Page> Page& openPage(Routes route, MockScenario chosen = MockScenario::lived, int width = wide)
    {
        openProfileTab(chosen, width);
        press(door(route));
        settle();
        Page* page = shell->findChild<Page*>();
        if (!page)
            throw std::runtime_error("the page did not open");
        return *page;
    }

    // The root list, with the controllers it reads in place.
    void openProfileTab(MockScenario chosen = MockScenario::lived, int width = wide)
    {
        useScenario(chosen);
        dependencies->themeController.set(makeController<ThemeStateController>(preferences));
        dependencies->localeController.set(makeController<LocaleStateController>(preferences));
        new ProfileScope(&host, profiles);
        profiles->setProfile(world().me());
        open(width, ShellTab::profile);
    }
    QWidget* door(Routes route) const { return shell->findChild<ProfileRoot*>()->door(route); }

    SpaceNavigator& profileSpace() const { return space(ShellTab::profile); }

    void press(QWidget* widget)
    {
        input.click(widget);
        step();
    }
    // What the press started has reached the back end and come back, and the views show it.
    void step()
    {
        settle();
        settle();
    }
    // The requests under way are held at the back end until endAll.
    void waitForHeld()
    {
        waitUntil([this] { return !delays.pending().isEmpty(); });
        host.time().advance(std::chrono::milliseconds(16));
    }
    QStringList toasts() const { return shownToasts(shell); }

    std::shared_ptr<ProfileStateController> profiles = makeController<ProfileStateController>(sharedApi());
    RecordingUrlOpener urls;
    ServiceOverride<UrlOpener> urlsOverride{urls};
    FakeAppLifecycle lifecycle;
    ServiceOverride<AppLifecycle> lifecycleOverride{lifecycle};
};

} // namespace qb
