// Something that is no file in place of one of the app's own files (preferences, log, database) or of a
// companion SQLite or QSettings opens beside one (there a link to a file too): start-up never opens it and
// ends with the window's dependencies all the same. Each case runs in a child process with an alarm, so a
// start that would wait for good fails the case instead of the suite.
#include "core/data/sources/local/draft_store.h"
#include "core/data/sources/local/network_cache.h"
#include "core/utils/logging/log.h"
#include "platform/ini_preferences.h"
#include "startup_fixture.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

enum class OwnFile { preferences, preferencesLock, log, database, databaseJournal, databaseLog, databaseSharedMemory };
enum class InPlace { fifo, folder, danglingLink, deviceLink, fileLink };

void putInPlace(InPlace kind, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case InPlace::fifo:
        ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
        break;
    case InPlace::folder:
        // With something in it, which no removal of the entry takes away.
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        break;
    case InPlace::danglingLink:
        ASSERT_EQ(::symlink("/nonexistent-quillbay-folder/file", native.constData()), 0);
        break;
    case InPlace::deviceLink:
        ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0);
        break;
    case InPlace::fileLink: {
        // An empty file of the same name in another folder.
        const QString target =
            QFileInfo(path).absolutePath() + QStringLiteral("/elsewhere/") + QFileInfo(path).fileName();
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), native.constData()), 0);
        break;
    }
    }
}

// The one entry "<name>.broken-<seconds>" beside `path`, of whatever kind, and nothing left at `path`.
bool movedAside(const QString& path)
{
    const QFileInfo file(path);
    return !file.exists() && !file.isSymLink() &&
           QDir(file.absolutePath())
                   .entryList({file.fileName() + QStringLiteral(".broken-*")}, QDir::System | QDir::AllEntries)
                   .size() == 1;
}

const JsonValue earlierDraft{{"note", "written before"}};
const JsonValue laterDraft{{"note", "written after"}};

class StartupFilesDeathTest : public StartupTest {
protected:
    QString preferencesPath() const { return dir.filePath(QStringLiteral("config/preferences.ini")); }
    QString logFolder() const { return dir.filePath(QStringLiteral("logs")); }

    QString pathOf(OwnFile file) const
    {
        switch (file) {
        case OwnFile::preferences:
            return preferencesPath();
        case OwnFile::preferencesLock:
            return preferencesPath() + QStringLiteral(".lock");
        case OwnFile::log:
            return QDir(logFolder()).filePath(QStringLiteral("quillbay.log"));
        case OwnFile::database:
            return databasePath();
        case OwnFile::databaseJournal:
            return databasePath() + QStringLiteral("-journal");
        case OwnFile::databaseLog:
            return databasePath() + QStringLiteral("-wal");
        case OwnFile::databaseSharedMemory:
            return databasePath() + QStringLiteral("-shm");
        }
        return {};
    }

    std::shared_ptr<Dependencies> startAsTheApplication()
    {
        StartupSources over = sources();
        over.preferences = [path = preferencesPath()] { return std::make_shared<IniPreferences>(path); };
        return start(initializationSteps(over));
    }

    // A warning beginning with `line`, once.
    bool warned(const QString& line) const
    {
        const QStringList warnings = log.lines(LogLevel::warning);
        return std::count_if(warnings.begin(), warnings.end(),
                             [&line](const QString& warning) { return warning.startsWith(line); }) == 1;
    }

    // Starts up as the application does, over `file` replaced by `kind`, and answers whether the start
    // went on as for a damaged file of that kind.
    bool startsOver(OwnFile file, InPlace kind)
    {
        const QString path = pathOf(file);
        // An earlier start left a draft, and pages beside which SQLite looks for a log.
        if (file == OwnFile::databaseJournal || file == OwnFile::databaseLog || file == OwnFile::databaseSharedMemory) {
            const std::shared_ptr<Dependencies> earlier = startAsTheApplication();
            if (!earlier)
                return false;
            awaitTask(earlier->draftStore()->save(QStringLiteral("composer:blank"), earlierDraft));
        }
        putInPlace(kind, path);
        Log::installDefaultSinks(logFolder());
        const std::shared_ptr<Dependencies> dependencies = startAsTheApplication();
        if (!dependencies)
            return false;
        switch (file) {
        case OwnFile::preferences:
            // Moved aside; the defaults were written to a new file.
            return QFileInfo(preferencesPath()).isFile() &&
                   QDir(QFileInfo(preferencesPath()).absolutePath())
                           .entryList({QStringLiteral("preferences.ini.broken-*")}, QDir::System | QDir::AllEntries)
                           .size() == 1;
        case OwnFile::preferencesLock:
            // Step "Stores" wrote to the preferences through it.
            return movedAside(path) &&
                   warned(QStringLiteral("[IniPreferences] %1 was not a file and was moved to %1.broken-").arg(path)) &&
                   IniPreferences(preferencesPath()).getInt(QStringLiteral("cache.schema_version")) == 5;
        case OwnFile::databaseJournal:
        case OwnFile::databaseLog:
        case OwnFile::databaseSharedMemory: {
            // The drafts are kept: the earlier one, and one written now.
            const std::shared_ptr<DraftStore> drafts = dependencies->draftStore();
            awaitTask(drafts->save(QStringLiteral("composer:self"), laterDraft));
            return movedAside(path) && warned(QStringLiteral("[SqlDatabase] Moved %1 aside to %1.broken-").arg(path)) &&
                   drafts->keeping().value() &&
                   awaitTask(drafts->load(QStringLiteral("composer:blank"))) == earlierDraft &&
                   awaitTask(drafts->load(QStringLiteral("composer:self"))) == laterDraft;
        }
        case OwnFile::log:
            return Log::logFilePath().isEmpty();
        case OwnFile::database:
            // Without a cache: the start-up's clear failed, so every read is a miss.
            return !awaitTask(dependencies->networkCache()->get(QStringLiteral("GET:https://api.test/a")));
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
        {"preferences lock: a FIFO", OwnFile::preferencesLock, InPlace::fifo, ""},
        {"preferences lock: a folder", OwnFile::preferencesLock, InPlace::folder, ""},
        {"preferences lock: a link to nowhere", OwnFile::preferencesLock, InPlace::danglingLink, ""},
        {"preferences lock: a link to /dev/zero", OwnFile::preferencesLock, InPlace::deviceLink, ""},
        {"preferences lock: a link to a file", OwnFile::preferencesLock, InPlace::fileLink, ""},
        {"database journal: a FIFO", OwnFile::databaseJournal, InPlace::fifo, ""},
        {"database journal: a folder", OwnFile::databaseJournal, InPlace::folder, ""},
        {"database journal: a link to nowhere", OwnFile::databaseJournal, InPlace::danglingLink, ""},
        {"database journal: a link to /dev/zero", OwnFile::databaseJournal, InPlace::deviceLink, ""},
        {"database journal: a link to a file", OwnFile::databaseJournal, InPlace::fileLink, ""},
        {"database write-ahead log: a FIFO", OwnFile::databaseLog, InPlace::fifo, ""},
        {"database write-ahead log: a folder", OwnFile::databaseLog, InPlace::folder, ""},
        {"database write-ahead log: a link to nowhere", OwnFile::databaseLog, InPlace::danglingLink, ""},
        {"database write-ahead log: a link to /dev/zero", OwnFile::databaseLog, InPlace::deviceLink, ""},
        {"database write-ahead log: a link to a file", OwnFile::databaseLog, InPlace::fileLink, ""},
        {"database shared memory: a link to a file", OwnFile::databaseSharedMemory, InPlace::fileLink, ""},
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
