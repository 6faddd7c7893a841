#pragma once

#include "features/invites/state/invites_state_controller.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"

#include <QCoroSignal>
#include <functional>
#include <memory>

namespace qb {

// The mock back end's lived world under the application's chain.
class InvitesStack : public MockStack {
protected:
    // Waits (on the real event loop, guarded) until the controller's state holds.
    static void waitFor(std::shared_ptr<InvitesStateController> controller,
                        std::function<bool(const InvitesState&)> holds)
    {
        awaitTask(until(std::move(controller), std::move(holds)));
    }

private:
    static QCoro::Task<> until(std::shared_ptr<InvitesStateController> controller,
                               std::function<bool(const InvitesState&)> holds)
    {
        while (!holds(controller->state()))
            co_await qCoro(controller.get(), &ControllerBase::stateChanged);
    }
};

} // namespace qb
