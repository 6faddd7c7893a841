// What the controller observer costs while its lines are off, as in a release run at the default
// level: a line that is not written, and an operation that starts and changes its controller's state.
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/controllers/state_controller.h"
#include "core/utils/logging/log.h"
#include "support/bench_application.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

struct CountState {
    int count = 0;
    bool operator==(const CountState&) const = default;
};

class CountController final : public StateController<CountState> {
public:
    CountController() : StateController(CountState{}) {}

    // One queued operation that replaces the state at once.
    [[nodiscard]] QCoro::Task<> increment()
    {
        return run(QStringLiteral("increment"), [this] { return _increment(this); });
    }

private:
    static OpTask<> _increment(CountController* self)
    {
        self->setState({self->state().count + 1});
        co_return;
    }
};

// The production sink's level: info and above, so every controller line is off.
class InfoSink final : public LogSink {
public:
    LogLevel minimumLevel() const override { return LogLevel::info; }
    void write(const LogRecord&) override {}
};

// The observer installed and logging at info for one benchmark.
class Setup {
public:
    Setup() : _sink(std::make_shared<InfoSink>())
    {
        ensureWidgetApplication();
        AppControllerObserver::install();
        Log::addSink(_sink);
    }
    ~Setup()
    {
        Log::removeSink(_sink);
        ControllerObserver::install(nullptr);
        // Lets the controllers made here go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    std::shared_ptr<InfoSink> _sink;
};

void ObserverLineWhileOff(benchmark::State& state)
{
    Setup setup;
    const auto controller = makeController<CountController>();
    for (auto _ : state)
        ControllerObserver::changed(*controller, typeid(CountState));
}
BENCHMARK(ObserverLineWhileOff);

void OperationStartAndStateChangeWhileOff(benchmark::State& state)
{
    Setup setup;
    const auto controller = makeController<CountController>();
    for (auto _ : state) {
        auto done = controller->increment();
        if (!done.isReady()) {
            state.SkipWithError("the operation waited");
            break;
        }
    }
    benchmark::DoNotOptimize(controller->state().count);
}
BENCHMARK(OperationStartAndStateChangeWhileOff);

} // namespace
} // namespace qb
