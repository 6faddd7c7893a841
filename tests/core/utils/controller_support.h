/*
 * Gives controller tests a controller they can drive from outside, coroutine bodies to run on it,
 * and an observer that writes down what it hears. A test passes a body such as sleepThen to
 * CounterController's run(), then decides when it continues by moving the clock or finishing the
 * awaited task. The bodies end by calling a function, returning a number or throwing, so one
 * controller can be led through success and failure. RecordingObserver turns the resulting calls
 * into lines whose order a test can compare.
 */
#pragma once

#include "core/utils/async/sleeper.h"
#include "core/utils/controllers/controller_observer.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/controllers/op_task.h"
#include "core/utils/controllers/state_controller.h"
#include "core/utils/controllers/state_type.h"
#include "core/utils/errors/describe.h"
#include "support/qt_printers.h"
#include "json/app_exception.h"

#include <QStringList>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace qb::testing {

// The defaulted comparison covers both fields, so success with count 1 and success with count 2
// are different states.
struct CounterState {
    StateType stateType = StateType::idle;
    int count = 0;
    bool operator==(const CounterState&) const = default;
};

// A controller whose queue the tests drive directly.
class CounterController : public StateController<CounterState> {
public:
    CounterController() : StateController(CounterState{}) {}

    using ControllerBase::outcome;
    using ControllerBase::rethrowing;
    using ControllerBase::run;
    using StateController::setState;

    // An immediate (unqueued) change.
    void bump() { setState({StateType::success, state().count + 1}); }
};

// The fixed name lets expected texts such as "created Named" be spelled out.
class NamedController final : public CounterController {
public:
    QString displayName() const override { return QStringLiteral("Named"); }
};

// Bodies: wait on the fake clock, then act.
inline OpTask<> sleepThen(std::chrono::milliseconds delay, std::function<void()> then)
{
    // Parameters are taken by value because the coroutine goes on after its caller has moved on; a
    // reference could dangle by then.
    co_await Sleeper::current().sleep(delay);
    then();
}

inline OpTask<> awaitThen(QCoro::Task<> task, std::function<void()> then)
{
    // If the task throws, the exception leaves here and `then` is not called.
    co_await std::move(task);
    then();
}

inline OpTask<int> valueAfter(std::chrono::milliseconds delay, int value)
{
    co_await Sleeper::current().sleep(delay);
    co_return value;
}

inline OpTask<int> failValueAfter(std::chrono::milliseconds delay, std::string message)
{
    // This co_await is what makes the function a coroutine, so it needs no co_return although its
    // result type is int.
    co_await Sleeper::current().sleep(delay);
    throw std::runtime_error(message);
}

inline OpTask<> failAfter(std::chrono::milliseconds delay, std::string message)
{
    co_await Sleeper::current().sleep(delay);
    throw std::runtime_error(message);
}

// An ordinary failure, as opposed to the faults the helpers above throw.
class Offline final : public AppException {
public:
    QString toString() const override { return QStringLiteral("Offline"); }
};

// Throws Offline when `ordinary`, else a fault with `message`.
[[noreturn]] inline void raise(bool ordinary, const std::string& message)
{
    if (ordinary)
        throw Offline();
    throw std::runtime_error(message);
}

// Writes every observer call into a list; throws after recording when asked to.
class RecordingObserver final : public ControllerObserver {
public:
    // The list is not owned and must outlive the observer.
    explicit RecordingObserver(QStringList* events) : _events(events) {}
    bool throwing = false;

protected:
    void onCreate(const ControllerBase& c) override { record(QStringLiteral("created ") + c.displayName()); }
    void onDispose(const ControllerBase& c) override { record(QStringLiteral("disposed ") + c.displayName()); }
    void onOperation(const OperationContext& context) override { record(QStringLiteral("started ") + context.name); }
    void onChange(const ControllerBase& c, const std::type_info&) override
    {
        record(QStringLiteral("changed ") + c.displayName());
    }
    // The controller is left out of this line, unlike in created, disposed and changed.
    void onError(const ControllerBase&, const std::exception_ptr& error) override
    {
        record(QStringLiteral("observer error ") + describe(error));
    }

private:
    void record(const QString& event)
    {
        _events->append(event);
        if (throwing)
            throw std::runtime_error("observer fault");
    }

    QStringList* _events;
};

} // namespace qb::testing
