#include "features/profile/screens/profile_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/lab/screens/states_lab.h"
#include "features/lab/screens/vibe_lab.h"
#include "features/profile/screens/about/about_pages.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_body.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"

namespace qb {

namespace {

// The pages in the settings frame; their contents come with their own pages.
constexpr Routes::Value kSettingsRoutes[] = {
    Routes::profileEditProfile,    Routes::profileAppearance,    Routes::profileLanguage, Routes::profilePlatformPicker,
    Routes::profileLibraryArchive, Routes::profileNotifications, Routes::profileBlocked,  Routes::profileLastfm,
};

QWidget* settingsPage(const PageRequest& request)
{
    return SettingsDetailPage::forRequest(request, new SettingsBody);
}

// The design labs, each the whole body of its settings page.
template <class Lab> QWidget* labPage(const PageRequest& request)
{
    return SettingsDetailPage::forRequest(request, new SettingsBody({new Lab}));
}

} // namespace

void addProfilePages(PageRegistry& pages)
{
    pages.add(ShellTab(ShellTab::profile).name(), [](const PageRequest& request) -> QWidget* {
        return new ProfileRoot(ShellSpacesScope::of(request.host).profile(), request.api);
    });
    for (const Routes::Value route : kSettingsRoutes)
        pages.add(Routes(route).name(), &settingsPage);
    pages.add(Routes(Routes::vibeLab).name(), &labPage<VibeLab>);
    pages.add(Routes(Routes::statesLab).name(), &labPage<StatesLab>);
    addAboutPages(pages);
}

} // namespace qb
