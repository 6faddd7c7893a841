#pragma once

#include "features/invites/state/invites_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

// Publishes the invites of the signed-in shell: the state as `stateChanged`, and itself, through
// scopeControllerOf, as the way to run the controller's operations. It makes the controller, starts
// its load and disposes of it when it goes. Each operation hands back the controller's Task, so
// nothing resumes inside a scope that is gone by then.
class InvitesScope : public ControllerScope<InvitesScope, InvitesStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "invites";

    InvitesScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api);

    [[nodiscard]] QCoro::Task<> refresh();
    [[nodiscard]] QCoro::Task<std::optional<PendingInvite>> createInvite(std::optional<qint64> usageLimit);
    [[nodiscard]] QCoro::Task<bool> revokeInvite(QString id);
    [[nodiscard]] QCoro::Task<bool> acceptInvite(QString token);
};

} // namespace qb
