#include "demo/demo_driving.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <optional>

namespace qb::demo {

AnimationWatch::AnimationWatch()
{
    // The frame rate of Qt's own driver; it ticks only while an animation runs.
    _frames.setTimerType(Qt::PreciseTimer);
    _frames.setInterval(16);
    connect(&_frames, &QTimer::timeout, this, [this] { advance(); });
    connect(this, &QAnimationDriver::started, &_frames, qOverload<>(&QTimer::start));
    connect(this, &QAnimationDriver::stopped, &_frames, &QTimer::stop);
    install();
}

QCoro::Task<> SleepWatch::sleep(std::chrono::milliseconds duration, std::stop_token stop)
{
    // A wait for the wall clock (the next minute of the views that tell the time, a midnight) is no wait for
    // the screen to be ready.
    if (duration > kLongestWait) {
        co_await Sleeper::fallback().sleep(duration, std::move(stop));
        co_return;
    }
    ++_pending;
    const auto done = qScopeGuard([this] { --_pending; });
    if (_holding && (!_only || *_only == duration)) {
        const auto released = SharedResult<void>::create();
        _held.push_back(released);
        // Called off, it ends on the loop's next turn, as the system's own sleep would, not inside the call.
        const std::stop_callback calledOff(stop, [weak = std::weak_ptr(released)] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (const auto held = weak.lock())
                        held->resolve();
                },
                Qt::QueuedConnection);
        });
        co_await *released;
        if (stop.stop_requested())
            co_return;
    }
    co_await Sleeper::fallback().sleep(duration, std::move(stop));
}

void SleepWatch::release()
{
    _holding = false;
    for (const std::weak_ptr<SharedResult<void>>& weak : std::exchange(_held, {})) {
        if (const auto held = weak.lock())
            held->resolve();
    }
}

namespace {

// Counts the events this thread delivers (its own apart), and calls `onEvent` for each event posted to it.
class Probe final : public QObject {
public:
    explicit Probe(std::function<void()> onEvent) : _onEvent(std::move(onEvent))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    quint64 delivered() const { return _delivered; }
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (watched != this)
            ++_delivered;
        return false;
    }
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        _onEvent();
        return true;
    }

private:
    std::function<void()> _onEvent;
    quint64 _delivered = 0;
};

} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds work)
{
    QEventLoop loop;
    bool met = false;
    bool probing = false;
    std::optional<quint64> deliveredWhenMet;
    // The loop may be about to wait with posted events still queued, and handling them may post more (an
    // animation starts over two such turns). A low-priority probe comes after the events posted before
    // it; the condition counts as met once a probe finds it holding with nothing delivered since the
    // previous probe found it holding.
    Probe probe([&] {
        probing = false;
        if (!condition()) {
            deliveredWhenMet.reset();
            return;
        }
        if (deliveredWhenMet == probe.delivered()) {
            met = true;
            loop.quit();
            return;
        }
        deliveredWhenMet = probe.delivered();
        probing = true;
        probe.post();
    });
    const auto look = [&] {
        if (!probing && condition()) {
            probing = true;
            probe.post();
        }
    };
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, look);
    const WaitGuard guard(work, WaitGuard::defaultQuiet, [&loop] { loop.quit(); });
    look();
    loop.exec();
    return met;
}

bool onScreen(const QWidget* widget)
{
    if (!widget->visibleRegion().isEmpty())
        return true;
    for (const QObject* child : widget->children()) {
        const auto* inner = qobject_cast<const QWidget*>(child);
        if (inner && !inner->isWindow() && inner->isVisible() && onScreen(inner))
            return true;
    }
    return false;
}

QWidget* findControl(const QWidget* root, QAccessible::Role role, const QString& name)
{
    return findShown<QWidget>(root, [&](const QWidget& widget) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
        return control && control->role() == role && control->text(QAccessible::Name) == name;
    });
}

bool isSelected(const QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control));
    return accessible && accessible->state().selected;
}

void click(const QWidget* target)
{
    QWindow* window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

void rest(const QWidget* target)
{
    QCursor::setPos(target->mapToGlobal(target->rect().center()));
}

void wheel(const QWidget* target, int notches)
{
    QWindow* window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QTest::mouseMove(window, at);
    QWheelEvent event(QPointF(at), QPointF(target->window()->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As the window system's: the widget under the pointer may leave it to those around it (sendEvent would
    // make it the program's own, which stays where it is sent).
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(window, &event);
}

void typeText(QWidget* target, const QString& text)
{
    QTest::keyClicks(target, text);
}

} // namespace qb::demo
