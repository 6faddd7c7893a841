#pragma once

#include "core/widgets/scroll/refresh_failure.h"
#include "core/widgets/states/waveform_result.h"
#include "toolkit/scroll/refresh_control_slot.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <stop_token>

namespace qb {

class RefreshIndicator;
struct ScrollNotification;

// Pull to refresh around any vertical scroll view that bounces at its top: the indicator floats over the
// content at `topInset` without moving it. A pull of 80 while dragging arms; the refresh starts once the
// list moves by itself or the scroll ends. The outcome stays on show for the result hold, and a failure leaves
// the retry notice on the toaster above.
class WaveformEdgeRefresh : public QWidget {
    Q_OBJECT
public:
    static constexpr double triggerDistance = 80;

    WaveformEdgeRefresh(RefreshControlSlot::OnRefresh onRefresh, QWidget* child, double topInset = 0,
                        QWidget* parent = nullptr);
    ~WaveformEdgeRefresh() override;

    // Where the indicator floats, as the content's top inset moves (another density).
    void setTopInset(double topInset);
    double topInset() const { return _topInset; }
    double pull() const { return _pull; }
    bool armed() const { return _armed; }
    bool refreshing() const { return _refreshing; }
    std::optional<WaveformOutcome> outcome() const { return _outcome; }
    RefreshIndicator* indicator() const { return _indicator; }
    const RefreshFailure& failure() const { return _failure; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeIndicator();
    void onNotification(const ScrollNotification& notification);
    void setPull(double distance, bool armed);
    void cancelReset();
    void startRefresh();
    void finish(WaveformOutcome outcome);
    void rebuild();
    static QCoro::Task<> refresh(QPointer<WaveformEdgeRefresh> self, RefreshControlSlot::OnRefresh onRefresh);
    static QCoro::Task<> holdThenClear(QPointer<WaveformEdgeRefresh> self, WaveformOutcome outcome,
                                       std::stop_token stop);

    RefreshControlSlot::OnRefresh _onRefresh;
    QPointer<QWidget> _child;
    double _topInset;
    RefreshIndicator* _indicator;
    double _pull = 0;
    bool _armed = false;
    bool _refreshing = false;
    std::optional<WaveformOutcome> _outcome;
    std::stop_source _reset;
    RefreshFailure _failure;
};

} // namespace qb
