/*
 * Registers the builder that turns a request for the shell's route into a ShellScreen.
 */
#include "features/shell/screens/shell_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "features/shell/screens/shell_screen.h"

namespace qb {

void addShellPages(PageRegistry& pages)
{
    pages.add(Routes(Routes::shell).name(), [](const PageRequest& request) -> QWidget* {
        // The pointer form gives null for another route type instead of throwing; the shell then
        // opens with its defaults.
        const auto* shell = std::any_cast<ShellRoute>(&request.page.route());
        return shell ? new ShellScreen(request.api, shell->tab, shell->page) : new ShellScreen(request.api);
    });
}

} // namespace qb
