/*
 * Keeps a pane's chrome in step with the scope above it: follow() finds that scope and connects to
 * it, and update() publishes the part over the range through set().
 */
#include "core/app/window/window_chrome_slice.h"

#include <QWidget>

namespace qb {

WindowChromeSlice::WindowChromeSlice(QWidget* pane, double a, double b)
    : WindowChromeScope(pane, WindowChrome{}, nullptr), _a(a), _b(b)
{
    follow();
}

void WindowChromeSlice::setRange(double a, double b)
{
    _a = a;
    _b = b;
    update();
}

void WindowChromeSlice::follow()
{
    // Looked up from the pane's parent: from the pane itself the lookup would find this slice.
    WindowChromeScope* outer = maybeScopeOf<WindowChromeScope>(host()->parentWidget());
    if (outer != _outer) {
        // Must come before the connection is overwritten, or the former scope would go on
        // triggering updates.
        disconnect(_connection);
        _outer = outer;
        if (outer)
            _connection = connect(outer, &WindowChromeScope::changed, this, &WindowChromeSlice::update);
    }
    update();
}

void WindowChromeSlice::update()
{
    // The QPointer is null both when no scope was found and after the followed one was destroyed.
    if (!_outer) {
        set(WindowChrome{}, nullptr);
        return;
    }
    const WindowChrome& chrome = _outer->chrome();
    set(chrome.present ? chrome.slice(_a, _b) : chrome, _outer->controller());
}

} // namespace qb
