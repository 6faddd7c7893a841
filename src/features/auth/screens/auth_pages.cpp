/*
 * Registers the builder for the sign-in route; each call makes a new screen without a parent.
 */
#include "features/auth/screens/auth_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "features/auth/screens/auth_screen.h"

namespace qb {

void addAuthPages(PageRegistry& pages)
{
    pages.add(Routes(Routes::auth).name(), [](const PageRequest&) -> QWidget* { return new AuthScreen; });
}

} // namespace qb
