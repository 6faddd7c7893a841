#pragma once

#include "features/auth/state/auth_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

// Publishes the sign-in controller below the root, which owns it: stateOf follows `stateChanged`, and
// controllerOf connects nothing.
class AuthScope : public ControllerScope<AuthScope, AuthStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "auth";

    AuthScope(QWidget* host, std::shared_ptr<AuthStateController> controller)
        : ControllerScope(host, std::move(controller))
    {
    }
};

} // namespace qb
