#include "toolkit/scroll/scroll_notification_observer.h"

#include "toolkit/scroll/scroll_view.h"

namespace qb {

ScrollNotificationObserver::ScrollNotificationObserver(QWidget* host) : Scope(host, scopeName)
{
}

void ScrollNotificationObserver::dispatch(QWidget* origin, ScrollNotification notification)
{
    // Each outer scroll view adds one to the depth and tells its own listeners; observers hear it at the depth
    // reached at their host. Jumping from observer to observer keeps the walk to one pass up the tree.
    auto passScrollView = [&](QWidget* widget) {
        if (widget == origin)
            return;
        if (auto* view = qobject_cast<ScrollView*>(widget)) {
            ++notification.depth;
            Q_EMIT view->scrollNotification(notification);
        }
    };
    QWidget* widget = origin;
    while (widget) {
        auto* observer = static_cast<ScrollNotificationObserver*>(Scope::nearest(widget, staticMetaObject, reach));
        QWidget* until = observer ? observer->host() : nullptr;
        for (; widget != until; widget = widget->parentWidget())
            passScrollView(widget);
        if (!observer)
            return;
        passScrollView(widget);
        const QPointer<QWidget> guard = widget;
        Q_EMIT observer->notified(notification);
        if (!guard)
            return;
        widget = widget->parentWidget();
    }
}

} // namespace qb
