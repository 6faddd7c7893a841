/*
 * Checks that a reported error becomes one error line in the log and, while a crash service is
 * set, is also passed on to it. The tests call CrashReporter's static functions and read both
 * ends: LogCapture for the lines, RecordingCrashService for the forwarded calls. The service is
 * state shared by the whole process, so the Forwarding fixture sets it before each of its tests
 * and clears it afterwards. The last test ends in std::terminate and therefore runs in a child
 * process.
 */
#include "core/utils/crash_reporter.h"
#include "core/utils/crash_service.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/http_status_exception.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/recording_crash_service.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

std::exception_ptr failure(const char* text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

TEST(CrashReporter, ReportWritesExactlyOneErrorLine)
{
    LogCapture log;
    CrashReporter::report(failure("boom"));
    // The context goes before the message, joined by " | ", and the last argument sets the "fatal"
    // entry; the call above leaves both at their defaults.
    CrashReporter::report(failure("boom"), QStringLiteral("Controller | MailStateController.refresh"), true);
    const auto records = log.records();
    // ASSERT leaves the test on a wrong count, so the indexing below stays in range.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_EQ(records[0].message, QStringLiteral("boom"));
    EXPECT_FALSE(records[0].context.value(QStringLiteral("fatal")).toBool());
    EXPECT_EQ(records[1].message, QStringLiteral("Controller | MailStateController.refresh | boom"));
    EXPECT_TRUE(records[1].context.value(QStringLiteral("fatal")).toBool());
}

TEST(CrashReporter, WithForwardingOffBreadcrumbAndIdentifyDoNothing)
{
    LogCapture log;
    // Holds only while no service is set, which is why the fixture below must clear its own.
    EXPECT_FALSE(CrashReporter::forwardingEnabled());
    CrashReporter::breadcrumb(QStringLiteral("Controller | X.y"));
    awaitTask(CrashReporter::identify(QStringLiteral("user-1")));
    EXPECT_TRUE(log.records().isEmpty());
}

TEST(CrashReporter, EventErrorsNameTheEventAndTheReceiver)
{
    LogCapture log;
    QEvent event(QEvent::MouseButtonPress);
    QTimer receiver;
    // The text uses the event type's name and the receiver's class name, so a plain QTimer without
    // an object name is enough.
    CrashReporter::reportEventError(failure("paint fault"), event, receiver);
    EXPECT_EQ(log.lines(LogLevel::error),
              QStringList{QStringLiteral("Event MouseButtonPress on QTimer | paint fault")});
    EXPECT_FALSE(log.records().first().context.value(QStringLiteral("fatal")).toBool());
}

class Forwarding : public ::testing::Test {
protected:
    void SetUp() override { CrashReporter::setForwarding(&service); }
    // TearDown runs before the members are destroyed, so the reporter does not keep a pointer to a
    // dead service.
    void TearDown() override { CrashReporter::setForwarding(nullptr); }

    RecordingCrashService service;
    LogCapture log;
};

TEST_F(Forwarding, ReducedErrorsBreadcrumbsAndTheUserReachTheService)
{
    // Of this error only the status, method and path are forwarded, as "404 GET /api/v1/x"; the
    // body, host and query are not.
    CrashReporter::report(
        std::make_exception_ptr(HttpStatusException(404, QStringLiteral("GET"), QStringLiteral("secret body"),
                                                    QUrl(QStringLiteral("https://h.example/api/v1/x?token=t")))),
        QStringLiteral("Controller | A.load"));
    // A plain exception is forwarded as the error object itself, and a missing context is recorded
    // as "-".
    CrashReporter::report(failure("plain"), std::nullopt, true);
    CrashReporter::breadcrumb(QStringLiteral("Controller | A.load"));
    awaitTask(CrashReporter::identify(QStringLiteral("user-1")));
    // Identifying nobody still reaches the service, recorded as "user " with nothing after it.
    awaitTask(CrashReporter::identify(std::nullopt));
    EXPECT_EQ(service.calls,
              (QStringList{"record HttpStatusException(404 GET /api/v1/x) | Controller | A.load | not fatal",
                           "record <error object> | - | fatal", "log Controller | A.load", "user user-1", "user "}));
    // Two reports give two lines: breadcrumbs and identify add no error line.
    EXPECT_EQ(log.lines(LogLevel::error).size(), 2);
}

TEST_F(Forwarding, AFailingServiceOnlyLeavesAWarning)
{
    // The service's failure must not reach the caller. It becomes a warning, and the reported
    // error still gets its own single line.
    service.failing = true;
    CrashReporter::report(failure("boom"));
    CrashReporter::breadcrumb(QStringLiteral("crumb"));
    EXPECT_EQ(log.lines(LogLevel::warning), (QStringList{"[CrashReporter] Report dropped: service down",
                                                         "[CrashReporter] Breadcrumb dropped: service down"}));
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{QStringLiteral("boom")});
}

// A death test matches its pattern against the child's stderr, so the log has to be written there.
class StderrSink final : public LogSink {
public:
    void write(const LogRecord& record) override
    {
        std::fprintf(stderr, "[%s] %s fatal=%d\n", qPrintable(toText(record.level)), qPrintable(record.message),
                     int(record.context.value(QStringLiteral("fatal")).toBool()));
    }
};

TEST(CrashReporterDeathTest, TerminateWritesAFatalLineFirst)
{
    // In this style the child starts the test program afresh and runs only this test, instead of
    // continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Log::addSink(std::make_shared<StderrSink>());
            CrashReporter::install();
            try {
                throw std::runtime_error("escaped everything");
            } catch (...) {
                // Called inside the handler, while the exception is still the current one, so that
                // the terminate handler can get at its text.
                std::terminate();
            }
        },
        "\\[error\\] escaped everything fatal=1");
}

} // namespace
} // namespace qb
