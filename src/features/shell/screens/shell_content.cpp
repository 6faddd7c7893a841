#include "features/shell/screens/shell_content.h"

#include "core/app/theme/app_layout.h"
#include "features/shell/screens/space_screens.h"
#include "features/shell/state/shell_spaces.h"
#include "toolkit/next_frame_watch.h"

#include <QStackedWidget>
#include <algorithm>

namespace qb {

ShellContent::ShellContent(ShellSpaces& spaces, PageFactory* factory, bool besideBar, QWidget* parent)
    : QWidget(parent), _spaces(spaces), _factory(factory),
      _firstFrame(new NextFrameWatch(this, [this] { makeNextHidden(); })), _besideBar(besideBar),
      _stack(new QStackedWidget(this)), _screensPadding(new ViewPaddingScope(_stack, {})),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { applyPadding(); }),
      _bar(this, &BottomBarScope::indexChanged,
           [this](BottomBarScope& scope) { select(ShellTab::byIndex(scope.controller()->value()).index()); })
{
    for (int index = 0; index < ShellTab::kCount; ++index)
        _stack->addWidget(new QWidget);
    applyPadding();
}

void ShellContent::select(int index)
{
    make(index);
    _stack->setCurrentIndex(index);
    if (std::find(_made.begin(), _made.end(), false) != _made.end())
        _firstFrame->watch(window());
}

void ShellContent::make(int index)
{
    if (_made[index])
        return;
    _made[index] = true;
    QWidget* standIn = _stack->widget(index);
    const ShellTab tab = ShellTab::byIndex(index);
    QWidget* screen = SpaceScreens::screen(tab, _spaces.of(tab), _factory);
    const bool shown = _stack->currentWidget() == standIn;
    _stack->insertWidget(index, screen);
    // Switched before the removal, so the stack never has to pick another page itself.
    if (shown)
        _stack->setCurrentWidget(screen);
    // removeWidget() doesn't delete the widget.
    _stack->removeWidget(standIn);
    delete standIn;
}

void ShellContent::makeNextHidden()
{
    const auto next = std::find(_made.begin(), _made.end(), false);
    if (next == _made.end())
        return;
    make(int(next - _made.begin()));
    // Queued, so the event loop runs between two screens; the call after the last one finds
    // nothing and ends the chain.
    QMetaObject::invokeMethod(this, &ShellContent::makeNextHidden, Qt::QueuedConnection);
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
    // Read above the stack's own scope, so the clearance doesn't add up over repeated calls.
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
