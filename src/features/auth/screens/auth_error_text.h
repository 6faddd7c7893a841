#pragma once

#include "core/data/models/language.h"

#include <QString>
#include <exception>
#include <optional>

namespace qb {

// The one sentence the sign-in screen shows for a failure kept in the auth state: the gateway's failure
// codes and the back end's error codes each have their text, anything else reads as a failed sign-in.
// None for no error. A gateway code without a text is logged once, with its code and message.
std::optional<QString> authErrorText(const std::exception_ptr& error, Language language);

} // namespace qb
