/*
 * Runs the refresh callback for the slot and maps the slot's mode, opened extent and last outcome
 * to the indicator. The base's change signal and setOutcome both lead to rebuild. handleRefresh
 * sets the outcome when the callback ends; it is cleared by the next run, or by rebuild once the
 * slot is inactive or dragged.
 */
#include "core/widgets/scroll/waveform_refresh_control.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/logging/log.h"
#include "core/widgets/scroll/awaited_refresh.h"
#include "core/widgets/scroll/refresh_indicator.h"

#include <QMetaObject>
#include <algorithm>

namespace qb {

WaveformRefreshControl::WaveformRefreshControl(OnRefresh onRefresh, QWidget* parent)
    : RefreshControlSlot(std::move(onRefresh), {}, parent), _indicator(new RefreshIndicator(this))
{
    connect(this, &RefreshControlSlot::changed, this, &WaveformRefreshControl::rebuild);
    rebuild();
}

QCoro::Task<> WaveformRefreshControl::runRefresh()
{
    return handleRefresh(this, onRefresh());
}

QCoro::Task<> WaveformRefreshControl::handleRefresh(QPointer<WaveformRefreshControl> self, OnRefresh onRefresh)
{
    // This part runs inside the runRefresh call, before anything suspends, so self needs its first
    // check only after the await.
    self->_failure.clear();
    self->setOutcome(std::nullopt);
    QCoro::Task<std::optional<QString>> run = refreshFailureOf(onRefresh);
    const std::optional<QString> error = co_await run;
    if (error)
        Log::warning(QStringLiteral("[WaveformRefreshControl] Refresh failed: ") + *error);
    if (!self)
        co_return;
    self->setOutcome(error ? WaveformOutcome::failure : WaveformOutcome::success);
    if (error)
        self->_failure.show(self, onRefresh);
    // The area stays open while the mark plays.
    co_await Sleeper::current().sleep(WaveformResult::hold);
}

void WaveformRefreshControl::setOutcome(std::optional<WaveformOutcome> outcome)
{
    _outcome = outcome;
    rebuild();
}

void WaveformRefreshControl::resizeEvent(QResizeEvent* event)
{
    RefreshControlSlot::resizeEvent(event);
    // While the area is lower than the indicator, y is negative and keeps it centred: 20 against
    // 40 gives -10.
    _indicator->move((width() - _indicator->width()) / 2, (height() - _indicator->height()) / 2);
}

void WaveformRefreshControl::rebuild()
{
    const double progress = std::clamp(pulledExtent() / limits().triggerDistance, 0.0, 1.0);
    const bool active = mode() == Mode::armed || mode() == Mode::refresh;
    if (_outcome && (mode() == Mode::inactive || mode() == Mode::drag)) {
        // Cleared after this frame, so the mark never meets the bars of a new pull.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because the mode may have changed while the call was queued, and
                // an earlier queued call may have cleared the outcome.
                if (_outcome && (mode() == Mode::inactive || mode() == Mode::drag))
                    setOutcome(std::nullopt);
            },
            Qt::QueuedConnection);
    }
    // The opacity follows the extent even during a refresh, so the indicator fades as the area
    // closes.
    _indicator->present({.amplitude = active ? 1.0 : progress,
                         .animate = active && !_outcome,
                         .outcome = _outcome,
                         .opacity = std::clamp(progress * 1.5, 0.0, 1.0),
                         .labelled = active},
                        false);
}

} // namespace qb
