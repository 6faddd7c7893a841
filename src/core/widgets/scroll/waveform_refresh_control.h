#pragma once

#include "core/widgets/scroll/refresh_failure.h"
#include "core/widgets/states/waveform_result.h"
#include "toolkit/scroll/refresh_control_slot.h"

#include <QPointer>
#include <optional>

namespace qb {

class RefreshIndicator;

// The refresh slot of a vertical scroll view with the waveform indicator: the bars grow with the opened area,
// the outcome stays on show for the result hold while the area is still held open, and a failure leaves the
// retry notice on the toaster above.
class WaveformRefreshControl : public RefreshControlSlot {
    Q_OBJECT
public:
    explicit WaveformRefreshControl(OnRefresh onRefresh, QWidget* parent = nullptr);

    std::optional<WaveformOutcome> outcome() const { return _outcome; }
    RefreshIndicator* indicator() const { return _indicator; }
    const RefreshFailure& failure() const { return _failure; }

protected:
    QCoro::Task<> runRefresh() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void setOutcome(std::optional<WaveformOutcome> outcome);
    static QCoro::Task<> handleRefresh(QPointer<WaveformRefreshControl> self, OnRefresh onRefresh);

    RefreshIndicator* _indicator;
    std::optional<WaveformOutcome> _outcome;
    RefreshFailure _failure;
};

} // namespace qb
