#pragma once

#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"

#include <exception>
#include <optional>

namespace qb {

// Where sign-in stands. A verified sign-in ends idle: the profile, not this state, says who is signed in.
struct AuthState {
    StateType stateType = StateType::idle; // idle, loading or failure
    std::exception_ptr error = {};         // the last failure, as thrown
    bool awaitingBrowser = false;          // a provider sign-in waits for the browser

    struct Changes {
        std::optional<StateType> stateType = {};
        Patch<std::exception_ptr> error = {};
        std::optional<bool> awaitingBrowser = {};
    };
    AuthState copyWith(const Changes& changes) const;

    bool operator==(const AuthState&) const = default;
};

} // namespace qb
