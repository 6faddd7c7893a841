#include "core/app/window/window_chrome_slice.h"

#include <QEvent>
#include <QWidget>

namespace qb {

WindowChromeSlice::WindowChromeSlice(QWidget* pane, double a, double b)
    : WindowChromeScope(pane, WindowChrome{}, nullptr), _a(a), _b(b)
{
    pane->installEventFilter(this);
    follow();
}

void WindowChromeSlice::setRange(double a, double b)
{
    _a = a;
    _b = b;
    update();
}

bool WindowChromeSlice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)
        follow();
    return WindowChromeScope::eventFilter(watched, event);
}

void WindowChromeSlice::follow()
{
    // Looked up from the pane's parent: from the pane itself the lookup would find this slice.
    WindowChromeScope* outer = maybeScopeOf<WindowChromeScope>(host()->parentWidget());
    if (outer != _outer) {
        disconnect(_connection);
        _outer = outer;
        if (outer)
            _connection = connect(outer, &WindowChromeScope::changed, this, &WindowChromeSlice::update);
    }
    update();
}

void WindowChromeSlice::update()
{
    if (!_outer) {
        set(WindowChrome{}, nullptr);
        return;
    }
    const WindowChrome& chrome = _outer->chrome();
    set(chrome.present ? chrome.slice(_a, _b) : chrome, _outer->controller());
}

} // namespace qb
