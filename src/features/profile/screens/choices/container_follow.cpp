/*
 * Watches a view's events until a container is found above it, then ties `apply` to the picked
 * controller's state changes.
 */
#include "features/profile/screens/choices/container_follow.h"

#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/controllers/controller_base.h"

#include <QEvent>
#include <QWidget>

namespace qb {

ContainerFollow::ContainerFollow(QWidget* view, Pick pick, std::function<void()> apply)
    : QObject(view), _view(view), _pick(std::move(pick)), _apply(std::move(apply))
{
    view->installEventFilter(this);
}

bool ContainerFollow::eventFilter(QObject* watched, QEvent* event)
{
    // Each of these events can mean the view now has new ancestors. Once a controller is held the
    // search ends for good, even if the view moves later.
    if (watched == _view && !_controller &&
        (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        reach();
    return QObject::eventFilter(watched, event);
}

void ContainerFollow::reach()
{
    const auto* container = maybeScopeOf<DependencyInherited>(_view);
    if (!container)
        return;
    _controller = _pick(container->dependencies());
    if (!_controller)
        return;
    connect(_controller.get(), &ControllerBase::stateChanged, this, [this] { _apply(); });
    // The current state sends no signal, so it is applied by hand.
    _apply();
}

} // namespace qb
