#include "features/profile/screens/profile_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/profile/screens/choices/appearance_content.h"
#include "features/profile/screens/choices/language_content.h"
#include "features/profile/screens/choices/library_archive_content.h"
#include "features/profile/screens/choices/notifications_content.h"
#include "features/profile/screens/platform_picker/platform_picker_content.h"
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

// The body of a settings route; an empty one for the pages still to come.
SettingsBody* settingsContent(const PageRequest& request)
{
    const QString name = request.page.name();
    if (name == Routes(Routes::profileAppearance).name())
        return new AppearanceContent;
    if (name == Routes(Routes::profileLanguage).name())
        return new LanguageContent;
    if (name == Routes(Routes::profileLibraryArchive).name())
        return new LibraryArchiveContent;
    if (name == Routes(Routes::profilePlatformPicker).name())
        return new PlatformPickerContent(request.api);
    if (name == Routes(Routes::profileNotifications).name())
        return new NotificationsContent(request.api);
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
