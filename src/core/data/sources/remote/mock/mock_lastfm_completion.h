#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// The outcome of one attempt to finish a Last.fm authorisation in the mock world.
enum class MockLastfmCompletion { notStarted, pending, connected };
template <> struct EnumNames<MockLastfmCompletion> {
    static constexpr std::array<std::string_view, 3> names{"notStarted", "pending", "connected"};
};

} // namespace qb
