/*
 * Turns scroll notifications into a pull distance, an armed flag and a refresh run, all shown by
 * one indicator. Notifications feed setPull; an armed pull starts the refresh coroutine, which
 * leads to finish and then to a timed hold of the outcome. rebuild derives the indicator from the
 * fields, so it follows each change of state. The coroutines keep a QPointer to the widget and may
 * outlive it.
 */
#include "core/widgets/scroll/waveform_edge_refresh.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "core/widgets/scroll/awaited_refresh.h"
#include "core/widgets/scroll/refresh_indicator.h"
#include "toolkit/scroll/scroll_notification_observer.h"

#include <QMetaObject>
#include <algorithm>

namespace qb {

WaveformEdgeRefresh::WaveformEdgeRefresh(RefreshControlSlot::OnRefresh onRefresh, QWidget* child, double topInset,
                                         QWidget* parent)
    : QWidget(parent), _onRefresh(std::move(onRefresh)), _child(child), _topInset(topInset),
      _indicator(new RefreshIndicator(this))
{
    auto* observer = new ScrollNotificationObserver(this);
    connect(observer, &ScrollNotificationObserver::notified, this, &WaveformEdgeRefresh::onNotification);
    if (child)
        child->setParent(this);
    // The child was parented after the indicator was made and would otherwise cover it.
    _indicator->raise();
    rebuild();
}

WaveformEdgeRefresh::~WaveformEdgeRefresh()
{
    cancelReset();
}

void WaveformEdgeRefresh::setTopInset(double topInset)
{
    _topInset = topInset;
    placeIndicator();
}

void WaveformEdgeRefresh::placeIndicator()
{
    _indicator->move((width() - _indicator->width()) / 2, int(_topInset));
}

void WaveformEdgeRefresh::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_child)
        _child->setGeometry(rect());
    placeIndicator();
}

void WaveformEdgeRefresh::onNotification(const ScrollNotification& n)
{
    if (n.depth != 0 || n.metrics.axis() != Qt::Vertical)
        return;
    // With a minimum of -40, pixels at -130 give a pull of 90, enough to arm; at or below the top
    // edge of the content the pull is 0.
    const double distance = std::max(0.0, n.metrics.minScrollExtent - n.metrics.pixels);
    // The pull stays frozen during a refresh; finish sets it back to 0.
    if (_refreshing)
        return;
    switch (n.kind) {
    case ScrollNotification::Kind::update:
    case ScrollNotification::Kind::overscroll:
        // Dragging back under the trigger distance disarms again. An update without a drag means
        // the finger has let go, so an armed pull is committed.
        if (n.drag)
            setPull(distance, distance >= triggerDistance);
        else if (_armed)
            startRefresh();
        else
            setPull(distance, false);
        break;
    case ScrollNotification::Kind::end:
        if (_armed)
            startRefresh();
        else if (_pull != 0)
            setPull(0, false);
        break;
    default:
        break;
    }
}

void WaveformEdgeRefresh::setPull(double distance, bool armed)
{
    if (distance == _pull && armed == _armed)
        return;
    _pull = distance;
    _armed = armed;
    if (distance > 0) {
        // Pulling again takes away a mark still on show.
        cancelReset();
        _outcome.reset();
    }
    rebuild();
}

void WaveformEdgeRefresh::cancelReset()
{
    // A stop source that was stopped stays stopped, so a new one must replace it before the next
    // hold takes a token.
    _reset.request_stop();
    _reset = {};
}

void WaveformEdgeRefresh::startRefresh()
{
    _failure.clear();
    cancelReset();
    // Set before the coroutine is called: QCoro tasks start at once, so a refresh that never
    // suspends reaches finish inside this function.
    _refreshing = true;
    _armed = false;
    _outcome.reset();
    rebuild();
    spawnDetached(refresh(this, _onRefresh), QStringLiteral("edge refresh"));
}

QCoro::Task<> WaveformEdgeRefresh::refresh(QPointer<WaveformEdgeRefresh> self, RefreshControlSlot::OnRefresh onRefresh)
{
    QCoro::Task<std::optional<QString>> run = refreshFailureOf(std::move(onRefresh));
    const std::optional<QString> error = co_await run;
    // Logged even when the widget has gone in the meantime.
    if (error)
        Log::warning(QStringLiteral("[WaveformEdgeRefresh] Refresh failed: ") + *error);
    if (self)
        self->finish(error ? WaveformOutcome::failure : WaveformOutcome::success);
}

void WaveformEdgeRefresh::finish(WaveformOutcome outcome)
{
    _refreshing = false;
    _pull = 0;
    _armed = false;
    _outcome = outcome;
    // Ends an older hold and renews the source, so the token taken below is not already stopped.
    cancelReset();
    rebuild();
    if (outcome == WaveformOutcome::failure)
        _failure.show(this, _onRefresh);
    spawnDetached(holdThenClear(this, outcome, _reset.get_token()), QStringLiteral("edge refresh hold"));
}

QCoro::Task<> WaveformEdgeRefresh::holdThenClear(QPointer<WaveformEdgeRefresh> self, WaveformOutcome outcome,
                                                 std::stop_token stop)
{
    co_await Sleeper::current().sleep(WaveformResult::hold, stop);
    // A new pull or refresh may have replaced the outcome during the sleep, and this hold must not
    // clear what it did not set.
    if (stop.stop_requested() || !self || self->_outcome != outcome)
        co_return;
    self->_outcome.reset();
    self->rebuild();
}

void WaveformEdgeRefresh::rebuild()
{
    // A pull of 40 gives progress 0.5 and opacity 0.75; the opacity is full from two thirds of the
    // trigger distance.
    const double progress = std::clamp(_pull / triggerDistance, 0.0, 1.0);
    const bool active = _armed || _refreshing;
    const bool visible = _pull > 0 || _refreshing || _outcome;
    double opacity = 0;
    if (visible)
        opacity = _refreshing || _outcome ? 1.0 : std::clamp(progress * 1.5, 0.0, 1.0);
    _indicator->present({.amplitude = active ? 1.0 : progress,
                         .animate = active && !_outcome,
                         .outcome = _outcome,
                         .opacity = opacity,
                         .labelled = visible},
                        true);
}

} // namespace qb
