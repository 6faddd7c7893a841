#include "features/bottom_bar/scope/bottom_bar_scope.h"

namespace qb {

BottomBarScope::BottomBarScope(QWidget* host, BottomBarStateController* controller)
    : Scope(host, scopeName), _controller(controller)
{
    connect(controller, &Notifier::changed, this, &BottomBarScope::indexChanged);
}

BottomBarStateController& BottomBarScope::of(const QWidget* from)
{
    return *scopeOf<BottomBarScope>(from).controller();
}

BottomBarStateController* BottomBarScope::maybeOf(const QWidget* from)
{
    const BottomBarScope* scope = maybeScopeOf<BottomBarScope>(from);
    return scope ? scope->controller() : nullptr;
}

int BottomBarScope::indexOf(const QWidget* from)
{
    return of(from).value();
}

void BottomBarScope::setIndex(const QWidget* from, int index)
{
    of(from).setIndex(index);
}

} // namespace qb
