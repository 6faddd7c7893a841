/*
 * Holds the device's platform override with the phase and error of the operation on it, replaced
 * as a whole through copyWith.
 */
#pragma once

#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"

#include <QString>
#include <exception>
#include <optional>

namespace qb {

struct TrackLensState {
    std::optional<QString> platformId = {}; // the device's override, such as "SPOTIFY"; none for no override
    StateType stateType = StateType::idle;
    std::exception_ptr error = {};

    struct Changes {
        // The optional inside is part of the value: a patch set to none clears the override, an
        // unset patch keeps it.
        Patch<std::optional<QString>> platformId = {};
        std::optional<StateType> stateType = {};
        Patch<std::exception_ptr> error = {};
    };
    TrackLensState copyWith(const Changes& changes) const;

    bool operator==(const TrackLensState&) const = default;
};

} // namespace qb
