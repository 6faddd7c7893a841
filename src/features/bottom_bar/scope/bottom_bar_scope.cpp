/*
 * Links widgets to the shell's tab controller: a change in the controller goes out as
 * indexChanged, and the static lookups build on one another, stateOf through controllerOf and that
 * through scopeControllerOf, so they find the same scope.
 */
#include "features/bottom_bar/scope/bottom_bar_scope.h"

namespace qb {

BottomBarScope::BottomBarScope(QWidget* host, BottomBarStateController* controller)
    : Scope(host, scopeName), _controller(controller)
{
    connect(controller, &Notifier::changed, this, &BottomBarScope::indexChanged);
}

void BottomBarScope::setIndex(int index)
{
    _controller->setIndex(index);
}

int BottomBarScope::stateOf(const QWidget* from)
{
    return controllerOf(from).value();
}

BottomBarScope& BottomBarScope::scopeControllerOf(const QWidget* from)
{
    return scopeOf<BottomBarScope>(from);
}

BottomBarStateController& BottomBarScope::controllerOf(const QWidget* from)
{
    return *scopeControllerOf(from).controller();
}

} // namespace qb
