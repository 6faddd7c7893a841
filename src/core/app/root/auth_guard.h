#pragma once

#include "toolkit/navigation/page_list_navigator.h"

#include <functional>

namespace qb {

// The root guard: signed in, the shell replaces an empty list or a lone sign-in page; signed out and not
// loading, a new sign-in page replaces everything; while sign-in loads, the pages stay.
PageGuard createAuthGuard(std::function<bool()> isSignedIn, std::function<bool()> isLoading);

} // namespace qb
