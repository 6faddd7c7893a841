#include "controller_support.h"
#include "core/utils/controllers/operation_cancelled.h"
#include "support/await_task.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

namespace qb::testing {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> noteFailure(QCoro::Task<> task, QStringList* events)
{
    try {
        co_await std::move(task);
    } catch (const std::runtime_error& e) {
        events->append(QStringLiteral("caller ") + QString::fromUtf8(e.what()));
    }
}

class ControllerQueue : public ::testing::Test {
protected:
    void TearDown() override { time.flush(); }

    FakeTime time;
    QStringList events;
    RecordingObserver observer{&events};
    ServiceOverride<ControllerObserver> installed{observer};
};

TEST_F(ControllerQueue, OperationsOfOneControllerRunStrictlyInSubmissionOrder)
{
    auto c = makeController<CounterController>();
    QStringList trace;
    auto step = [&](QString tag, std::chrono::milliseconds delay) {
        return c->run(tag, [&trace, tag, delay] {
            trace << tag + QStringLiteral(" start");
            return sleepThen(delay, [&trace, tag] { trace << tag + QStringLiteral(" end"); });
        });
    };
    auto slow = step(QStringLiteral("slow"), 30ms);
    auto quick = step(QStringLiteral("quick"), 10ms);
    auto instant = step(QStringLiteral("instant"), 0ms);
    EXPECT_EQ(trace, QStringList{QStringLiteral("slow start")}); // the first starts at once, the rest wait

    time.advance(100ms);
    EXPECT_EQ(trace,
              (QStringList{"slow start", "slow end", "quick start", "quick end", "instant start", "instant end"}));
    EXPECT_TRUE(slow.isReady() && quick.isReady() && instant.isReady());

    // Another controller's queue interleaves freely.
    auto other = makeController<CounterController>();
    trace.clear();
    auto a = step(QStringLiteral("a"), 20ms);
    auto b = other->run(QStringLiteral("b"),
                        [&trace] { return sleepThen(10ms, [&trace] { trace << QStringLiteral("b end"); }); });
    time.advance(30ms);
    EXPECT_EQ(trace, (QStringList{"a start", "b end", "a end"}));
}

TEST_F(ControllerQueue, FailureIsReportedThenHandledThenDoneThenSeenByTheCaller)
{
    auto c = makeController<CounterController>();
    events.clear();
    auto rethrowing = c->rethrowing(
        QStringLiteral("refresh"), [] { return failAfter(10ms, "boom"); },
        [&](std::exception_ptr e) { events << QStringLiteral("onError ") + describe(e); });
    auto run = c->run(
        QStringLiteral("load"), [] { return failAfter(10ms, "again"); },
        [&](std::exception_ptr e) { events << QStringLiteral("onError ") + describe(e); },
        [&] { events << QStringLiteral("onDone"); });
    auto caller = noteFailure(std::move(rethrowing), &events);

    time.advance(10ms);
    // The next operation starts once the first has finished and its caller has seen the failure.
    EXPECT_EQ(events,
              (QStringList{"started refresh", "observer error boom", "onError boom", "caller boom", "started load"}));
    time.advance(10ms);
    EXPECT_EQ(events.mid(5), (QStringList{"observer error again", "onError again", "onDone"}));
    EXPECT_TRUE(caller.isReady());
    awaitTask(std::move(run)); // run never fails
}

TEST_F(ControllerQueue, OutcomeGivesTheValueOrNothing)
{
    auto c = makeController<CounterController>();
    auto value = c->outcome<int>(QStringLiteral("count"), [] { return valueAfter(5ms, 42); });
    int errors = 0;
    auto failed = c->outcome<int>(
        QStringLiteral("count"), [] { return failValueAfter(5ms, "no count"); }, [&](std::exception_ptr) { ++errors; });
    time.advance(10ms);
    EXPECT_EQ(awaitTask(std::move(value)), std::optional<int>(42));
    EXPECT_EQ(awaitTask(std::move(failed)), std::nullopt);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(events.contains(QStringLiteral("observer error no count")));
}

TEST_F(ControllerQueue, ThrowingObserverIsIgnoredButItsStartCallbackFailsTheOperation)
{
    observer.throwing = true;
    auto c = makeController<CounterController>();
    int notified = 0;
    QObject::connect(c.get(), &ControllerBase::stateChanged, [&] { ++notified; });
    c->bump();
    EXPECT_EQ(c->state().count, 1);
    EXPECT_EQ(notified, 1);

    // The start callback runs inside the operation: its throw fails the operation before the body.
    bool bodyRan = false;
    QStringList handled;
    auto op = c->rethrowing(
        QStringLiteral("refresh"),
        [&] {
            bodyRan = true;
            return sleepThen(0ms, [] {});
        },
        [&](std::exception_ptr e) { handled << describe(e); });
    EXPECT_THROW(awaitTask(std::move(op)), std::runtime_error);
    EXPECT_FALSE(bodyRan);
    EXPECT_EQ(handled, QStringList{QStringLiteral("observer fault")});

    c->dispose();
    EXPECT_TRUE(c->isDisposed());
    EXPECT_EQ(events, (QStringList{"created CounterController", "changed CounterController", "started refresh",
                                   "observer error observer fault", "disposed CounterController"}));
}

TEST_F(ControllerQueue, ThrowingCallbacksAreErrorsOfTheOperation)
{
    auto c = makeController<CounterController>();
    events.clear();
    bool done = false;
    auto op = c->run(
        QStringLiteral("save"), [] { return failAfter(0ms, "body"); },
        [](std::exception_ptr) { throw std::runtime_error("handler"); },
        [&] {
            done = true;
            throw std::runtime_error("done");
        });
    time.flush();
    awaitTask(std::move(op));
    EXPECT_TRUE(done);
    EXPECT_EQ(events,
              (QStringList{"started save", "observer error body", "observer error handler", "observer error done"}));

    // The caller of rethrowing still gets the body's own error.
    auto again = c->rethrowing(
        QStringLiteral("save"), [] { return failAfter(0ms, "body"); },
        [](std::exception_ptr) { throw std::runtime_error("handler"); });
    time.flush();
    try {
        awaitTask(std::move(again));
        ADD_FAILURE() << "rethrowing completed normally";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "body");
    }
}

TEST_F(ControllerQueue, EveryReplacementIsReportedAndNotifiedEqualOrNot)
{
    auto c = makeController<CounterController>();
    int notified = 0;
    QObject::connect(c.get(), &ControllerBase::stateChanged, [&] { ++notified; });
    events.clear();
    c->setState({StateType::loading, 0});
    c->setState({StateType::loading, 0});
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(events, (QStringList{"changed CounterController", "changed CounterController"}));

    c->dispose();
    events.clear();
    c->setState({StateType::loading, 0});
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(events, QStringList{"changed CounterController"}); // the observer still hears of it
}

// The error callback may wait; the done callback, the caller and the next operation wait for it.
TEST_F(ControllerQueue, AnAsynchronousErrorCallbackIsAwaitedInsideTheOperation)
{
    auto c = makeController<CounterController>();
    QStringList trace;
    auto failing = c->run(
        QStringLiteral("failing"), [] { return failAfter(0ms, "body"); },
        [&trace](std::exception_ptr) -> OpTask<> {
            trace << QStringLiteral("error start");
            co_await Sleeper::current().sleep(50ms);
            trace << QStringLiteral("error end");
        },
        [&trace] { trace << QStringLiteral("done"); });
    auto next = c->run(QStringLiteral("next"), [&trace] { return sleepThen(0ms, [&trace] { trace << "next"; }); });
    time.advance(10ms);
    EXPECT_EQ(trace, QStringList{"error start"});
    EXPECT_FALSE(failing.isReady());

    time.advance(50ms);
    EXPECT_EQ(trace, (QStringList{"error start", "error end", "done", "next"}));
    EXPECT_TRUE(failing.isReady() && next.isReady());
}

// A refused operation is not kept: nothing would ever drain a queue it was left in.
TEST_F(ControllerQueue, ControllersNotMadeByMakeControllerCannotQueue)
{
    CounterController loose;
    auto captured = std::make_shared<int>();
    std::weak_ptr<int> held = captured;
    auto refused = loose.run(QStringLiteral("x"), [captured = std::move(captured)] { return sleepThen(0ms, [] {}); });
    EXPECT_THROW(awaitTask(std::move(refused)), std::logic_error);
    EXPECT_TRUE(held.expired());
}

} // namespace
} // namespace qb::testing
