#pragma once

#include "json/json_type.h"

#include <string_view>

namespace qb::Json {

// Deeper input is refused while it is read: copying, comparing and destroying a value recurse once
// per level, so an answer nested tens of thousands of levels deep would overflow the stack later.
inline constexpr int maxDepth = 128;

// The one way text from outside becomes JSON. Anything that is not JSON, a number out of range or
// nesting past maxDepth raises FormatError with the reason.
JsonValue decode(std::string_view text);
// As decode, but a discarded value in place of the FormatError.
JsonValue decodeOrDiscarded(std::string_view text);

} // namespace qb::Json
