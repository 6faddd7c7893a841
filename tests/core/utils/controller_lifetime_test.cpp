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

TEST_F(ControllerLifetime, AFailureAfterDisposalReachesOnlyTheAwaitingCaller)
{
    auto owner = makeController<CounterController>();
    int handled = 0;
    auto rethrowing = owner->rethrowing(
        QStringLiteral("save"), [] { return failAfter(10ms, "late failure"); }, [&](std::exception_ptr) { ++handled; });
    auto outcome = owner->outcome<int>(
        QStringLiteral("count"), [] { return failValueAfter(0ms, "also late"); },
        [&](std::exception_ptr) { ++handled; });
    owner->dispose();
    owner.reset();
    time.advance(10ms);

    try {
        awaitTask(std::move(rethrowing));
        ADD_FAILURE() << "the failure was seen as success";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "late failure");
    }
    EXPECT_EQ(awaitTask(std::move(outcome)), std::nullopt);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

} // namespace
} // namespace qb::testing
