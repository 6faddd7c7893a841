/*
 * Creates the controller around the API, starts its first load, and passes each operation straight
 * on to it.
 */
#include "features/invites/scope/invites_scope.h"

namespace qb {

InvitesScope::InvitesScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api)
    : ControllerScope(host, std::in_place, std::move(api))
{
    // Runs in the body, after the base constructor has been given what it needs to make the
    // controller.
    start(&InvitesStateController::load);
}

QCoro::Task<> InvitesScope::refresh()
{
    return controller().refresh();
}

QCoro::Task<std::optional<PendingInvite>> InvitesScope::createInvite(std::optional<qint64> usageLimit)
{
    return controller().create(usageLimit);
}

QCoro::Task<bool> InvitesScope::revokeInvite(QString id)
{
    // The task receives its own string, so the caller's id need not outlive the call.
    return controller().revoke(std::move(id));
}

QCoro::Task<bool> InvitesScope::acceptInvite(QString token)
{
    return controller().accept(std::move(token));
}

} // namespace qb
