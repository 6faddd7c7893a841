#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

struct RefreshLimits {
    double triggerDistance = 80;
    double indicatorExtent = 56;
    // At or below this the collapsing area counts as closed.
    double restExtent = 8;
};

// The leading area of a vertical scroll view that a pull opens: it follows the pull, arms at the trigger
// distance (a medium haptic, then the refresh starts after that frame, while the drag may go on), holds the
// indicator's extent open while the refresh runs, then lets the area collapse and comes to rest. A subclass
// shows the indicator for each mode; the view places the slot over the opened area.
class RefreshControlSlot : public QWidget {
    Q_OBJECT
public:
    enum class Mode { inactive, drag, armed, refresh, done };

    using OnRefresh = std::function<QCoro::Task<>()>;

    explicit RefreshControlSlot(OnRefresh onRefresh, RefreshLimits limits = {}, QWidget* parent = nullptr);

    Mode mode() const { return _mode; }
    // How far the area is open: the held extent plus the pull past the leading edge.
    double pulledExtent() const { return _pulledExtent; }
    const RefreshLimits& limits() const { return _limits; }
    // The extent the view keeps open in front of the content (armed and refreshing).
    double heldExtent() const;

Q_SIGNALS:
    // The mode or the pulled extent changed; the indicator follows.
    void changed();

protected:
    // The refresh the slot runs; a subclass may wrap `onRefresh` (to show the outcome before completing).
    virtual QCoro::Task<> runRefresh();
    const OnRefresh& onRefresh() const { return _onRefresh; }

private:
    friend class ScrollView;
    // The view tells the slot how far the area is open after each layout.
    void follow(double pulledExtent);
    Mode nextMode(double pulledExtent);
    void startRefresh();
    static QCoro::Task<> refreshAndSettle(QPointer<RefreshControlSlot> self);

    OnRefresh _onRefresh;
    RefreshLimits _limits;
    Mode _mode = Mode::inactive;
    double _pulledExtent = 0;
    bool _pendingStart = false;
    bool _refreshing = false;
};

} // namespace qb
