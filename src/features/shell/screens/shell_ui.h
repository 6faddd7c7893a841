#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class PageFactory;
class ResizableSidebarShell;
class ShellBarLayer;
class ShellContent;
class ShellSidebar;
class ShellSpaces;
class ShellTabBar;

// The shell on the surface colour: from 600 px of window width the sidebar beside the screens, below it
// the floating tab bar over them. The screens and the selection stay as the layout switches.
class ShellUI : public QWidget {
    Q_OBJECT
public:
    static constexpr double wideFrom = 600;
    // Set, the first paint of a shell writes "first-paint" on its own line to the standard output.
    static constexpr const char* firstPaintVariable = "QUILLBAY_REPORT_FIRST_PAINT";

    ShellUI(ShellSpaces& spaces, PageFactory* factory, std::function<void()> compose, QWidget* parent = nullptr);

    // The parts are made at the first layout, when the window's width is known: the layout the shell
    // starts in is not animated in.
    bool isBuilt() const { return _sidebarShell != nullptr; }
    bool isWide() const { return _wide; }
    ResizableSidebarShell& sidebarShell() const { return *_sidebarShell; }
    ShellSidebar& sidebar() const { return *_sidebar; }
    ShellContent& content() const { return *_content; }
    ShellBarLayer& barLayer() const { return *_barLayer; }
    ShellTabBar& tabBar() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Send, then the tabs by index: the entries of the way between the spaces, in the sidebar or the bar.
    static constexpr int sendEntry = -1;

    bool windowIsWide() const;
    void build();
    void applyWidth();
    QWidget* entryOf(int entry, bool inSidebar) const;
    // The entry on that side that holds `focus`, if one does.
    std::optional<int> entryHolding(const QWidget* focus, bool inSidebar) const;

    ShellSpaces& _spaces;
    PageFactory* _factory;
    std::function<void()> _compose;
    bool _wide = false;
    bool _building = false;
    ShellSidebar* _sidebar = nullptr;
    ShellContent* _content = nullptr;
    ResizableSidebarShell* _sidebarShell = nullptr;
    ShellBarLayer* _barLayer = nullptr;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
