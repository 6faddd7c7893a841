/*
 * Turns the extent of a pull into the stages of a refresh. Each follow() call feeds the extent to
 * nextMode(), and reaching the trigger distance queues startRefresh(), which runs the given
 * callback as a coroutine. `_pendingStart` and then `_refreshing` tell nextMode() that work is
 * outstanding. The end of the work only clears the flag and emits changed(); the mode moves on at
 * the next follow().
 */
#include "toolkit/scroll/refresh_control_slot.h"

#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"

#include <QMetaObject>

namespace qb {

RefreshControlSlot::RefreshControlSlot(OnRefresh onRefresh, RefreshLimits limits, QWidget* parent)
    : QWidget(parent), _onRefresh(std::move(onRefresh)), _limits(limits)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

double RefreshControlSlot::heldExtent() const
{
    return _refreshing ? _limits.indicatorExtent : 0.0;
}

void RefreshControlSlot::follow(double pulledExtent)
{
    const Mode next = nextMode(pulledExtent);
    if (next == _mode && pulledExtent == _pulledExtent)
        return;
    _mode = next;
    _pulledExtent = pulledExtent;
    Q_EMIT changed();
}

RefreshControlSlot::Mode RefreshControlSlot::nextMode(double pulled)
{
    switch (_mode) {
    case Mode::inactive:
        if (pulled <= 0)
            return Mode::inactive;
        [[fallthrough]];
    case Mode::drag:
        if (pulled <= 0)
            return Mode::inactive;
        if (pulled < _limits.triggerDistance)
            return Mode::drag;
        // Armed as soon as the pull reaches the trigger, the drag need not end; the refresh starts after
        // this frame.
        _pendingStart = true;
        // `_pendingStart` covers the gap until the queued call runs; without it, a follow() in
        // between would take the armed mode for a finished refresh.
        spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("refresh control haptic"));
        QMetaObject::invokeMethod(this, &RefreshControlSlot::startRefresh, Qt::QueuedConnection);
        return Mode::armed;
    case Mode::armed:
        if (!_refreshing && !_pendingStart)
            return pulled > _limits.restExtent ? Mode::done : Mode::inactive;
        // With an indicator extent of 60, a pull easing back to 80 stays armed, and at 60 it
        // becomes refresh.
        return pulled > _limits.indicatorExtent ? Mode::armed : Mode::refresh;
    case Mode::refresh:
        if (_refreshing || _pendingStart)
            return Mode::refresh;
        [[fallthrough]];
    case Mode::done:
        // Done never leads back to drag directly: the pull must first shrink to the rest extent
        // before another refresh can arm.
        return pulled > _limits.restExtent ? Mode::done : Mode::inactive;
    }
    return _mode;
}

void RefreshControlSlot::startRefresh()
{
    _pendingStart = false;
    _refreshing = true;
    Q_EMIT changed();
    // The refresh's own state shows its failure.
    spawnDetached(quietly(refreshAndSettle(this)), QStringLiteral("refresh control"));
}

QCoro::Task<> RefreshControlSlot::runRefresh()
{
    return _onRefresh();
}

QCoro::Task<> RefreshControlSlot::refreshAndSettle(QPointer<RefreshControlSlot> self)
{
    std::exception_ptr error;
    try {
        co_await self->runRefresh();
    } catch (...) {
        // Held back so that a failed refresh also clears `_refreshing` before the error goes on.
        error = std::current_exception();
    }
    // The widget may have been destroyed during the wait, which leaves `self` null.
    if (self) {
        self->_refreshing = false;
        Q_EMIT self->changed();
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace qb
