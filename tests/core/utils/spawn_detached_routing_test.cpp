#include "controller_support.h"
#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace qb::testing {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> failLater(std::chrono::milliseconds delay, bool ordinary, std::string message)
{
    co_await Sleeper::current().sleep(delay);
    raise(ordinary, message);
}

class SpawnDetachedRouting : public ::testing::Test {
protected:
    void TearDown() override { time.flush(); }

    bool fatalFlag(const QString& message) const
    {
        for (const auto& r : log.records()) {
            if (r.message == message)
                return r.context.value(QStringLiteral("fatal")).toBool();
        }
        ADD_FAILURE() << "no line " << message.toStdString();
        return false;
    }

    FakeTime time;
    LogCapture log;
    ServiceOverride<ControllerObserver> installed{AppControllerObserver::instance()};
};

TEST_F(SpawnDetachedRouting, InsideAnOperationTheErrorIsThatControllersError)
{
    auto c = makeController<CounterController>();
    auto op = c->run(QStringLiteral("sync"), [] {
        spawnDetached(failLater(20ms, false, "lost inside"), QStringLiteral("background"));
        return sleepThen(5ms, [] {});
    });
    time.advance(5ms);
    ASSERT_TRUE(op.isReady()); // the operation is over; its detached work fails later
    time.advance(20ms);

    const QString line = QStringLiteral("Controller | CounterController.sync | lost inside");
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{line});
    EXPECT_FALSE(fatalFlag(line));
}

TEST_F(SpawnDetachedRouting, OutsideAnOperationTheErrorIsFatal)
{
    spawnDetached(failLater(5ms, false, "lost outside"), QStringLiteral("background"));
    time.advance(5ms);
    const QString line = QStringLiteral("background | lost outside");
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{line});
    EXPECT_TRUE(fatalFlag(line));
}

// The controller is disposed and deleted before its detached work fails: a fault is still reported
// under its name and the operation's, not fatal; an ordinary failure has nobody left to care.
TEST_F(SpawnDetachedRouting, ADisposedControllersDetachedFaultIsReportedButNotItsFailure)
{
    for (const bool ordinary : {false, true}) {
        log.clear();
        auto c = makeController<CounterController>();
        QPointer<CounterController> alive = c.get();
        auto op = c->run(QStringLiteral("sync"), [ordinary] {
            spawnDetached(failLater(20ms, ordinary, "after dispose"), QStringLiteral("background"));
            return sleepThen(0ms, [] {});
        });
        time.flush();
        c->dispose();
        c.reset();
        time.advance(20ms);
        ASSERT_FALSE(alive);

        const QString line = QStringLiteral("Controller | CounterController.sync | after dispose");
        EXPECT_EQ(log.lines(LogLevel::error), ordinary ? QStringList{} : QStringList{line}) << ordinary;
        if (!ordinary) {
            EXPECT_FALSE(fatalFlag(line));
        }
    }
}

// A refresh handed on quietly: its ordinary failure, which its state already shows, ends nowhere but in
// the callback; a programming fault still reaches the crash reporter, fatal outside an operation.
TEST_F(SpawnDetachedRouting, QuietlyDropsAnOrdinaryFailureButNotAFault)
{
    QStringList dropped;
    const auto seen = [&dropped](const AppException& failure) { dropped.append(failure.toString()); };
    spawnDetached(quietly(failLater(5ms, true, "offline"), seen), QStringLiteral("refresh"));
    spawnDetached(quietly(failLater(5ms, false, "broken"), seen), QStringLiteral("refresh"));
    spawnDetached(quietly(failLater(5ms, true, "offline")), QStringLiteral("refresh"));
    time.advance(5ms);

    EXPECT_EQ(dropped, QStringList{QStringLiteral("Offline")});
    const QString line = QStringLiteral("refresh | broken");
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{line});
    EXPECT_TRUE(fatalFlag(line));
}

} // namespace
} // namespace qb::testing
