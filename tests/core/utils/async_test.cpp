#include "core/utils/async/clock_jumps.h"
#include "core/utils/async/detached.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/async/spawn_detached.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/stream_reader.h"

#include <QCoroTask>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> appendAfter(Sleeper& sleeper, std::chrono::milliseconds delay, QStringList* out, QString tag)
{
    co_await sleeper.sleep(delay);
    out->append(tag);
}

TEST(FakeTime, ResumesSleepersInTimeOrderAndMovesTheClock)
{
    FakeTime time;
    const Timestamp start = Clock::current().now();
    QStringList order;
    auto late = appendAfter(Sleeper::current(), 400ms, &order, QStringLiteral("late"));
    auto early = appendAfter(Sleeper::current(), 100ms, &order, QStringLiteral("early"));
    auto same = appendAfter(Sleeper::current(), 100ms, &order, QStringLiteral("same"));

    time.advance(99ms);
    EXPECT_TRUE(order.isEmpty());
    time.advance(1ms);
    EXPECT_EQ(order, (QStringList{QStringLiteral("early"), QStringLiteral("same")}));
    time.advance(1s);
    EXPECT_EQ(order.last(), QStringLiteral("late"));
    EXPECT_EQ(Clock::current().now().micros - start.micros, 1'100'000);
    EXPECT_EQ(time.pendingSleepers(), 0);
}

QCoro::Task<> sleepFor(Sleeper& sleeper, std::chrono::milliseconds duration, std::stop_token stop)
{
    co_await sleeper.sleep(duration, std::move(stop));
}

// The monotonic clock stands still while the machine sleeps: a wall clock that moved without it is a jump,
// told once; time passing on both, or a time service's small slew, is none.
TEST(ClockJumps, TellsOfTheWallClockMovingApartFromTheMonotonicOnceEach)
{
    FakeTime time;
    ClockJumps jumps;
    time.advance(std::chrono::minutes(5));
    EXPECT_FALSE(jumps.jumpedSinceLastLook()) << "time passing";
    time.setNow(time.now().plusMicros(2'000'000));
    EXPECT_FALSE(jumps.jumpedSinceLastLook()) << "a slew";
    time.setNow(time.now().plusMicros(8LL * 3600 * 1'000'000));
    EXPECT_TRUE(jumps.jumpedSinceLastLook()) << "a night asleep";
    EXPECT_FALSE(jumps.jumpedSinceLastLook()) << "told once";
    time.setNow(time.now().plusMicros(-3600LL * 1'000'000));
    EXPECT_TRUE(jumps.jumpedSinceLastLook()) << "the time set back";
}

TEST(Sleeper, AStoppedSleepEndsAtOnceAndLeavesNothingArmed)
{
    FakeTime time;
    for (Sleeper* sleeper : {static_cast<Sleeper*>(&time), &Sleeper::fallback()}) {
        std::stop_source stop;
        auto sleeping = sleepFor(*sleeper, 1h, stop.get_token());
        EXPECT_FALSE(sleeping.isReady());
        stop.request_stop();
        EXPECT_TRUE(sleeping.isReady());
    }
    EXPECT_EQ(time.pendingSleepers(), 0);

    std::stop_source unused;
    auto due = sleepFor(time, 10ms, unused.get_token());
    time.advance(10ms);
    EXPECT_TRUE(due.isReady());
}

QCoro::AsyncGenerator<int> afterGate(std::shared_ptr<SharedResult<int>> gate)
{
    int value = co_await detached(gate->wait(), QStringLiteral("gate"));
    co_yield value;
}

TEST(Detached, AStreamDroppedWhileItWaitsIsNeverResumedAndAFaultNobodyReadsIsReported)
{
    LogCapture log;
    auto dropped = SharedResult<int>::create();
    {
        StreamReader<int> reader(afterGate(dropped));
        EXPECT_FALSE(reader.seen().ended);
    }
    dropped->fail(std::make_exception_ptr(std::logic_error("bug")));
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{QStringLiteral("gate | bug")});

    auto kept = SharedResult<int>::create();
    StreamReader<int> reader(afterGate(kept));
    kept->resolve(7);
    EXPECT_EQ(reader.seen().items, QList<int>{7});
    EXPECT_TRUE(reader.seen().ended);
}

QCoro::Task<int> awaitShared(std::shared_ptr<SharedResult<int>> shared)
{
    co_return co_await shared->wait();
}

TEST(SharedResult, EveryWaiterGetsTheOneValueOrTheOneFailure)
{
    auto shared = SharedResult<int>::create();
    auto a = awaitShared(shared);
    auto b = awaitShared(shared);
    EXPECT_FALSE(a.isReady());
    shared->resolve(7);
    shared->resolve(8); // settled once
    EXPECT_EQ(awaitTask(std::move(a)), 7);
    EXPECT_EQ(awaitTask(std::move(b)), 7);
    EXPECT_EQ(awaitTask(awaitShared(shared)), 7);

    auto failing = SharedResult<int>::create();
    auto c = awaitShared(failing);
    failing->fail(std::make_exception_ptr(std::runtime_error("down")));
    EXPECT_THROW(awaitTask(std::move(c)), std::runtime_error);
}

QCoro::Task<> failLater(Sleeper& sleeper)
{
    co_await sleeper.sleep(10ms);
    throw std::runtime_error("lost?");
}

TEST(SpawnDetached, ReportsTheErrorOfAnAbandonedTask)
{
    FakeTime time;
    LogCapture log;
    spawnDetached(failLater(Sleeper::current()), QStringLiteral("background"));
    time.advance(10ms);
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{QStringLiteral("background | lost?")});
}

} // namespace
} // namespace qb
