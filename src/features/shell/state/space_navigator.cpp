#include "features/shell/state/space_navigator.h"

namespace qb {

SpaceNavigator::SpaceNavigator(PagePtr root, QObject* parent)
    : QObject(parent), _root(std::move(root)),
      _pages(new PagesNotifier(std::make_shared<const Pages>(Pages{_root}), this)),
      _reselection(new SpaceReselection(this))
{
}

SpaceNavigator::~SpaceNavigator() = default;

void SpaceNavigator::open(const PagePtr& page)
{
    const Pages& pages = current();
    if (pages.size() > 1 && sameEntry(pages.last(), page))
        return;
    write({pages.first(), page});
}

void SpaceNavigator::push(const PagePtr& page)
{
    const Pages& pages = current();
    if (sameEntry(pages.last(), page))
        return;
    write(pages + Pages{page});
}

void SpaceNavigator::reset()
{
    if (current().size() > 1)
        write({_root});
}

bool SpaceNavigator::atRoot() const
{
    return current().size() < 2;
}

PagePtr SpaceNavigator::openedObject() const
{
    return atRoot() ? nullptr : current().at(1);
}

void SpaceNavigator::dispose()
{
    delete _reselection.data();
    delete _pages.data();
}

void SpaceNavigator::write(Pages pages)
{
    _pages->set(std::make_shared<const Pages>(std::move(pages)));
}

} // namespace qb
