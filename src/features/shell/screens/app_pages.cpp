/*
 * Builds the app's page registry from the features' entry points and hands out the same one on
 * every call. The library pages also receive two hooks that tie them to the shell's library tab.
 */
#include "features/shell/screens/app_pages.h"

#include "core/app/router/page_registry.h"
#include "features/auth/screens/auth_pages.h"
#include "features/bottom_bar/scope/visit_boundary.h"
#include "features/library/screens/library_pages.h"
#include "features/mail/screens/mail_pages.h"
#include "features/profile/screens/profile_pages.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/screens/shell_pages.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"

namespace qb {

const PageRegistry& appPages()
{
    // Built on the first call and constant afterwards; the language runs this initialiser once
    // even if several threads arrive together.
    static const PageRegistry pages = [] {
        PageRegistry registry;
        addAuthPages(registry);
        addShellPages(registry);
        addMailPages(registry);
        addLibraryPages(registry, {.visits = [](QWidget* screen, std::function<void()> onVisible,
                                                std::function<void()> onHidden) -> QWidget* {
                                       return new VisitBoundary(ShellTab::library, std::move(onVisible),
                                                                std::move(onHidden), screen);
                                   },
                                   .reselection = [](QWidget* host) -> Notifier* {
                                       // Looked up from the host on each call, so the registry,
                                       // which lasts as long as the program, holds no pointer to a
                                       // particular shell.
                                       return ShellSpacesScope::of(host).of(ShellTab::library).reselection();
                                   }});
        addProfilePages(registry);
        return registry;
    }();
    return pages;
}

} // namespace qb
