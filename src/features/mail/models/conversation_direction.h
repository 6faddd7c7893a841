#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// Whether the user sent a letter (to the correspondent, or to themself in their own thread) or received it.
// An unrecognised name reads as received.
enum class ConversationDirection { sent, received };
template <> struct EnumNames<ConversationDirection> {
    static constexpr std::array<std::string_view, 2> names{"sent", "received"};
};

} // namespace qb
