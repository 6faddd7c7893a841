#include "features/shell/screens/app_pages.h"

#include "core/app/router/page_registry.h"
#include "features/auth/screens/auth_pages.h"
#include "features/profile/screens/profile_pages.h"
#include "features/shell/screens/shell_pages.h"

namespace qb {

const PageRegistry& appPages()
{
    static const PageRegistry pages = [] {
        PageRegistry registry;
        addAuthPages(registry);
        addShellPages(registry);
        addProfilePages(registry);
        return registry;
    }();
    return pages;
}

} // namespace qb
