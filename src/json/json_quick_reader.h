#pragma once

#include "json/json_type.h"

#include <optional>
#include <string_view>

namespace qb::Json {

// The value of well-formed JSON text, built straight into the tree in one pass: nlohmann's reader
// copies strings one byte at a time, which costs most of the time of a large answer. The tree is the
// one nlohmann builds (key order, a repeated key's last value in its first place, number kinds).
// Nothing for anything it does not take: malformed text, nesting past maxDepth, a byte order mark,
// a number that is out of range or needs more than 64 bits. The full decoder then reads the text and
// names the fault, so every failure keeps one wording.
std::optional<JsonValue> readQuickly(std::string_view text);

} // namespace qb::Json
