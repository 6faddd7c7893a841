#include "core/app/updates/updates_scope.h"

#include "toolkit/view_subscription.h"

namespace qb {

UpdatesScope::UpdatesScope(QWidget* host, std::shared_ptr<UpdatesStateController> controller)
    : ControllerScope(host, std::move(controller))
{
}

const UpdatesState& UpdatesScope::stateOf(const QWidget* from, ViewSubscription* listen)
{
    UpdatesScope& scope = scopeControllerOf(from);
    if (listen)
        connect(&scope, &ControllerScopeBase::stateChanged, listen, &ViewSubscription::schedule, Qt::UniqueConnection);
    return scope.state();
}

} // namespace qb
