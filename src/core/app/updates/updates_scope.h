#pragma once

#include "core/app/updates/updates_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

class ViewSubscription;

// Publishes the updates controller of the container, borrowed: `stateChanged` only when the state
// differs by value (a new download percentage is a new state), `controllerChanged` only when another
// controller object is published.
class UpdatesScope : public ControllerScope<UpdatesScope, UpdatesStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "updates";

    UpdatesScope(QWidget* host, std::shared_ptr<UpdatesStateController> controller);

    // The state of the nearest scope. With `listen`, that subscription is asked for an apply on every
    // later state change (connected once however often it reads); without it nothing is connected.
    // Throws ScopeError without a scope, like controllerOf.
    static const UpdatesState& stateOf(const QWidget* from, ViewSubscription* listen = nullptr);
};

} // namespace qb
