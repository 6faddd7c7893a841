#include "toolkit/wall_clock_follower.h"

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "platform/app_lifecycle.h"

#include <QDateTime>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <stop_token>

namespace qb {

// The one wait behind every follower: armed while one of them is shown.
struct WallClockBeat {
    QList<QPointer<WallClockFollower>> shown;
    std::stop_source wait;
    QMetaObject::Connection resumed;
    QMetaObject::Connection jumped;

    static WallClockBeat& instance()
    {
        static WallClockBeat beat;
        return beat;
    }

    void join(WallClockFollower* follower)
    {
        shown.append(follower);
        if (shown.size() == 1)
            arm();
    }

    void leave(WallClockFollower* follower)
    {
        shown.removeAll(follower);
        if (shown.isEmpty())
            disarm();
    }

    void arm()
    {
        AppLifecycle& lifecycle = AppLifecycle::current();
        resumed = QObject::connect(&lifecycle, &AppLifecycle::resumed, [] { instance().renewNow(); });
        jumped = QObject::connect(&lifecycle, &AppLifecycle::clockJumped, [] { instance().renewNow(); });
        rearm();
    }

    void disarm()
    {
        QObject::disconnect(resumed);
        QObject::disconnect(jumped);
        wait.request_stop();
    }

    // The wait counts from now again: after a wake it would end late, after a jump at the wrong time.
    void rearm()
    {
        wait.request_stop();
        wait = std::stop_source();
        spawnDetached(beat(wait.get_token()), QStringLiteral("wall clock followers"));
    }

    void renewNow()
    {
        renewAll();
        if (!shown.isEmpty())
            rearm();
    }

    void renewAll()
    {
        // A renewal may show or hide other followers.
        const QList<QPointer<WallClockFollower>> now = shown;
        for (const QPointer<WallClockFollower>& follower : now) {
            if (follower && follower->_shown && follower->_renew)
                follower->_renew();
        }
    }

    // A minute from now, or local midnight when that comes first, so day labels turn with the day.
    static std::chrono::milliseconds untilNext()
    {
        const QDateTime now = Clock::current().now().toLocal().toDateTime();
        const qint64 untilMidnight = now.msecsTo(now.date().addDays(1).startOfDay());
        return std::chrono::milliseconds(std::clamp<qint64>(untilMidnight, 1, WallClockFollower::period.count()));
    }

    static QCoro::Task<> beat(std::stop_token stop)
    {
        while (!stop.stop_requested()) {
            co_await Sleeper::current().sleep(untilNext(), stop);
            if (stop.stop_requested())
                co_return;
            instance().renewAll();
        }
    }
};

WallClockFollower::WallClockFollower(QWidget* owner, std::function<void()> renew)
    : QObject(owner), _owner(owner), _renew(std::move(renew))
{
    owner->installEventFilter(this);
    setShown(owner->isVisible());
}

WallClockFollower::~WallClockFollower()
{
    setShown(false);
}

bool WallClockFollower::beating()
{
    return !WallClockBeat::instance().shown.isEmpty();
}

void WallClockFollower::setShown(bool shown)
{
    if (shown == _shown)
        return;
    _shown = shown;
    if (shown)
        WallClockBeat::instance().join(this);
    else
        WallClockBeat::instance().leave(this);
}

bool WallClockFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _owner) {
        if (event->type() == QEvent::Show) {
            setShown(true);
            // Shown again after a while, it tells the time as it is now.
            if (_renew)
                _renew();
        } else if (event->type() == QEvent::Hide) {
            setShown(false);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
