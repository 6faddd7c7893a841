#include "core/utils/crash_reporter.h"
#include "http_middleware/deadline_queue.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/recording_crash_service.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace std::chrono_literals;

QCoro::Task<int> failLater(std::chrono::milliseconds delay, std::exception_ptr error)
{
    co_await Sleeper::current().sleep(delay);
    std::rethrow_exception(error);
}

// A result that comes after the time-out is dropped; only a programming fault is reported, once and
// not as fatal, since nobody waits for it any more.
TEST(DeadlineQueueLateResult, OnlyAFaultIsReportedAndNotAsFatal)
{
    const struct {
        const char* name;
        std::exception_ptr late;
        QStringList reported;
    } cases[] = {
        {"fault", std::make_exception_ptr(std::logic_error("late bug")), {"DeadlineQueue late result | late bug"}},
        {"ordinary failure", std::make_exception_ptr(TransportError("down", QUrl())), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        LogCapture log;
        RecordingCrashService service;
        CrashReporter::setForwarding(&service);
        const auto queue = DeadlineQueue::create(time, time, 1s);
        int expired = 0;
        auto waited = queue->within(
            failLater(2s, c.late), [&] { ++expired; }, TimeoutError("slow", 1s));

        time.advance(1s);
        EXPECT_EQ(expired, 1);
        EXPECT_THROW(awaitTask(std::move(waited)), TimeoutError);
        time.advance(1s);
        CrashReporter::setForwarding(nullptr);

        EXPECT_EQ(log.lines(LogLevel::error), c.reported);
        EXPECT_EQ(service.calls.size(), c.reported.size());
        for (const QString& call : service.calls)
            EXPECT_TRUE(call.endsWith(" | not fatal")) << call.toStdString();
    }
}

} // namespace
} // namespace qb
