#pragma once

#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "toolkit/scope.h"

#include <QPointer>

namespace qb {

// Publishes the shell's tab selection; `indexChanged` follows the controller's index.
class BottomBarScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "BottomBar";

    BottomBarScope(QWidget* host, BottomBarStateController* controller);

    BottomBarStateController* controller() const { return _controller; }
    // Selects the tab at `index`; the selected one is reselected.
    void setIndex(int index);

    // Of the nearest scope; each throws ScopeError without one.
    static int stateOf(const QWidget* from);
    static BottomBarScope& scopeControllerOf(const QWidget* from);
    static BottomBarStateController& controllerOf(const QWidget* from);

Q_SIGNALS:
    void indexChanged();

private:
    QPointer<BottomBarStateController> _controller;
};

} // namespace qb
