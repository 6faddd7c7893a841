#pragma once

#include "toolkit/scope.h"
#include "toolkit/scroll/scroll_metrics.h"

namespace qb {

// Hears every scroll notification from the scroll views below its host. The depth is the number of scroll
// views between the sender and the host: 0 for the sender's own notifications, 1 for a list nested in it.
// Listeners let notifications travel on; nothing stops them.
class ScrollNotificationObserver : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "ScrollNotificationObserver";
    static constexpr ScopeReach reach = ScopeReach::frame;

    explicit ScrollNotificationObserver(QWidget* host);

    // Sends `notification` from `origin` up the widget tree: every outer scroll view and every observer above
    // it hears it, the depth growing by one past each scroll view.
    static void dispatch(QWidget* origin, ScrollNotification notification);

Q_SIGNALS:
    void notified(const qb::ScrollNotification& notification);
};

} // namespace qb
