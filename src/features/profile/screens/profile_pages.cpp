#include "features/profile/screens/profile_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/profile/screens/account/edit_profile_content.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_body.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"

namespace qb {

namespace {

// The pages in the settings frame; their contents come with their own pages.
constexpr Routes::Value kSettingsRoutes[] = {
    Routes::profileAppearance,
    Routes::profileLanguage,
    Routes::profilePlatformPicker,
    Routes::profileLibraryArchive,
    Routes::profileNotifications,
    Routes::profileBlocked,
    Routes::profileLicenses,
    Routes::vibeLab,
    Routes::statesLab,
    Routes::profileLastfm,
    Routes::profileAbout,
    Routes::profileLicense,
};

QWidget* settingsPage(const PageRequest& request)
{
    const std::optional<Routes::SettingsTitle> frame = Routes::settingsTitleOf(request.page);
    if (!frame)
        return nullptr;
    return new SettingsDetailPage(frame->title, new SettingsBody, frame->alwaysBack);
}

QWidget* accountPage(const PageRequest& request)
{
    const std::optional<Routes::SettingsTitle> frame = Routes::settingsTitleOf(request.page);
    if (!frame)
        return nullptr;
    return new SettingsDetailPage(frame->title, new EditProfileContent, frame->alwaysBack);
}

} // namespace

void addProfilePages(PageRegistry& pages)
{
    pages.add(ShellTab(ShellTab::profile).name(), [](const PageRequest& request) -> QWidget* {
        return new ProfileRoot(ShellSpacesScope::of(request.host).profile(), request.api);
    });
    for (const Routes::Value route : kSettingsRoutes)
        pages.add(Routes(route).name(), &settingsPage);
    pages.add(Routes(Routes::profileEditProfile).name(), &accountPage);
}

} // namespace qb
