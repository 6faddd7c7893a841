// Something that is no file in place of one of the app's own files (preferences, log, database): start-up
// never opens it and ends with the window's dependencies all the same. Each case runs in a child process
// with an alarm, so a start that would wait for good fails the case instead of the suite.
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/utils/logging/log.h"
#include "platform/ini_preferences.h"
#include "startup_fixture.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

enum class OwnFile { preferences, log, database };
enum class InPlace { fifo, folder, danglingLink };

void putInPlace(InPlace kind, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case InPlace::fifo:
        ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
        break;
    case InPlace::folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    case InPlace::danglingLink:
        ASSERT_EQ(::symlink("/nonexistent-quillbay-folder/file", native.constData()), 0);
        break;
    }
}

class StartupFilesDeathTest : public StartupTest {
protected:
    QString preferencesPath() const { return dir.filePath(QStringLiteral("config/preferences.ini")); }
    QString logFolder() const { return dir.filePath(QStringLiteral("logs")); }

    // Starts up as the application does, over `file` replaced by `kind`, and answers whether the start
    // went on as for a damaged file of that kind.
    bool startsOver(OwnFile file, InPlace kind)
    {
        const QString path = file == OwnFile::preferences ? preferencesPath()
                             : file == OwnFile::log       ? QDir(logFolder()).filePath(QStringLiteral("quillbay.log"))
                                                          : databasePath();
        putInPlace(kind, path);
        Log::installDefaultSinks(logFolder());
        StartupSources over = sources();
        over.preferences = [path = preferencesPath()] { return std::make_shared<IniPreferences>(path); };
        const std::shared_ptr<Dependencies> dependencies = start(initializationSteps(over));
        if (!dependencies)
            return false;
        switch (file) {
        case OwnFile::preferences:
            // Moved aside; the defaults were written to a new file.
            return QFileInfo(preferencesPath()).isFile() &&
                   QDir(QFileInfo(preferencesPath()).absolutePath())
                           .entryList({QStringLiteral("preferences.ini.broken-*")}, QDir::System | QDir::AllEntries)
                           .size() == 1;
        case OwnFile::log:
            return Log::logFilePath().isEmpty();
        case OwnFile::database:
            // Without a cache: a read fails, which the chain takes for a miss.
            try {
                awaitTask(dependencies->networkCache()->get(QStringLiteral("GET:https://api.test/a")));
            } catch (const DatabaseError&) {
                return true;
            }
            return false;
        }
        return false;
    }
};

TEST_F(StartupFilesDeathTest, SomethingThatIsNoFileInPlaceOfAnOwnFileIsNeverOpened)
{
    // Run again from the start in the child: the start-up must not share this process's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        OwnFile file;
        InPlace kind;
        const char* stderrLine;
    } cases[] = {
        {"preferences: a FIFO", OwnFile::preferences, InPlace::fifo, ""},
        {"preferences: a folder", OwnFile::preferences, InPlace::folder, ""},
        {"preferences: a link to nowhere", OwnFile::preferences, InPlace::danglingLink, ""},
        {"log: a FIFO", OwnFile::log, InPlace::fifo, "Log file unavailable: .*quillbay.log is not a file"},
        {"log: a folder", OwnFile::log, InPlace::folder, "Log file unavailable: .*quillbay.log is not a file"},
        {"log: a link to nowhere", OwnFile::log, InPlace::danglingLink,
         "Log file unavailable: .*quillbay.log is not a file"},
        {"database: a FIFO", OwnFile::database, InPlace::fifo, ""},
        {"database: a folder", OwnFile::database, InPlace::folder, ""},
        {"database: a link to nowhere", OwnFile::database, InPlace::danglingLink, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                // A start that waits for good ends with SIGALRM.
                ::alarm(60);
                std::_Exit(startsOver(c.file, c.kind) ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), c.stderrLine);
    }
}

} // namespace
} // namespace qb
