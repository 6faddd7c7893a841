#include "features/lab/screens/lab_timer.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"

#include <QCoroTask>

namespace qb {

namespace {

QCoro::Task<> waitThen(std::chrono::milliseconds wait, std::stop_token stop, std::function<bool()> current,
                       QPointer<QObject> owner, std::function<void()> onDone)
{
    co_await Sleeper::current().sleep(wait, stop);
    // The owner may have gone, or started another wait, while this one slept.
    if (!owner || !current())
        co_return;
    onDone();
}

} // namespace

LabTimer::~LabTimer()
{
    cancel();
}

void LabTimer::start(QObject* owner, std::function<void()> onDone)
{
    cancel();
    _state->running = true;
    const quint64 generation = _state->generation;
    std::function<bool()> current = [state = std::weak_ptr<State>(_state), generation] {
        const std::shared_ptr<State> held = state.lock();
        if (!held || held->generation != generation)
            return false;
        held->running = false;
        return true;
    };
    spawnDetached(waitThen(_wait, _stop.get_token(), std::move(current), owner, std::move(onDone)),
                  QStringLiteral("lab preview wait"));
}

void LabTimer::cancel()
{
    // The generation moves first: a wait that a stop resumes at once already reads as cancelled.
    ++_state->generation;
    _state->running = false;
    _stop.request_stop();
    _stop = std::stop_source();
}

} // namespace qb
