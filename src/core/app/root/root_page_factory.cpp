#include "core/app/root/root_page_factory.h"

#include "core/app/root/route_placeholder.h"
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "features/shell/shell_screen.h"
#include "toolkit/navigation/adaptive_page.h"

namespace qb {

// The sign-in screen takes its place as it is built.
QWidget* RootPageFactory::createWidget(const AdaptivePage& page)
{
    if (page.name() == Routes(Routes::shell).name()) {
        const auto* shell = std::any_cast<ShellRoute>(&page.route());
        return shell ? new ShellScreen(_api, shell->tab, shell->page) : new ShellScreen(_api);
    }
    return new RoutePlaceholder(page.name());
}

} // namespace qb
