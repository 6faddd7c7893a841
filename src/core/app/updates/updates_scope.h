#pragma once

#include "core/app/updates/updates_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

// Publishes the updates controller of the container, borrowed: `stateChanged` only when the state
// differs by value (a new download percentage is a new state), `controllerChanged` only when another
// controller object is published.
class UpdatesScope : public ControllerScope<UpdatesScope, UpdatesStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "updates";

    UpdatesScope(QWidget* host, std::shared_ptr<UpdatesStateController> controller);
};

} // namespace qb
