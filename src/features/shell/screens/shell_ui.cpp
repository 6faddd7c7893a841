#include "features/shell/screens/shell_ui.h"

#include "core/app/theme/app_theme.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/layout/window_metrics.h"
#include "features/shell/screens/shell_bar_layer.h"
#include "features/shell/screens/shell_content.h"
#include "features/shell/screens/shell_sidebar.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/scroll/scroll_cover.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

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
    _wide = wide;
    _sidebarShell->setShowSidebar(wide);
    _content->setBesideBar(!wide);
    _barLayer->setShown(!wide);
}

void ShellUI::paintEvent(QPaintEvent*)
{
    if (const ThemeScope* theme = _theme.get())
        QPainter(this).fillRect(rect(), theme->theme()->colorScheme.surface);
}

} // namespace qb
