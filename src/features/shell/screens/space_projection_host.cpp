#include "features/shell/screens/space_projection_host.h"

#include "desktop_kit/focus_hand_over.h"
#include "features/shell/state/space_navigator.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/page_factory.h"
#include "toolkit/navigation/page_transition.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace qb {

namespace {

AppNavigatorWidget::Config boundTo(PagesNotifier* pages, PageFactory* factory)
{
    return {.navigation = {.pages = *pages->value(), .controller = pages}, .factory = factory};
}

} // namespace

SpaceProjectionHost::SpaceProjectionHost(Config config, QWidget* parent)
    : QWidget(parent), _config(std::move(config)),
      _area(this, &ContentAreaScope::masterDetailChanged,
            [this](ContentAreaScope& scope) { apply(scope.area().masterDetail()); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!_area.get())
        apply(ContentAreaScope::masterDetailOf(this));
}

SpaceProjectionHost::~SpaceProjectionHost()
{
    dropStack();
    dropPanes();
    if (_observers)
        _pendingRelease.append(std::move(*_observers));
    releasePending();
    if (_projection)
        _projection->dispose();
}

void SpaceProjectionHost::setNavigator(SpaceNavigator* navigator)
{
    if (navigator == _config.navigator)
        return;
    const bool masterDetail = isMasterDetail();
    dropStack();
    dropPanes();
    if (_projection) {
        _projection->dispose();
        delete _projection.data();
    }
    _config.navigator = navigator;
    apply(masterDetail);
}

void SpaceProjectionHost::apply(bool masterDetail)
{
    // The page widgets move between the forms and hide on the way, which lets the focus go: it comes back
    // to the control that had it, else to the one nearest to where that one stood.
    const FocusHandOver held = FocusHandOver::ofFocusIn(this);
    const PagePtr page = held.isEmpty() ? nullptr : AppNavigatorWidget::pageOf(held.control());
    // Meanwhile the host holds it: as a page hid, Qt would move it on, into the form about to go or past it.
    // Qt moves only a focus the application has; a window's remembered one (inactive, or this host hidden
    // behind another space) stays where it is, and the host takes none it would then be left holding.
    if (const QWidget* focused = QApplication::focusWidget(); !held.isEmpty() && focused && isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    if (masterDetail)
        showPanes();
    else
        showStack();
    // Laid out and shown now, not a turn later, so that the control nearest to the one that went (a Back the
    // panes have no room for) stands to take the focus.
    layout()->activate();
    // A control the new form has no room for (a Back only the stack shows) hands it to its page's first stop:
    // the person stays on the page they were on.
    const bool gone = !FocusHandOver::canTake(held.control());
    held.to(gone && page && page->widget() ? FocusHandOver::firstStopIn(page->widget()) : nullptr);
}

void SpaceProjectionHost::showStack()
{
    if (_stack)
        return;
    dropPanes();
    if (!_observers && _config.createObservers)
        _observers = _config.createObservers();
    AppNavigatorWidget::Config config = boundTo(_config.navigator->pages(), _config.factory);
    if (_observers)
        config.observers = _observers->observers;
    _stack = new AppNavigatorWidget(std::move(config), this);
    layout()->addWidget(_stack);
    _stack->show();
}

void SpaceProjectionHost::showPanes()
{
    if (_panes)
        return;
    dropStack();
    if (_observers) {
        // Their navigator went in this frame; they may still be in its call chain.
        _pendingRelease.append(std::move(*_observers));
        _observers.reset();
        QTimer::singleShot(0, this, &SpaceProjectionHost::releasePending);
    }
    if (!_projection)
        _projection = new DetailProjection(_config.detailRoot, _config.navigator, this);
    AppNavigatorWidget::Config detail = boundTo(_projection->pages(), _config.factory);
    detail.transition = std::make_shared<NoTransitionDelegate>();
    _detail = new AppNavigatorWidget(std::move(detail));
    const PagePtr& root = _config.navigator->root();
    if (!root->widget() && _config.factory)
        root->setWidget(_config.factory->createWidget(*root));
    _panes = new MasterDetailPanes(_config.masterWidthKey, root->widget(), _detail, this);
    layout()->addWidget(_panes);
    _panes->show();
}

void SpaceProjectionHost::dropStack()
{
    delete _stack.data();
}

void SpaceProjectionHost::dropPanes()
{
    if (!_panes)
        return;
    // The root's page owns its widget: take it out before the panes go.
    if (QWidget* master = _config.navigator->root()->widget()) {
        master->hide();
        master->setParent(nullptr);
    }
    delete _detail.data();
    delete _panes.data();
}

void SpaceProjectionHost::releasePending()
{
    for (const SpaceObservers& observers : std::exchange(_pendingRelease, {})) {
        if (observers.release)
            observers.release();
    }
}

} // namespace qb
