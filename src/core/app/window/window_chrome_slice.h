#pragma once

#include "core/app/window/window_chrome_scope.h"

namespace qb {

// The scope a pane gets from WindowChromeScope::slice: it follows the nearest scope above the pane and
// publishes that chrome's part over its range. Moves of the pane or of any widget above it find the
// chrome above again.
class WindowChromeSlice : public WindowChromeScope {
    Q_OBJECT
public:
    WindowChromeSlice(QWidget* pane, double a, double b);

    void setRange(double a, double b);

private:
    class Placement final : public ScopeLinkBase {
    public:
        explicit Placement(WindowChromeSlice* slice) : ScopeLinkBase(slice->host()), _slice(slice) {}

    private:
        void placed() override { _slice->follow(); }

        WindowChromeSlice* _slice;
    };

    void follow();
    void update();

    double _a;
    double _b;
    QPointer<WindowChromeScope> _outer;
    QMetaObject::Connection _connection;
    Placement _placement{this};
};

} // namespace qb
