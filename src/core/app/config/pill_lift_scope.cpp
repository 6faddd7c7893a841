/*
 * Lets a widget reach the controller through the scope it finds from its own place in the tree;
 * reading the mode works without a scope, while reaching the controller requires one.
 */
#include "core/app/config/pill_lift_scope.h"

namespace qb {

PillLiftScope::PillLiftScope(QWidget* host, std::shared_ptr<PillLiftController> controller)
    : Scope(host, scopeName), _controller(std::move(controller))
{
    // Signal is joined to signal, so each change is passed on directly; the shared pointer keeps
    // the sender alive as long as the scope.
    connect(_controller.get(), &Notifier::changed, this, &PillLiftScope::modeChanged);
}

PillLiftMode PillLiftScope::modeOf(const QWidget* from)
{
    const PillLiftScope* scope = maybeScopeOf<PillLiftScope>(from);
    return scope ? scope->controller().value() : PillLiftMode::byPlace;
}

PillLiftController& PillLiftScope::controllerOf(const QWidget* from)
{
    return scopeOf<PillLiftScope>(from).controller();
}

} // namespace qb
