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

    static BottomBarStateController& of(const QWidget* from);
    static BottomBarStateController* maybeOf(const QWidget* from);
    static int indexOf(const QWidget* from);
    static void setIndex(const QWidget* from, int index);

Q_SIGNALS:
    void indexChanged();

private:
    QPointer<BottomBarStateController> _controller;
};

} // namespace qb
