#include "core/widgets/window/window_drag_region.h"

#include "core/utils/async/spawn_detached.h"

#include <QLineF>
#include <QMouseEvent>
#include <QtMath>

namespace qb {

namespace {

// A precise pointer starts a drag after this much movement.
constexpr qreal dragSlop = 2;

} // namespace

WindowDragRegion::WindowDragRegion(QWidget* parent)
    : QWidget(parent), _scope(this, &WindowChromeScope::changed, [this](WindowChromeScope&) { refresh(); })
{
    watchParent();
    refresh();
}

bool WindowDragRegion::event(QEvent* event)
{
    // The link calls refresh when the scope above is another one; a new parent is another width.
    if (event->type() == QEvent::ParentChange) {
        watchParent();
        refresh();
    }
    return QWidget::event(event);
}

bool WindowDragRegion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _watched && event->type() == QEvent::Resize)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void WindowDragRegion::watchParent()
{
    if (_watched)
        _watched->removeEventFilter(this);
    _watched = parentWidget();
    if (_watched)
        _watched->installEventFilter(this);
}

void WindowDragRegion::refresh()
{
    const WindowChromeScope* scope = _scope.get();
    _active = scope && scope->chrome().present && !scope->chrome().liveTitlebar && scope->controller();
    if (_active && parentWidget())
        setGeometry(0, 0, parentWidget()->width(), qCeil(captionBand));
    else
        setGeometry(0, 0, 0, 0);
}

void WindowDragRegion::mousePressEvent(QMouseEvent* event)
{
    _pressAt = event->position().toPoint();
    _pressed = event->button() == Qt::LeftButton;
    _dragStarted = false;
    _secondClick = false;
}

void WindowDragRegion::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    _secondClick = event->button() == Qt::LeftButton;
}

void WindowDragRegion::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressed || _dragStarted || QLineF(_pressAt, event->position()).length() <= dragSlop)
        return;
    _dragStarted = true;
    if (WindowChromeController* controller = WindowChromeScope::actionsOf(this))
        spawnDetached(controller->startDrag(), QStringLiteral("window drag strip"));
}

void WindowDragRegion::mouseReleaseEvent(QMouseEvent* event)
{
    WindowChromeController* controller = WindowChromeScope::actionsOf(this);
    const bool doubleClick = _secondClick && !_dragStarted && event->button() == Qt::LeftButton;
    _pressed = false;
    _secondClick = false;
    if (!controller || !_active)
        return;
    if (doubleClick)
        spawnDetached(controller->toggleMaximize(), QStringLiteral("window drag strip"));
    else if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint()))
        spawnDetached(controller->showSystemMenu(), QStringLiteral("window drag strip"));
}

} // namespace qb
