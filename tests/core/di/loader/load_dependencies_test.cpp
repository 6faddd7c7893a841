/*
 * Tests the loader apart from what the steps do: their order, the stop at the first failure, the
 * progress lines and the warning for a slow start. The first test keeps the real step names but
 * swaps in bodies that record their index. The second uses two steps that move a clock by hand, so
 * the reported times are exact.
 */
#include "startup_fixture.h"
#include "json/app_exception.h"

#include <QSet>

namespace qb {
namespace {

// A type of its own, so that the test can tell this failure from any other exception and see that
// it leaves the loader unchanged.
class StepFailed : public AppException {
public:
    QString toString() const override { return QStringLiteral("StepFailed"); }
};

// Elapsed time that the steps move on by hand.
class SteppedClock final : public Clock {
public:
    Timestamp now() const override { return Timestamp::fromMicros(0); }
    qint64 elapsed() const override { return micros; }

    qint64 micros = 0;
};

// The real table's names over steps that record their turn; the step at `failing` throws.
InitializationSteps recordingSteps(QList<int>* ran, qsizetype failing = -1)
{
    InitializationSteps steps = initializationSteps();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // A plain function returning a task, so the index is recorded, and the exception thrown,
        // at the call itself.
        steps[i].run = [ran, i, failing](std::shared_ptr<Dependencies>) -> QCoro::Task<> {
            ran->append(int(i));
            if (i == failing)
                throw StepFailed();
            // This inner coroutine captures nothing. A coroutine lambda with captures would read
            // them from the closure, which may be gone when it resumes.
            return []() -> QCoro::Task<> { co_return; }();
        };
    }
    return steps;
}

TEST_F(StartupTest, StepsRunInOrderAndTheFirstFailureEndsStartUp)
{
    // The first, a middle and the last of the thirteen steps.
    for (const qsizetype failing : {0, 6, 12}) {
        log.clear();
        QList<int> ran;
        EXPECT_THROW(start(recordingSteps(&ran, failing)), StepFailed) << failing;
        QList<int> expected;
        for (int i = 0; i <= failing; ++i)
            expected.append(i);
        EXPECT_EQ(ran, expected) << failing;
        const QStringList lines = log.lines(LogLevel::info);
        // The failing step has run but gets no line: with 6, seven steps ran and six lines were
        // logged.
        EXPECT_EQ(lines.size(), failing) << failing;
        // With a failure in the very first step the list is empty, and last() must not be called
        // on it.
        if (failing > 0) {
            EXPECT_EQ(lines.last(), QStringLiteral("(%1/13) %2 initialized in 0ms")
                                        .arg(failing)
                                        .arg(initializationSteps()[failing - 1].name));
        }
    }

    log.clear();
    QList<int> ran;
    start(recordingSteps(&ran));
    EXPECT_EQ(ran.size(), 13);
    EXPECT_EQ(log.lines(LogLevel::info).last(), QStringLiteral("initialized in 0ms"));
}

// Whole milliseconds per step and in all; a warning only beyond 3,000,000 µs.
TEST(LoadDependencies, WarnsOnlyWhenStartUpTookLongerThanThreeSeconds)
{
    ChannelRegistry channels;
    ServiceOverride<ChannelRegistry> installedChannels(channels);
    for (const qint64 total : {qint64(3'000'000), qint64(3'000'001)}) {
        // A new capture and clock for each total, so neither lines nor elapsed time carry over.
        LogCapture log;
        SteppedClock clock;
        auto advance = [&clock](qint64 micros) {
            return [&clock, micros](std::shared_ptr<Dependencies>) -> QCoro::Task<> {
                clock.micros += micros;
                return []() -> QCoro::Task<> { co_return; }();
            };
        };
        // Each time is cut to whole milliseconds on its own: 1,999,999 µs gives 1999 and the
        // remaining 1,000,001 gives 1000, yet the total of 3,000,000 gives 3000, not 2999. One
        // microsecond more changes no line, only the warning, so the limit must be compared in
        // microseconds.
        const InitializationSteps steps{{QStringLiteral("First"), advance(1'999'999)},
                                        {QStringLiteral("Second"), advance(total - 1'999'999)}};
        awaitTask(loadDependencies(steps, clock));
        EXPECT_EQ(log.lines(LogLevel::info), (QStringList{QStringLiteral("(1/2) First initialized in 1999ms"),
                                                          QStringLiteral("(2/2) Second initialized in 1000ms"),
                                                          QStringLiteral("initialized in 3000ms")}))
            << total;
        EXPECT_EQ(log.lines(LogLevel::warning),
                  total > 3'000'000 ? QStringList{QStringLiteral("initialization took too long, consider optimizing")}
                                    : QStringList{})
            << total;
    }
}

} // namespace
} // namespace qb
