#pragma once

#include "core/utils/controllers/make_controller.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"

#include <QCoroSignal>
#include <memory>

namespace qb {

// The sign-in controller over the mock back end's lived world, with a profile controller, the token
// storage, local traces and preferences as the root hands them over; the gateway is the test's.
class AuthStack : public MockStack {
protected:
    std::shared_ptr<AuthStateController> start(std::shared_ptr<AuthGateway> gateway)
    {
        auth =
            AuthStateController::make(sharedApi(), std::move(gateway), profile, tokens, borrowed(traces), preferences);
        return auth;
    }
    // Until the running verification or sign-in has ended (real event loop, guarded).
    void waitWhileLoading() { awaitTask(settled(auth)); }
    const std::optional<UserProfile>& shownProfile() const { return profile->state().profile; }

    std::shared_ptr<ProfileStateController> profile = makeController<ProfileStateController>(sharedApi());
    std::shared_ptr<AuthStateController> auth;

private:
    static QCoro::Task<> settled(std::shared_ptr<AuthStateController> controller)
    {
        while (controller->state().stateType == StateType::loading)
            co_await qCoro(controller.get(), &ControllerBase::stateChanged);
    }
};

} // namespace qb
