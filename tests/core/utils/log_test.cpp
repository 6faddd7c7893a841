#include "controller_support.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/logging/log.h"
#include "core/utils/logging/print_capture.h"
#include "support/await_task.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Keeps every line it is handed, so a line it gets at all shows that the logger let it through.
class LevelSink final : public LogSink {
public:
    explicit LevelSink(LogLevel minimum) : _minimum(minimum) {}
    LogLevel minimumLevel() const override { return _minimum; }
    void write(const LogRecord& record) override { written.append(record.message); }

    QStringList written;

private:
    LogLevel _minimum;
};

// A level is on while some sink takes it; a line at a level that is off reaches no sink.
TEST(Log, ALevelIsEnabledWhileTheMostDetailedSinkTakesIt)
{
    EXPECT_FALSE(Log::enabled(LogLevel::error)); // no sink yet
    const auto info = std::make_shared<LevelSink>(LogLevel::info);
    Log::addSink(info);
    EXPECT_TRUE(Log::enabled(LogLevel::info));
    EXPECT_FALSE(Log::enabled(LogLevel::debug));
    {
        LogCapture capture;
        EXPECT_TRUE(Log::enabled(LogLevel::verbose6));
    }
    EXPECT_FALSE(Log::enabled(LogLevel::verbose1));
    Log::debug(QStringLiteral("dropped"));
    Log::warning(QStringLiteral("kept"));
    Log::removeSink(info);
    EXPECT_FALSE(Log::enabled(LogLevel::error));
    EXPECT_EQ(info->written, QStringList{QStringLiteral("kept")});
}

// What Qt's debug and info output leaves in the log: the line's tags, keyed by the line.
QHash<QString, QVariantMap> printedTags(const LogCapture& log)
{
    QHash<QString, QVariantMap> tags;
    for (const LogRecord& record : log.records()) {
        if (record.level == LogLevel::info && record.message.startsWith(QLatin1String("[Qt] ")))
            tags.insert(record.message.mid(5), record.context);
    }
    return tags;
}

// Inside the capture a printed line carries the operation running when it is printed, also after the
// operation resumed from a wait; outside an operation, or outside the capture, it carries none.
TEST(PrintCapture, APrintedLineCarriesTheRunningOperationsTags)
{
    const QtMessageHandler previous = qInstallMessageHandler(&routeQtMessage);
    LogCapture log;
    const auto controller = makeController<testing::NamedController>();
    const auto printInside = [&controller](const char* line) {
        const auto resumed = SharedResult<void>::create();
        auto running = controller->run(QStringLiteral("print"), [resumed, line] {
            return testing::awaitThen(resumed->wait(), [line] { qInfo("%s", line); });
        });
        resumed->resolve();
        awaitTask(std::move(running));
    };
    {
        PrintCapture capture;
        qInfo("outside an operation");
        printInside("inside an operation");
        qDebug("debug output");
    }
    printInside("inside without the capture");
    qInstallMessageHandler(previous);
    controller->dispose();

    const QVariantMap operation{{QStringLiteral("controller"), QStringLiteral("Named")},
                                {QStringLiteral("operation"), QStringLiteral("print")}};
    const QHash<QString, QVariantMap> expected{{QStringLiteral("outside an operation"), {}},
                                               {QStringLiteral("inside an operation"), operation},
                                               {QStringLiteral("debug output"), {}},
                                               {QStringLiteral("inside without the capture"), {}}};
    EXPECT_EQ(printedTags(log), expected);
}

// A kill leaves no moment to flush: the info line written just before it must be in the file already.
TEST(LogFileDeathTest, AnInfoLineWrittenJustBeforeAKillIsInTheFile)
{
    // Forked, not run again from the start: the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EXIT(
        {
            Log::installDefaultSinks(folder.path());
            Log::info(QStringLiteral("the last words"));
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    QFile file(QDir(folder.path()).filePath(QStringLiteral("quillbay.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[info] the last words"));
}

} // namespace
} // namespace qb
