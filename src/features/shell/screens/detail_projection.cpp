/*
 * Keeps two page stacks in step: the navigator's own, and a copy for the detail pane in which
 * _detailRoot replaces the first page. A change on either side is carried to the other, and _busy
 * keeps the carried change from echoing back.
 */
#include "features/shell/screens/detail_projection.h"

#include "features/shell/state/space_navigator.h"

namespace qb {

namespace {

// Raises the flag for one step and lowers it however the step ends.
class BusyStep {
public:
    explicit BusyStep(bool& flag) : _flag(flag) { _flag = true; }
    // Lowers to false, not to an earlier value, so steps must not nest; both handlers return early
    // while the flag is up.
    ~BusyStep() { _flag = false; }
    BusyStep(const BusyStep&) = delete;
    BusyStep& operator=(const BusyStep&) = delete;

private:
    bool& _flag;
};

} // namespace

DetailProjection::DetailProjection(PagePtr detailRoot, SpaceNavigator* navigator, QObject* parent)
    : QObject(parent), _detailRoot(std::move(detailRoot)), _navigator(navigator),
      _pages(new PagesNotifier(std::make_shared<const Pages>(project(*navigator->pages()->value())), this))
{
    _spaceLink = connect(navigator->pages(), &Notifier::changed, this, &DetailProjection::spaceChanged);
    connect(_pages, &Notifier::changed, this, &DetailProjection::detailChanged);
}

DetailProjection::~DetailProjection() = default;

void DetailProjection::dispose()
{
    disconnect(_spaceLink);
    delete _pages.data();
}

Pages DetailProjection::project(const Pages& space) const
{
    // A space of [list, a, b] gives [detailRoot, a, b], and one holding just its first page gives
    // [detailRoot].
    return Pages{_detailRoot} + space.mid(1);
}

void DetailProjection::spaceChanged()
{
    if (_busy || !_navigator || !_pages)
        return;
    BusyStep step(_busy);
    Pages projected = project(*_navigator->pages()->value());
    if (projected != *_pages->value())
        _pages->set(std::make_shared<const Pages>(std::move(projected)));
}

void DetailProjection::detailChanged()
{
    if (_busy || !_navigator || !_navigator->pages())
        return;
    BusyStep step(_busy);
    PagesNotifier& space = *_navigator->pages();
    // The space keeps its own first page, and the detail root is left out by key: [detailRoot, a]
    // is written back as [list, a].
    Pages next{space.value()->first()};
    for (const PagePtr& page : *_pages->value()) {
        if (page->key() != _detailRoot->key())
            next.append(page);
    }
    if (next != *space.value())
        space.set(std::make_shared<const Pages>(std::move(next)));
}

} // namespace qb
