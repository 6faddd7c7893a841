#pragma once

#include "core/app/window/window_chrome.h"
#include "core/app/window/window_chrome_controller.h"
#include "toolkit/scope.h"

#include <QPointer>

namespace qb {

// Publishes the window chrome of a range of the window and the controller that carries out the
// window actions. The application frame puts one over the whole window; split layouts give each pane
// a slice.
class WindowChromeScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "WindowChrome";

    WindowChromeScope(QWidget* host, WindowChrome chrome, WindowChromeController* controller);

    const WindowChrome& chrome() const { return _chrome; }
    WindowChromeController* controller() const { return _controller.data(); }
    // Notifies when the chrome is not equal to the previous one or the controller is another object.
    void set(WindowChrome chrome, WindowChromeController* controller);

    // The chrome of the nearest scope, the absent chrome without one.
    static WindowChrome of(const QWidget* from);
    // The controller of the nearest scope, or none.
    static WindowChromeController* actionsOf(const QWidget* from);
    // Gives the views inside `pane` the part over [a, b] (in the window's coordinates) of the chrome
    // above it while that chrome is present, and that chrome itself otherwise; it follows the chrome
    // above. Called again for the same pane, it moves the range.
    static void slice(QWidget* pane, double a, double b);

Q_SIGNALS:
    void changed();

private:
    WindowChrome _chrome;
    QPointer<WindowChromeController> _controller;
};

} // namespace qb
