#include "core/app/root/auth_guard.h"

#include "core/app/router/routes.h"

namespace qb {

PageGuard createAuthGuard(std::function<bool()> isSignedIn, std::function<bool()> isLoading)
{
    return [isSignedIn = std::move(isSignedIn), isLoading = std::move(isLoading)](Pages pages) {
        if (isSignedIn()) {
            const bool onlySignIn = pages.size() == 1 && pages.first()->name() == Routes(Routes::auth).name();
            return pages.isEmpty() || onlySignIn ? Pages{Routes(Routes::shell).page()} : pages;
        }
        // A new page each time: its key stays "auth", so the navigator keeps the sign-in widget.
        return isLoading() ? pages : Pages{Routes(Routes::auth).page()};
    };
}

} // namespace qb
