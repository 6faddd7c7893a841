#pragma once

#include "core/app/window/window_chrome_scope.h"

namespace qb {

// The scope a pane gets from WindowChromeScope::slice: it follows the nearest scope above the pane and
// publishes that chrome's part over its range.
class WindowChromeSlice : public WindowChromeScope {
    Q_OBJECT
public:
    WindowChromeSlice(QWidget* pane, double a, double b);

    void setRange(double a, double b);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void update();

    double _a;
    double _b;
    QPointer<WindowChromeScope> _outer;
    QMetaObject::Connection _connection;
};

} // namespace qb
