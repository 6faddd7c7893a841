#include "features/shell/screens/shell_screen.h"

#include "core/utils/async/spawn_detached.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/composer/screens/open_composer.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/screens/shell_feeds.h"
#include "features/shell/screens/shell_ui.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"

namespace qb {

ShellScreen::ShellScreen(std::shared_ptr<LarkMoorAPI> api, int tab, PagePtr page, QWidget* parent)
    : QWidget(parent), _bottomBar(new BottomBarStateController(tab, this)),
      _spaces(std::make_unique<ShellSpaces>(SpaceScreens::rootPage(ShellTab::library),
                                            SpaceScreens::rootPage(ShellTab::mail),
                                            SpaceScreens::rootPage(ShellTab::profile))),
      _pages(this, *_spaces, api), _ui(nullptr)
{
    connect(&_bottomBar->reselection(), &Notifier::changed, this, &ShellScreen::reselected);
    if (page)
        _spaces->of(ShellTab::byIndex(tab)).open(page);
    // Outside in; all of them sit on this widget, so the order only reads as the nesting.
    new BottomBarScope(this, _bottomBar);
    new ShellSpacesScope(this, _spaces.get());
    ShellFeeds::place(this, std::move(api));
    _ui = new ShellUI(
        *_spaces, &_pages, [this] { compose(); }, this);
}

ShellScreen::~ShellScreen()
{
    disconnect(&_bottomBar->reselection(), nullptr, this, nullptr);
    // The navigators borrow the pages' widgets: they go before the spaces let their pages go.
    delete _ui;
    _spaces->dispose();
}

bool ShellScreen::event(QEvent* event)
{
    // Its navigator takes it out of the tree only as the navigator goes. The views go first, while the
    // scopes they read are still above them: out of the tree they would look for them and fail.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget()) {
        delete _ui;
        _ui = nullptr;
    }
    return QWidget::event(event);
}

void ShellScreen::resizeEvent(QResizeEvent*)
{
    if (_ui)
        _ui->setGeometry(rect());
}

void ShellScreen::reselected()
{
    SpaceNavigator& space = _spaces->of(ShellTab::byIndex(_bottomBar->reselection().index()));
    if (space.atRoot())
        space.reselection()->notify();
    else
        space.reset();
}

void ShellScreen::compose()
{
    spawnDetached(_compose(this), QStringLiteral("shell composer"));
}

QCoro::Task<> ShellScreen::_compose(QPointer<ShellScreen> self)
{
    QCoro::Task<> closed = openComposer(self, ComposerIntent::blank());
    co_await std::move(closed);
    if (!self)
        co_return;
    self->_refreshAfterComposer();
}

void ShellScreen::_refreshAfterComposer()
{
    ShellFeeds::refreshAll(this);
}

} // namespace qb
