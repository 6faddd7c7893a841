#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

enum class CircuitState { closed, open, halfOpen };
template <> struct EnumNames<CircuitState> {
    static constexpr std::array<std::string_view, 3> names{"closed", "open", "halfOpen"};
};

// "CircuitState.<name>"
inline QString toString(CircuitState state)
{
    return QStringLiteral("CircuitState.") + toName(state);
}

} // namespace qb
