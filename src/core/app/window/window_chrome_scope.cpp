/*
 * Holds the chrome and controller for the widgets under a host and answers lookups from the
 * nearest scope, with an absent chrome or a null controller when there is none.
 */
#include "core/app/window/window_chrome_scope.h"

#include "core/app/window/window_chrome_slice.h"

namespace qb {

WindowChromeScope::WindowChromeScope(QWidget* host, WindowChrome chrome, WindowChromeController* controller)
    : Scope(host, scopeName), _chrome(chrome), _controller(controller)
{
}

void WindowChromeScope::set(WindowChrome chrome, WindowChromeController* controller)
{
    // Slices below recompute on every change signal, so stopping at equal values spares them
    // needless work.
    if (chrome == _chrome && controller == _controller)
        return;
    _chrome = chrome;
    _controller = controller;
    Q_EMIT changed();
}

WindowChrome WindowChromeScope::of(const QWidget* from)
{
    const WindowChromeScope* scope = maybeScopeOf<WindowChromeScope>(from);
    return scope ? scope->chrome() : WindowChrome{};
}

// Also null once the controller is destroyed, since the scope holds it in a QPointer.
WindowChromeController* WindowChromeScope::actionsOf(const QWidget* from)
{
    const WindowChromeScope* scope = maybeScopeOf<WindowChromeScope>(from);
    return scope ? scope->controller() : nullptr;
}

void WindowChromeScope::slice(QWidget* pane, double a, double b)
{
    // Looks at direct children only, so a slice belonging to a deeper pane is not moved by
    // mistake.
    if (auto* existing = pane->findChild<WindowChromeSlice*>(QString(), Qt::FindDirectChildrenOnly))
        existing->setRange(a, b);
    else
        new WindowChromeSlice(pane, a, b);
}

} // namespace qb
