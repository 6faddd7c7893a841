#pragma once

#include "core/data/models/lastfm_connection.h"
#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"

#include <exception>
#include <optional>

namespace qb {

// The Last.fm link as the client knows it, and where a browser authorisation stands.
struct LastfmState {
    StateType stateType = StateType::idle;           // loading while an operation talks to the back end
    std::optional<LastfmConnection> connection = {}; // the last known link state
    bool awaiting = false; // the authorisation page was opened; the user has not been seen to confirm
    bool expired = false;  // the last completion found no running authorisation, or an expired one
    std::exception_ptr error = {};

    struct Changes {
        std::optional<StateType> stateType = {};
        Patch<std::optional<LastfmConnection>> connection = {};
        std::optional<bool> awaiting = {};
        std::optional<bool> expired = {};
        Patch<std::exception_ptr> error = {};
    };
    LastfmState copyWith(const Changes& changes) const;

    bool operator==(const LastfmState&) const = default;
};

// How a completion attempt ended.
enum class LastfmCheck { connected, pending, expired, failed };

} // namespace qb
