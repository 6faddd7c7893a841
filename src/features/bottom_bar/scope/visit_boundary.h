#pragma once

#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/shell_tab.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

// Tells a screen when its tab becomes shown or hidden; the first showing is not told. Outside a shell
// it always counts as visible.
class VisitBoundary : public QWidget {
    Q_OBJECT
public:
    VisitBoundary(ShellTab tab, std::function<void()> onVisible, std::function<void()> onHidden, QWidget* child,
                  QWidget* parent = nullptr);

    bool isTabVisible() const { return _visible; }

private:
    void follow(BottomBarStateController* controller);
    bool computeVisible() const;
    void indexChanged();

    ShellTab _tab;
    std::function<void()> _onVisible;
    std::function<void()> _onHidden;
    QPointer<BottomBarStateController> _controller;
    bool _visible = true;
    ScopeLink<BottomBarScope> _scope;
};

} // namespace qb
