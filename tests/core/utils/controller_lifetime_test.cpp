#include "controller_support.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/controllers/operation_cancelled.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace qb::testing {
namespace {

using namespace std::chrono_literals;

class ControllerLifetime : public ::testing::Test {
protected:
    void TearDown() override { time.flush(); }

    FakeTime time;
    LogCapture log;
    ServiceOverride<ControllerObserver> installed{AppControllerObserver::instance()};
};

TEST_F(ControllerLifetime, DisposedMidOperationTheControllerLivesUntilItsQueueDrains)
{
    auto owner = makeController<CounterController>();
    QPointer<CounterController> alive = owner.get();
    int notified = 0;
    QObject::connect(owner.get(), &ControllerBase::stateChanged, [&] { ++notified; });

    int countAfterBump = 0;
    auto running = owner->run(QStringLiteral("load"), [c = owner.get(), &countAfterBump] {
        // Touches the controller after its owner let go.
        return sleepThen(10ms, [c, &countAfterBump] {
            c->bump();
            countAfterBump = c->state().count;
        });
    });
    bool bodyRan = false;
    bool doneRan = false;
    auto queuedRun = owner->run(
        QStringLiteral("later"),
        [&bodyRan] {
            bodyRan = true;
            return sleepThen(0ms, [] {});
        },
        {}, [&doneRan] { doneRan = true; });
    auto queuedRethrowing = owner->rethrowing(QStringLiteral("refresh"), [&bodyRan] {
        bodyRan = true;
        return sleepThen(0ms, [] {});
    });
    auto queuedOutcome = owner->outcome<int>(QStringLiteral("count"), [] { return valueAfter(0ms, 1); });

    owner->dispose();
    owner.reset();
    time.flush();
    ASSERT_TRUE(alive); // held by its queue

    time.advance(10ms);
    EXPECT_EQ(countAfterBump, 1);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(bodyRan);
    EXPECT_TRUE(doneRan);
    awaitTask(std::move(running));
    awaitTask(std::move(queuedRun));
    try {
        awaitTask(std::move(queuedRethrowing));
        ADD_FAILURE() << "a skipped rethrowing operation completed normally";
    } catch (const OperationCancelled& e) {
        EXPECT_EQ(e.toString(), QStringLiteral("OperationCancelled(CounterController.refresh)"));
    }
    EXPECT_EQ(awaitTask(std::move(queuedOutcome)), std::nullopt);

    EXPECT_FALSE(alive); // deleted once the queue let go
    // Skipped operations leave no line; the late state change is still on record.
    EXPECT_EQ(log.lines(LogLevel::verbose5), QStringList{QStringLiteral("Controller | CounterController.load")});
    EXPECT_EQ(log.lines(LogLevel::verbose1),
              QStringList{QStringLiteral("StateController | CounterController.load | CounterState")});
    EXPECT_EQ(log.lines(LogLevel::verbose6),
              (QStringList{"Controller | CounterController.new", "Controller | CounterController.dispose"}));
}

// Nobody handles a disposed controller's errors any more: an ordinary failure reaches only the
// awaiting caller, but a fault stays on record under the controller and the operation.
TEST_F(ControllerLifetime, AfterDisposalOnlyFaultsAreReported)
{
    for (const bool ordinary : {false, true}) {
        log.clear();
        auto owner = makeController<CounterController>();
        int handled = 0;
        auto rethrowing = owner->rethrowing(
            QStringLiteral("save"),
            [ordinary] { return sleepThen(10ms, [ordinary] { raise(ordinary, "late failure"); }); },
            [&](std::exception_ptr) { ++handled; });
        auto skipped = owner->run(
            QStringLiteral("close"), [] { return sleepThen(0ms, [] {}); }, [&](std::exception_ptr) { ++handled; },
            [ordinary] { raise(ordinary, "done failed"); });
        owner->dispose();
        owner.reset();
        time.advance(10ms);

        try {
            awaitTask(std::move(rethrowing));
            ADD_FAILURE() << "the failure was seen as success";
        } catch (...) {
            EXPECT_EQ(describe(std::current_exception()), ordinary ? "Offline" : "late failure");
        }
        awaitTask(std::move(skipped));
        EXPECT_EQ(handled, 0);
        const QStringList faults{QStringLiteral("Controller | CounterController.save | late failure"),
                                 QStringLiteral("Controller | CounterController.close | done failed")};
        EXPECT_EQ(log.lines(LogLevel::error), ordinary ? QStringList{} : faults) << ordinary;
        for (const LogRecord& record : log.records())
            EXPECT_FALSE(record.context.value(QStringLiteral("fatal")).toBool()) << record.message.toStdString();
    }
}

} // namespace
} // namespace qb::testing
