#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QWidget;

namespace qb {

// What a widget shows of the wall clock (a relative age, a list stamp, a day label) renewed while it is on
// screen: once a minute, at local midnight, at once when the widget shows, and at once when the application
// comes back or the clock jumps (a wake from sleep, a time set by hand: AppLifecycle), since a wait counts
// only time awake. One wait serves every follower in the process, and none is armed while no follower's
// widget is shown.
class WallClockFollower : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds period{60000};

    // A child of `owner`; `renew` shows the owner's times as they are now.
    WallClockFollower(QWidget* owner, std::function<void()> renew);
    ~WallClockFollower() override;

    // Whether the wait for the next renewal is armed: some follower's widget is shown.
    static bool beating();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct WallClockBeat;

    void setShown(bool shown);

    QWidget* _owner;
    std::function<void()> _renew;
    bool _shown = false;
};

} // namespace qb
