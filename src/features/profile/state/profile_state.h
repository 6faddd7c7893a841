#pragma once

#include "core/data/models/patch.h"
#include "core/data/models/user_profile.h"
#include "core/utils/controllers/state_type.h"

#include <exception>
#include <optional>

namespace qb {

// The signed-in user's profile. The controller never leaves idle and never stores an error: write
// failures go to the observer and to the caller.
struct ProfileState {
    StateType stateType = StateType::idle;
    std::optional<UserProfile> profile = {}; // none while nobody is signed in or it is not known yet
    std::exception_ptr error = {};

    struct Changes {
        std::optional<StateType> stateType = {};
        Patch<std::optional<UserProfile>> profile = {};
        Patch<std::exception_ptr> error = {};
    };
    ProfileState copyWith(const Changes& changes) const;

    bool operator==(const ProfileState&) const = default;
};

} // namespace qb
