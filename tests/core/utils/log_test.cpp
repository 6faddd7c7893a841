#include "core/utils/logging/log.h"
#include "support/log_capture.h"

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

} // namespace
} // namespace qb
