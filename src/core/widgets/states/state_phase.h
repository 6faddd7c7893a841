#pragma once

#include "core/utils/controllers/state_type.h"

namespace qb {

// The part of a screen's state its body shows: the loader, the error state, the empty state or the
// content.
enum class StatePhase { loading, failure, empty, content };

// A state with something to show shows it whatever its type (a refresh keeps the list); without, the
// first load (idle before it starts) shows the loader, a failure the error state, a success the empty
// state.
constexpr StatePhase phaseOf(StateType type, bool hasContent)
{
    if (hasContent)
        return StatePhase::content;
    switch (type) {
    case StateType::failure:
        return StatePhase::failure;
    case StateType::success:
        return StatePhase::empty;
    case StateType::idle:
    case StateType::loading:
        break;
    }
    return StatePhase::loading;
}

} // namespace qb
