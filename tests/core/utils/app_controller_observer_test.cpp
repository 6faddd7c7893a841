#include "controller_support.h"
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/crash_reporter.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/recording_crash_service.h"

#include <gtest/gtest.h>

namespace qb::testing {
namespace {

using namespace std::chrono_literals;

class AppObserver : public ::testing::Test {
protected:
    void TearDown() override { time.flush(); }

    QStringList linesAt(LogLevel level) const { return log.lines(level); }

    FakeTime time;
    LogCapture log;
    ServiceOverride<ControllerObserver> installed{AppControllerObserver::instance()};
};

TEST_F(AppObserver, LogsEachEventInItsExactFormAndLevel)
{
    auto mail = makeController<CounterController>();
    auto refresh = mail->run(QStringLiteral("refresh"), [m = mail.get()] {
        m->setState({StateType::loading, 0});
        return sleepThen(10ms, [m] { m->setState({StateType::success, 5}); });
    });
    mail->bump(); // outside any operation: the body is suspended
    time.advance(10ms);
    auto failing = mail->run(QStringLiteral("refresh"), [] { return failAfter(0ms, "offline"); });
    time.flush();
    mail->dispose();
    mail->dispose();

    EXPECT_EQ(linesAt(LogLevel::verbose6),
              (QStringList{"Controller | CounterController.new", "Controller | CounterController.dispose"}));
    EXPECT_EQ(linesAt(LogLevel::verbose5),
              (QStringList{"Controller | CounterController.refresh", "Controller | CounterController.refresh"}));
    EXPECT_EQ(linesAt(LogLevel::verbose1), (QStringList{"StateController | CounterController.refresh | CounterState",
                                                        "StateController | CounterController | CounterState",
                                                        "StateController | CounterController.refresh | CounterState"}));
    EXPECT_EQ(linesAt(LogLevel::error),
              QStringList{QStringLiteral("Controller | CounterController.refresh | offline")});
    const auto errors = log.records();
    const auto errorRecord =
        std::find_if(errors.begin(), errors.end(), [](const LogRecord& r) { return r.level == LogLevel::error; });
    ASSERT_NE(errorRecord, errors.end());
    EXPECT_FALSE(errorRecord->context.value(QStringLiteral("fatal")).toBool());
}

TEST_F(AppObserver, LabelsNameTheRunningOperationOfAnotherController)
{
    auto mail = makeController<CounterController>();
    auto sync = makeController<NamedController>();
    auto op = sync->run(QStringLiteral("sync"), [m = mail.get()] {
        m->bump();
        return sleepThen(5ms, [m] {
            m->bump();
            throw std::runtime_error("sync broke");
        });
    });
    time.advance(5ms);

    EXPECT_EQ(linesAt(LogLevel::verbose5), QStringList{QStringLiteral("Controller | Named.sync")});
    EXPECT_EQ(linesAt(LogLevel::verbose1),
              (QStringList{"StateController | CounterController <- Named.sync | CounterState",
                           "StateController | CounterController <- Named.sync | CounterState"}));
    EXPECT_EQ(linesAt(LogLevel::error), QStringList{QStringLiteral("Controller | Named.sync | sync broke")});
    EXPECT_EQ(AppControllerObserver::where(*mail), QStringLiteral("CounterController"));
}

// Runs one operation and returns what reached the crash service.
QStringList breadcrumbsOfOneOperation(FakeTime& time)
{
    RecordingCrashService service;
    CrashReporter::setForwarding(&service);
    auto c = makeController<NamedController>();
    auto op = c->run(QStringLiteral("load mail"), [] { return sleepThen(0ms, [] {}); });
    time.flush();
    CrashReporter::setForwarding(nullptr);
    return service.calls;
}

TEST_F(AppObserver, EachOperationStartLeavesItsLineAsABreadcrumb)
{
    EXPECT_EQ(breadcrumbsOfOneOperation(time), QStringList{QStringLiteral("log Controller | Named.load mail")});
}

// With its lines off (no sink below info) the observer skips its texts, but not the breadcrumbs.
TEST(AppObserverWhileOff, OperationStartsStillLeaveBreadcrumbs)
{
    FakeTime time;
    ServiceOverride<ControllerObserver> installed{AppControllerObserver::instance()};
    EXPECT_EQ(breadcrumbsOfOneOperation(time), QStringList{QStringLiteral("log Controller | Named.load mail")});
}

TEST_F(AppObserver, AnOperationAwaitingAnotherControllersOperationKeepsItsOwnLabel)
{
    auto mail = makeController<CounterController>();
    auto sync = makeController<NamedController>();
    auto op = mail->run(QStringLiteral("refresh"), [m = mail.get(), s = sync.get()] {
        return awaitThen(s->run(QStringLiteral("pull"), [s] { return sleepThen(5ms, [s] { s->bump(); }); }),
                         [m] { m->bump(); });
    });
    time.advance(5ms);
    ASSERT_TRUE(op.isReady());
    EXPECT_EQ(linesAt(LogLevel::verbose1), (QStringList{"StateController | Named.pull | CounterState",
                                                        "StateController | CounterController.refresh | CounterState"}));
}

TEST_F(AppObserver, OperationContextFollowsTheBodyAcrossResumptionsAndNestedBodies)
{
    auto c = makeController<CounterController>();
    QStringList seen;
    auto note = [&seen](const QString& where) {
        const auto context = OperationContext::current();
        seen << where + QLatin1Char('=') + (context ? context->name : QStringLiteral("none"));
    };
    auto op = c->run(QStringLiteral("outer"), [&note] {
        note(QStringLiteral("start"));
        return sleepThen(5ms, [&note] { note(QStringLiteral("resumed")); });
    });
    note(QStringLiteral("caller"));
    time.advance(5ms);
    note(QStringLiteral("after"));
    EXPECT_EQ(seen, (QStringList{"start=outer", "caller=none", "resumed=outer", "after=none"}));
    EXPECT_TRUE(op.isReady());
}

} // namespace
} // namespace qb::testing
