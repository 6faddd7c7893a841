#pragma once

#include "toolkit/timed_animation.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>

namespace qb {

class ShellTabBar;

// Holds the floating tab bar above the content, 16 px inside the side paddings and the bar inset above the
// bottom edge. Hidden, the bar slides down by 2.5 bar heights over 200 ms (ease-out cubic) and is then out
// of the pointer's way, the focus chain and the accessibility tree; shown, it slides back.
class ShellBarLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal sideInset = 16;
    static constexpr qreal hiddenShift = 2.5;
    static constexpr int slideMs = 200;

    ShellBarLayer(ShellTabBar* bar, bool shown, QWidget* parent);

    ShellTabBar& bar() const { return *_bar; }
    bool isShown() const { return _shown; }
    void setShown(bool shown);
    // How far down the bar is now.
    qreal offset() const { return _offset; }
    // Places the layer in its parent's rect; the parent calls it when it resizes.
    void place();

private:
    void reach(bool shown);
    void follow(qreal offset);

    ShellTabBar* _bar;
    bool _shown;
    qreal _offset;
    qreal _from = 0;
    TimedAnimation _slide;
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
