#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// Why the web sign-in page is opened; the name is the page's "intent". A reauth confirms the Apple account
// before its access is revoked.
enum class BrowserIntent { signIn, reauth };
template <> struct EnumNames<BrowserIntent> {
    static constexpr std::array<std::string_view, 2> names{"signIn", "reauth"};
};

} // namespace qb
