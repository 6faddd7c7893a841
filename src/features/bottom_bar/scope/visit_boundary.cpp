#include "features/bottom_bar/scope/visit_boundary.h"

#include <QVBoxLayout>

namespace qb {

// A scope with another controller (a new place) only sets the visibility; the index changes of the
// controller held are what the actions mark.
VisitBoundary::VisitBoundary(ShellTab tab, std::function<void()> onVisible, std::function<void()> onHidden,
                             QWidget* child, QWidget* parent)
    : QWidget(parent), _tab(tab), _onVisible(std::move(onVisible)), _onHidden(std::move(onHidden)),
      _scope(this, &BottomBarScope::indexChanged, [this](BottomBarScope& scope) { follow(scope.controller()); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    _scope.get();
}

void VisitBoundary::follow(BottomBarStateController* controller)
{
    if (controller == _controller) {
        indexChanged();
        return;
    }
    _controller = controller;
    _visible = computeVisible();
}

bool VisitBoundary::computeVisible() const
{
    return !_controller || _controller->value() == _tab.index();
}

void VisitBoundary::indexChanged()
{
    const bool visible = computeVisible();
    if (visible == _visible)
        return;
    _visible = visible;
    if (visible)
        _onVisible();
    else if (_onHidden)
        _onHidden();
}

} // namespace qb
