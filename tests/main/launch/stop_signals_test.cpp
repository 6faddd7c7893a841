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

// Until the signals are delivered (the window shows), a start stuck anywhere ends at once: before the
// event loop runs, and while it runs too, since a step may block it.
TEST_F(StopSignalsDeathTest, ASignalBeforeTheyAreDeliveredEndsTheProcessAtOnce)
{
    for (const bool loopRan : {false, true}) {
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(testing::Message()
                         << "signal " << number << (loopRan ? " after" : " before") << " the loop ran");
            EXPECT_EXIT(
                {
                    bounded();
                    StopSignals stop;
                    QObject::connect(&stop, &StopSignals::received, [](int number) { std::_Exit(number); });
                    if (loopRan)
                        QCoreApplication::processEvents();
                    std::raise(number);
                    QCoreApplication::processEvents();
                    std::_Exit(0);
                },
                ::testing::KilledBySignal(number), "");
        }
    }
}

TEST_F(StopSignalsDeathTest, OnceDeliveredTheFirstSignalReachesTheLoopAndASecondEndsTheProcess)
{
    EXPECT_EXIT(
        {
            bounded();
            StopSignals stop;
            QObject::connect(&stop, &StopSignals::received, [](int number) { std::_Exit(number); });
            stop.deliver();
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
            stop.deliver();
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
} // namespace qb
