#pragma once

#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>
#include <array>

class QStackedWidget;

namespace qb {

class NextFrameWatch;
class PageFactory;
class ShellSpaces;

// The three tabs' screens, all kept alive, of which the selected one shows. The selected screen is made as
// the content takes its place, the others one a turn after the window's first frame with it (or as their
// tab is selected, if that comes first), so the first frame waits on one screen only. Beside the floating
// bar the screens see a bottom padding that keeps their content clear of it.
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
    void select(int index);
    // The screen of tab `index`, in place of its stand-in; nothing when it is made already.
    void make(int index);
    void makeNextHidden();

    ShellSpaces& _spaces;
    PageFactory* _factory;
    std::array<bool, ShellTab::kCount> _made{};
    NextFrameWatch* _firstFrame;
    bool _besideBar;
    QStackedWidget* _stack;
    ViewPaddingScope* _screensPadding;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<BottomBarScope> _bar;
};

} // namespace qb
