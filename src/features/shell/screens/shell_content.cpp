#include "features/shell/screens/shell_content.h"

#include "core/app/theme/app_layout.h"
#include "features/shell/screens/space_screens.h"
#include "features/shell/state/shell_spaces.h"

#include <QStackedWidget>

namespace qb {

ShellContent::ShellContent(ShellSpaces& spaces, PageFactory* factory, bool besideBar, QWidget* parent)
    : QWidget(parent), _besideBar(besideBar), _stack(new QStackedWidget(this)),
      _screensPadding(new ViewPaddingScope(_stack, {})),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { applyPadding(); }),
      _bar(this, &BottomBarScope::indexChanged, [this](BottomBarScope& scope) {
          _stack->setCurrentIndex(ShellTab::byIndex(scope.controller()->value()).index());
      })
{
    for (int index = 0; index < ShellTab::kCount; ++index) {
        const ShellTab tab = ShellTab::byIndex(index);
        _stack->addWidget(SpaceScreens::screen(tab, spaces.of(tab), factory));
    }
    applyPadding();
}

void ShellContent::setBesideBar(bool besideBar)
{
    if (besideBar == _besideBar)
        return;
    _besideBar = besideBar;
    applyPadding();
}

void ShellContent::applyPadding()
{
    ViewPaddingScope::Media media = ViewPaddingScope::mediaOf(this);
    if (_besideBar)
        media.padding.setBottom(AppLayout::bottomBarInset(media.padding.bottom()) + barClearance);
    _screensPadding->setMedia(media);
}

void ShellContent::resizeEvent(QResizeEvent*)
{
    _stack->setGeometry(rect());
}

} // namespace qb
