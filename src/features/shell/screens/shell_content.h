#pragma once

#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>

class QStackedWidget;

namespace qb {

class PageFactory;
class ShellSpaces;

// The three tabs' screens, all kept alive, of which the selected one shows. Beside the floating bar the
// screens see a bottom padding that keeps their content clear of it.
class ShellContent : public QWidget {
    Q_OBJECT
public:
    // Above the bar's inset: the bar and a little air.
    static constexpr qreal barClearance = 64;

    ShellContent(ShellSpaces& spaces, PageFactory* factory, bool besideBar, QWidget* parent = nullptr);

    QStackedWidget& stack() const { return *_stack; }
    void setBesideBar(bool besideBar);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPadding();

    bool _besideBar;
    QStackedWidget* _stack;
    ViewPaddingScope* _screensPadding;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<BottomBarScope> _bar;
};

} // namespace qb
