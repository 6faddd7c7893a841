#include "main/launch/stop_signals.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace qb {
namespace {

// Each case in a child process: the signals end it, or it ends itself with what it saw.
class StopSignalsDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    // A child that would wait for good ends with SIGALRM instead.
    static void bounded() { ::alarm(30); }
};

// Before the event loop runs, nothing reads what the handler writes: a start stuck there ends at once.
TEST_F(StopSignalsDeathTest, ASignalBeforeTheEventLoopRunsEndsTheProcessAtOnce)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        EXPECT_EXIT(
            {
                bounded();
                StopSignals stop;
                std::raise(number);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(number), "");
    }
}

TEST_F(StopSignalsDeathTest, OnceTheLoopRunsTheFirstSignalReachesItAndASecondEndsTheProcess)
{
    EXPECT_EXIT(
        {
            bounded();
            StopSignals stop;
            QObject::connect(&stop, &StopSignals::received, [](int number) { std::_Exit(number); });
            QCoreApplication::processEvents();
            std::raise(SIGTERM);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(SIGTERM), "");
    // The loop never reads the first one: the second is not held up behind it.
    EXPECT_EXIT(
        {
            bounded();
            StopSignals stop;
            QCoreApplication::processEvents();
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
} // namespace qb
