#include "features/invites/scope/invites_scope.h"

namespace qb {

InvitesScope::InvitesScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api)
    : ControllerScope(host, std::in_place, std::move(api))
{
    start(&InvitesStateController::load);
}

InvitesScope::InvitesScope(QWidget* host, std::shared_ptr<InvitesStateController> controller)
    : ControllerScope(host, std::move(controller))
{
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
    return controller().revoke(std::move(id));
}

QCoro::Task<bool> InvitesScope::acceptInvite(QString token)
{
    return controller().accept(std::move(token));
}

InvitesScope& InvitesScope::bridge(const QWidget* from, QWidget* host)
{
    auto controller =
        std::static_pointer_cast<InvitesStateController>(scopeControllerOf(from).controller().shared_from_this());
    return *new InvitesScope(host, std::move(controller));
}

} // namespace qb
