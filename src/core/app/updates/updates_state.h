#pragma once

#include "core/app/updates/update_offer.h"
#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"

#include <QString>
#include <exception>
#include <optional>

namespace qb {

struct UpdatesState {
    std::optional<QString> currentVersion = {}; // none while self-update is off
    StateType stateType = StateType::idle;
    std::optional<UpdateOffer> offer = {};
    std::optional<int> progress = {}; // percent of the download under way
    bool ready = false;               // downloaded, waiting for a restart
    std::exception_ptr error = {};

    // The version never changes.
    struct Changes {
        std::optional<StateType> stateType = {};
        Patch<std::optional<UpdateOffer>> offer = {};
        Patch<std::optional<int>> progress = {};
        std::optional<bool> ready = {};
        Patch<std::exception_ptr> error = {};
    };
    UpdatesState copyWith(const Changes& changes) const;

    bool operator==(const UpdatesState&) const = default;
};

} // namespace qb
