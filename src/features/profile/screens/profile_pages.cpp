#include "features/profile/screens/profile_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/profile/screens/blocked/blocked_content.h"
#include "features/profile/screens/lastfm/lastfm_content.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_body.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"

namespace qb {

namespace {

// The pages in the settings frame; their contents come with their own pages.
constexpr Routes::Value kSettingsRoutes[] = {
    Routes::profileEditProfile,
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

// The body of a settings page; a page without content of its own yet has an empty one.
QWidget* settingsContent(const PageRequest& request)
{
    const QString& name = request.page.name();
    if (name == Routes(Routes::profileLastfm).name())
        return new LastfmContent;
    if (name == Routes(Routes::profileBlocked).name())
        return new BlockedContent(request.api);
    return new SettingsBody;
}

QWidget* settingsPage(const PageRequest& request)
{
    const std::optional<Routes::SettingsTitle> frame = Routes::settingsTitleOf(request.page);
    if (!frame)
        return nullptr;
    return new SettingsDetailPage(frame->title, settingsContent(request), frame->alwaysBack);
}

} // namespace

void addProfilePages(PageRegistry& pages)
{
    pages.add(ShellTab(ShellTab::profile).name(), [](const PageRequest& request) -> QWidget* {
        return new ProfileRoot(ShellSpacesScope::of(request.host).profile(), request.api);
    });
    for (const Routes::Value route : kSettingsRoutes)
        pages.add(Routes(route).name(), &settingsPage);
}

} // namespace qb
