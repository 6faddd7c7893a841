#include "toolkit/view_subscription.h"

namespace qb {

ViewSubscription::ViewSubscription(std::function<void()> apply) : _apply(std::move(apply))
{
}

void ViewSubscription::schedule()
{
    if (_scheduled)
        return;
    _scheduled = true;
    QMetaObject::invokeMethod(this, &ViewSubscription::flush, Qt::QueuedConnection);
}

void ViewSubscription::flush()
{
    if (!_scheduled)
        return;
    _scheduled = false;
    _apply();
}

} // namespace qb
