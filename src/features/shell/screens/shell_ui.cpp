#include "features/shell/screens/shell_ui.h"

#include "core/app/theme/app_theme.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "core/widgets/layout/window_metrics.h"
#include "core/widgets/skin_tap_target.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/focus_hand_over.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/shell/screens/shell_bar_layer.h"
#include "features/shell/screens/shell_content.h"
#include "features/shell/screens/shell_sidebar.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/scroll/scroll_cover.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cstdio>

namespace qb {

ShellUI::ShellUI(ShellSpaces& spaces, PageFactory* factory, std::function<void()> compose, QWidget* parent)
    : QWidget(parent), _spaces(spaces), _factory(factory), _compose(std::move(compose)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    // The window's ground: every pixel in the surface colour, so Qt does not fill the window beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShellUI::build()
{
    _building = true;
    _wide = windowIsWide();
    _sidebar = new ShellSidebar(_compose);
    // The screens move in once the content area is published around the holder, so that they find it.
    auto* holder = new QWidget;
    _sidebarShell = new ResizableSidebarShell(_wide, _sidebar, holder, this);
    _content = new ShellContent(_spaces, _factory, !_wide);
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_content);
    _barLayer = new ShellBarLayer(new ShellTabBar(_compose), !_wide, this);
    // The way between the spaces is read first, wherever it stands.
    FocusTraversal::setPane(_sidebar, FocusPane::navigation);
    // The sidebar's edge resizes it: read with it, after its last entry, not among the page's controls.
    FocusTraversal::setPane(_sidebarShell->divider(), FocusPane::navigation);
    FocusTraversal::setPane(_barLayer, FocusPane::navigation);
    // The floating bar lies over the screens' lists: a control focused by key shows above it.
    new ScrollCover(this, [bar = QPointer<ShellBarLayer>(_barLayer)] {
        return bar && bar->isVisible() ? QList<QRect>{bar->geometry()} : QList<QRect>();
    });
    _sidebarShell->show();
    _building = false;
}

ShellTabBar& ShellUI::tabBar() const
{
    return _barLayer->bar();
}

bool ShellUI::windowIsWide() const
{
    return WindowMetrics::of(this).width >= wideFrom;
}

void ShellUI::resizeEvent(QResizeEvent*)
{
    // A screen built inside build() may resize the window before the bar exists; the pass that follows
    // build() places everything.
    if (_building)
        return;
    if (!isBuilt())
        build();
    _sidebarShell->setGeometry(rect());
    applyWidth();
    _barLayer->place();
}

void ShellUI::applyWidth()
{
    const bool wide = windowIsWide();
    if (wide == _wide)
        return;
    // The entry with the keyboard goes with its side, hidden or slid shut: the same entry of the side that
    // comes takes the focus.
    const FocusHandOver held = FocusHandOver::ofFocusIn(wide ? static_cast<QWidget*>(_barLayer) : _sidebar);
    const std::optional<int> entry = entryHolding(held.control(), !wide);
    _wide = wide;
    _sidebarShell->setShowSidebar(wide);
    _content->setBesideBar(!wide);
    _barLayer->setShown(!wide);
    if (entry)
        held.to(entryOf(*entry, wide));
}

QWidget* ShellUI::entryOf(int entry, bool inSidebar) const
{
    if (inSidebar) {
        const SidebarNavItem* item =
            entry == sendEntry ? _sidebar->sendItem() : _sidebar->item(ShellTab::byIndex(entry));
        return item ? item->tapArea() : nullptr;
    }
    if (entry == sendEntry)
        return &tabBar().composeButton();
    return tabBar().cell(entry);
}

std::optional<int> ShellUI::entryHolding(const QWidget* focus, bool inSidebar) const
{
    for (int entry = sendEntry; focus && entry < ShellTab::kCount; ++entry) {
        const QWidget* each = entryOf(entry, inSidebar);
        if (each && (each == focus || each->isAncestorOf(focus)))
            return entry;
    }
    return std::nullopt;
}

void ShellUI::paintEvent(QPaintEvent*)
{
    if (const ThemeScope* theme = _theme.get())
        QPainter(this).fillRect(rect(), theme->theme()->colorScheme.surface);
    // The cold-start benchmark asks for the moment the shell first shows; nobody else does.
    static bool reported = false;
    if (!reported && qEnvironmentVariableIsSet(firstPaintVariable)) {
        reported = true;
        std::fputs("first-paint\n", stdout);
        std::fflush(stdout);
    }
}

} // namespace qb
