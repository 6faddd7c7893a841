#pragma once

#include "core/app/updates/updates_state.h"
#include "core/utils/controllers/state_controller.h"

#include <memory>

namespace qb {

class AppUpdater;

// Checks for a newer release, downloads it and restarts into it. Without an updater (a copy that is not
// installed) self-update is off and both operations do nothing. Made by makeController.
class UpdatesStateController : public StateController<UpdatesState> {
public:
    explicit UpdatesStateController(std::shared_ptr<AppUpdater> updater);

    // "updates.sync": checks and downloads; asked while an update is ready, it does nothing. A failure
    // is logged and kept in the state, and the next sync starts over.
    [[nodiscard]] QCoro::Task<> sync();
    // "updates.restart": applies the ready update; asked while none is ready, it does nothing. After a
    // failure the update stays ready.
    [[nodiscard]] QCoro::Task<> restart();

private:
    OpTask<> _sync();
    OpTask<> _restart();

    std::shared_ptr<AppUpdater> _updater;
};

} // namespace qb
