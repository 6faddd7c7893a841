#include "core/di/loader/startup_guard.h"
#include "platform/preferences_error.h"
#include "startup_fixture.h"

namespace qb {
namespace {

const QString kLogFolder = QStringLiteral("/home/ann/.local/share/Quillbay/logs");
const QString kLogFile = kLogFolder + QStringLiteral("/quillbay.log");
const QString kMessage = QStringLiteral("Quillbay could not start. The log has the details: ") + kLogFile;

class StartupGuardTest : public StartupTest {
protected:
    std::shared_ptr<Dependencies> guarded(QCoro::Task<std::shared_ptr<Dependencies>> starting,
                                          const QString& logFile = kLogFile)
    {
        ::testing::internal::CaptureStderr();
        auto dependencies = awaitTask(startGuarded(std::move(starting), logFile, kLogFolder,
                                                   [this](const QString& message) { told.append(message); }));
        stderrText = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr());
        return dependencies;
    }

    QStringList told;
    QString stderrText;
};

TEST_F(StartupGuardTest, AStoreThatCannotBeReadEndsStartUpWithOneFatalReport)
{
    StartupSources unreadable = sources();
    unreadable.preferences = []() -> std::shared_ptr<PreferencesStore> {
        throw PreferencesError(QStringLiteral("Cannot read preferences.ini (format error)"));
    };
    EXPECT_EQ(guarded(loadDependencies(initializationSteps(unreadable), time)), nullptr);

    const QList<LogRecord> errors = [&] {
        QList<LogRecord> found;
        for (const LogRecord& record : log.records()) {
            if (record.level == LogLevel::error)
                found.append(record);
        }
        return found;
    }();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].message, QStringLiteral("PreferencesError: Cannot read preferences.ini (format error)"));
    EXPECT_EQ(errors[0].context.value(QStringLiteral("fatal")), true);
    EXPECT_EQ(log.lines(LogLevel::info).filter(QStringLiteral(" initialized in ")),
              QStringList{QStringLiteral("(1/13) Delivery initialized in 0ms")});
    EXPECT_TRUE(stderrText.contains(kMessage + '\n'));
    EXPECT_EQ(told, QStringList{kMessage});
}

TEST_F(StartupGuardTest, WithoutALogFileTheMessageSaysSoAndWhereItWasTried)
{
    StartupSources unreadable = sources();
    unreadable.preferences = []() -> std::shared_ptr<PreferencesStore> {
        throw PreferencesError(QStringLiteral("Cannot read preferences.ini (access error)"));
    };
    EXPECT_EQ(guarded(loadDependencies(initializationSteps(unreadable), time), QString()), nullptr);
    const QString message = QStringLiteral("Quillbay could not start. No log file could be opened in ") + kLogFolder +
                            QStringLiteral(", so the details were written to the standard error output only.");
    EXPECT_TRUE(stderrText.contains(message + '\n')) << stderrText.toStdString();
    EXPECT_EQ(told, QStringList{message});
}

TEST_F(StartupGuardTest, ASuccessfulStartTellsNobody)
{
    const auto dependencies = guarded(loadDependencies(initializationSteps(sources()), time));
    ASSERT_NE(dependencies, nullptr);
    EXPECT_EQ(dependencies->appVersion(), QStringLiteral("1.4.0 (12)"));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(stderrText.contains(QStringLiteral("could not start")));
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

} // namespace
} // namespace qb
