#pragma once

#include "core/utils/controllers/state_type.h"

#include <exception>

namespace qb {

// A failed load keeps what is shown: success while there is data, failure without, and the error.
template <class S> S afterFailedLoad(const S& state, std::exception_ptr error)
{
    const StateType phase = state.hasData() ? StateType::success : StateType::failure;
    return state.copyWith({.stateType = phase, .error = std::move(error)});
}

} // namespace qb
