#include "toolkit/navigation/page_list_navigator.h"

namespace qb {

PageListNavigator::PageListNavigator(Config config) : _guards(std::move(config.guards))
{
    Pages guarded = fold(config.pages);
    _pages = std::make_shared<const Pages>(guarded.isEmpty() ? std::move(config.pages) : std::move(guarded));
    attachRevalidate(config.revalidate);
    attachController(config.controller);
}

PageListNavigator::~PageListNavigator()
{
    QObject::disconnect(_controllerLink);
    QObject::disconnect(_revalidateLink);
}

void PageListNavigator::change(const std::function<Pages(Pages)>& fn)
{
    Pages proposal = fn(*_pages);
    if (proposal.isEmpty())
        return;
    adopt(std::move(proposal));
}

void PageListNavigator::revalidate()
{
    adopt(*_pages);
}

void PageListNavigator::pop()
{
    change([](Pages pages) {
        if (!pages.isEmpty())
            pages.removeLast();
        return pages;
    });
}

void PageListNavigator::removePage(const PagePtr& page)
{
    change([&page](Pages pages) {
        pages.removeOne(page);
        return pages;
    });
}

void PageListNavigator::reconfigure(Config config)
{
    _guards = std::move(config.guards);
    if (config.revalidate != _revalidate)
        attachRevalidate(config.revalidate);
    if (config.controller != _controller)
        attachController(config.controller);
}

Pages PageListNavigator::fold(Pages proposal) const
{
    // A copy of the guards: one may reconfigure the navigator while it runs.
    const auto guards = _guards;
    for (const auto& guard : guards)
        proposal = guard(std::move(proposal));
    return proposal;
}

void PageListNavigator::adopt(Pages proposal)
{
    accept(fold(std::move(proposal)));
}

// QList's equality compares the shared pointers, which is page identity.
void PageListNavigator::accept(Pages guarded)
{
    if (guarded.isEmpty() || guarded == *_pages)
        return;
    _pages = std::make_shared<const Pages>(std::move(guarded));
    writeController();
    Q_EMIT pagesChanged();
}

void PageListNavigator::attachController(PagesNotifier* controller)
{
    QObject::disconnect(_controllerLink);
    _controller = controller;
    if (!_controller)
        return;
    _controllerLink = connect(_controller, &Notifier::changed, this, &PageListNavigator::onControllerChanged);
    onControllerChanged();
}

void PageListNavigator::attachRevalidate(Notifier* source)
{
    QObject::disconnect(_revalidateLink);
    _revalidate = source;
    if (_revalidate)
        _revalidateLink = connect(_revalidate, &Notifier::changed, this, &PageListNavigator::revalidate);
}

void PageListNavigator::onControllerChanged()
{
    if (!_controller || _controller->value() == _pages)
        return;
    const PageList& held = _controller->value();
    Pages guarded = fold(held ? *held : Pages{});
    if (!guarded.isEmpty() && guarded != *_pages) {
        accept(std::move(guarded));
        return;
    }
    writeController();
}

void PageListNavigator::writeController()
{
    if (!_controller)
        return;
    // Our own write must not come back to us; the controller's other listeners hear it at once.
    QObject::disconnect(_controllerLink);
    _controller->set(_pages);
    _controllerLink = connect(_controller, &Notifier::changed, this, &PageListNavigator::onControllerChanged);
}

} // namespace qb
