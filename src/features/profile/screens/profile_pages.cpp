/*
 * Fills the page registry with the profile space's pages: the root list under the tab's name, the
 * settings pages under their routes. The body builders differ in what they pass on: withApi hands
 * the request's API to the content, labBody wraps a lab in a settings body, and settingsBodyOf is
 * given the content type alone.
 */
#include "features/profile/screens/profile_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/lab/screens/states_lab.h"
#include "features/lab/screens/vibe_lab.h"
#include "features/profile/screens/about/about_pages.h"
#include "features/profile/screens/account/edit_profile_content.h"
#include "features/profile/screens/blocked/blocked_content.h"
#include "features/profile/screens/choices/appearance_content.h"
#include "features/profile/screens/choices/language_content.h"
#include "features/profile/screens/choices/library_archive_content.h"
#include "features/profile/screens/choices/notifications_content.h"
#include "features/profile/screens/lastfm/lastfm_content.h"
#include "features/profile/screens/platform_picker/platform_picker_content.h"
#include "features/profile/screens/profile_root.h"
#include "features/profile/screens/settings_body.h"
#include "features/profile/screens/settings_detail_page.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"

namespace qb {

namespace {

// A body made with the request's back end.
template <class Content> PageBuilder withApi()
{
    // The content needs a constructor that can take the API alone: withApi<BlockedContent>() makes
    // a new BlockedContent(request.api) at each call of the builder.
    return [](const PageRequest& request) -> QWidget* { return new Content(request.api); };
}

// The design labs, each the whole body of its settings page.
template <class Lab> PageBuilder labBody()
{
    // The lab is made inside the builder, so each page gets its own; one made outside would be the
    // same widget in every page built.
    return [](const PageRequest&) -> QWidget* { return new SettingsBody({new Lab}); };
}

} // namespace

void addProfilePages(PageRegistry& pages)
{
    // Added to the registry directly, not through addSettingsPage(): the root builds its own
    // scaffold and needs the profile space, which is found through the request's host.
    pages.add(ShellTab(ShellTab::profile).name(), [](const PageRequest& request) -> QWidget* {
        return new ProfileRoot(ShellSpacesScope::of(request.host).profile(), request.api);
    });
    addSettingsPage(pages, Routes::profileEditProfile, settingsBodyOf<EditProfileContent>());
    addSettingsPage(pages, Routes::profileAppearance, settingsBodyOf<AppearanceContent>());
    addSettingsPage(pages, Routes::profileLanguage, settingsBodyOf<LanguageContent>());
    addSettingsPage(pages, Routes::profilePlatformPicker, withApi<PlatformPickerContent>());
    addSettingsPage(pages, Routes::profileLibraryArchive, settingsBodyOf<LibraryArchiveContent>());
    addSettingsPage(pages, Routes::profileNotifications, withApi<NotificationsContent>());
    addSettingsPage(pages, Routes::profileBlocked, withApi<BlockedContent>());
    addSettingsPage(pages, Routes::profileLastfm, settingsBodyOf<LastfmContent>());
    addSettingsPage(pages, Routes::vibeLab, labBody<VibeLab>());
    addSettingsPage(pages, Routes::statesLab, labBody<StatesLab>());
    addAboutPages(pages);
}

} // namespace qb
