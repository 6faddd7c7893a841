#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// How the signed-in user authenticates. The identity tile relies on this order; the name is the web
// sign-in page's "provider".
enum class SignInMethod { email, google, apple };
template <> struct EnumNames<SignInMethod> {
    static constexpr std::array<std::string_view, 3> names{"email", "google", "apple"};
};

} // namespace qb
