#pragma once

#include "core/app/window/window_chrome_scope.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace qb {

// The drag strip: while the chrome in scope is present, the host keeps no live title bar and a
// controller is in scope, it covers the top band of its parent across the full width and takes every
// pointer event there: dragging moves the window, a double click maximises or restores it, a right
// click opens the system menu. Otherwise it is an empty box. Screens put it above their body.
class WindowDragRegion : public QWidget {
    Q_OBJECT
public:
    explicit WindowDragRegion(QWidget* parent = nullptr);

    bool isActive() const { return _active; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void watchParent();
    void refresh();

    ScopeLink<WindowChromeScope> _scope;
    QPointer<QWidget> _watched;
    bool _active = false;
    QPoint _pressAt;
    bool _pressed = false;
    bool _dragStarted = false;
    bool _secondClick = false;
};

} // namespace qb
