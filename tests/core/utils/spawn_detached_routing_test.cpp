#include "controller_support.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace qb::testing {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> failLater(std::chrono::milliseconds delay, std::string message)
{
    co_await Sleeper::current().sleep(delay);
    throw std::runtime_error(message);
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
        spawnDetached(failLater(20ms, "lost inside"), QStringLiteral("background"));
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
    spawnDetached(failLater(5ms, "lost outside"), QStringLiteral("background"));
    time.advance(5ms);
    const QString line = QStringLiteral("background | lost outside");
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{line});
    EXPECT_TRUE(fatalFlag(line));
}

TEST_F(SpawnDetachedRouting, ADisposedControllersDetachedErrorGoesNowhere)
{
    auto c = makeController<CounterController>();
    auto op = c->run(QStringLiteral("sync"), [] {
        spawnDetached(failLater(20ms, "after dispose"), QStringLiteral("background"));
        return sleepThen(0ms, [] {});
    });
    time.flush();
    c->dispose();
    c.reset();
    time.advance(20ms);
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

} // namespace
} // namespace qb::testing
