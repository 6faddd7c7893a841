/*
 * Checks preference stores that keep typed values under string keys: one in memory and one in an
 * INI file. The parameterised tests run the same steps against both and, for the file, read the
 * values again through a second store on the same path, as a restart would. The tests after them
 * cover the file alone: writes that cannot succeed, damage that is moved aside with a warning, and
 * things at the path that are no regular file. Reads return at once, with an empty optional for a
 * missing or unusable value, while writes are awaited and throw PreferencesError when they fail.
 */
#include "platform/ini_preferences.h"
#include "platform/preferences_error.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

// Both stores must answer alike, so every behaviour runs against each.
class PreferencesStoreTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter chooses the store: false gives the one in memory, true the INI file. Each call
    // builds a new store, and the INI one finds whatever is already at path().
    std::unique_ptr<PreferencesStore> make()
    {
        if (!GetParam())
            return std::make_unique<MemoryPreferences>();
        return std::make_unique<IniPreferences>(path());
    }
    // Nothing here creates the config folder, so the store has to do it for its first write to
    // succeed.
    QString path() const { return dir.filePath(QStringLiteral("config/preferences.ini")); }
    bool isIni() const { return GetParam(); }

    QTemporaryDir dir;
};

TEST_P(PreferencesStoreTest, TypedValuesRoundTripAndRemove)
{
    auto store = make();
    // Quotes, commas, "=", ";" and "#" can all carry meaning in INI text, so this value comes back
    // whole only if it is escaped properly.
    awaitTask(store->setString(QStringLiteral("app_locale"), QStringLiteral("ru, \"quoted\" = ;#")));
    awaitTask(store->setBool(QStringLiteral("debug.unlocked"), true));
    awaitTask(store->setInt(QStringLiteral("cache.schema_version"), 5));
    awaitTask(store->setDouble(QStringLiteral("mail_master_width_px_v1"), 312.75));

    // Takes the store as a parameter so that the same expectations run on the one that wrote the
    // values and on one that has just read the file.
    auto check = [](const PreferencesStore& s) {
        EXPECT_EQ(s.getString(QStringLiteral("app_locale")), QStringLiteral("ru, \"quoted\" = ;#"));
        EXPECT_EQ(s.getBool(QStringLiteral("debug.unlocked")), true);
        EXPECT_EQ(s.getInt(QStringLiteral("cache.schema_version")), 5);
        EXPECT_EQ(s.getDouble(QStringLiteral("mail_master_width_px_v1")), 312.75);
        EXPECT_TRUE(s.contains(QStringLiteral("debug.unlocked")));
        EXPECT_EQ(s.getString(QStringLiteral("never.written")), std::nullopt);
        EXPECT_FALSE(s.contains(QStringLiteral("never.written")));
    };
    check(*store);
    // The first store is still alive here, so an awaited write must already be in the file and not
    // wait for the destructor.
    if (isIni())
        check(IniPreferences(path())); // what the next start reads

    awaitTask(store->remove(QStringLiteral("debug.unlocked")));
    EXPECT_EQ(store->getBool(QStringLiteral("debug.unlocked")), std::nullopt);
    if (isIni()) {
        EXPECT_FALSE(IniPreferences(path()).contains(QStringLiteral("debug.unlocked")));
    }
}

TEST_P(PreferencesStoreTest, ValuesReadAsTheirTextFormAndMismatchesReadAsAbsent)
{
    auto store = make();
    awaitTask(store->setInt(QStringLiteral("theme_mode"), 2));
    awaitTask(store->setString(QStringLiteral("app_density"), QStringLiteral("compact")));
    awaitTask(store->setString(QStringLiteral("flag"), QStringLiteral("true")));

    // The number 2 is also the text "2" and the double 2.0, while "compact" is no number and no
    // bool and reads as absent rather than as 0 or false.
    EXPECT_EQ(store->getString(QStringLiteral("theme_mode")), QStringLiteral("2"));
    EXPECT_EQ(store->getDouble(QStringLiteral("theme_mode")), 2.0);
    EXPECT_EQ(store->getInt(QStringLiteral("app_density")), std::nullopt);
    EXPECT_EQ(store->getBool(QStringLiteral("app_density")), std::nullopt);
    EXPECT_EQ(store->getDouble(QStringLiteral("app_density")), std::nullopt);
    EXPECT_EQ(store->getBool(QStringLiteral("flag")), true);
}

// A damaged file can hold any number text; one that is not finite would pass every clamp after it.
TEST_P(PreferencesStoreTest, NumbersThatAreNotFiniteReadAsAbsent)
{
    const QString key = QStringLiteral("bottom_bar_sidebar_width_px_v2");
    auto store = make();
    // "1e999" looks like a plain number but is beyond the range of a double, so it must be refused
    // like the words for infinity.
    for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e999"}) {
        awaitTask(store->setString(key, QString::fromLatin1(text)));
        EXPECT_EQ(store->getDouble(key), std::nullopt) << text;
        EXPECT_EQ(store->getInt(key), std::nullopt) << text;
        if (isIni()) {
            EXPECT_EQ(IniPreferences(path()).getDouble(key), std::nullopt) << text;
        }
    }
    for (double number : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
        // Writing such a number does not throw; it is the read that gives nothing, from the live
        // store and from the file alike.
        awaitTask(store->setDouble(key, number));
        EXPECT_EQ(store->getDouble(key), std::nullopt) << number;
        if (isIni()) {
            EXPECT_EQ(IniPreferences(path()).getDouble(key), std::nullopt) << number;
        }
    }
    // An exponent alone is no reason to refuse: "1e3" is finite and reads as 1000. It also shows
    // that the key still works after the bad values.
    awaitTask(store->setString(key, QStringLiteral("1e3")));
    EXPECT_EQ(store->getDouble(key), 1000.0);
}

// Names the runs "Memory" and "Ini", so a failure shows which store it came from.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ini" : "Memory"; });

TEST(IniPreferences, AWriteThatCannotReachTheFileFails)
{
    QTemporaryDir dir;
    // A regular file stands where the path needs a folder, so the folder cannot be created or
    // entered. Unlike missing permissions, this stops a privileged user as well.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    IniPreferences store(dir.filePath(QStringLiteral("not-a-folder/preferences.ini")));
    EXPECT_THROW(awaitTask(store.setString(QStringLiteral("app_locale"), QStringLiteral("en"))), PreferencesError);
    // Removing fails too, even though the key was never written.
    EXPECT_THROW(awaitTask(store.remove(QStringLiteral("app_locale"))), PreferencesError);
}

// A folder cannot be read as preferences: it is damage like a file that does not parse.
TEST(IniPreferences, AFolderInPlaceOfTheFileIsMovedAsideAndTheStoreStartsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    ASSERT_TRUE(QDir().mkpath(path));
    // Has to exist before the store, which meets the damage and logs its warning while it starts.
    LogCapture log;
    IniPreferences store(path);
    EXPECT_FALSE(store.contains(QStringLiteral("app_locale")));
    awaitTask(store.setString(QStringLiteral("app_locale"), QStringLiteral("en")));
    EXPECT_TRUE(QFileInfo(path).isFile());
    // The folder itself was renamed and not deleted, so it is looked for among directories, by
    // prefix because the suffix depends on the clock.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("preferences.ini.broken-*")}, QDir::Dirs).size(), 1);
    EXPECT_EQ(log.lines(LogLevel::warning).size(), 1);
}

TEST(IniPreferences, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    QByteArray garbage(3000, '\0');
    // A fixed pattern instead of random bytes, so every run sees the same damage: the first values
    // are 0, 138 and 25. The largest product, 2999 × 7919, still fits an int.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();
    FakeTime time;
    // The time is in microseconds. Whole seconds go into the name of the file moved aside, so
    // 1'700'000'000'123'456 becomes the suffix 1700000000.
    time.setNow(Timestamp{1'700'000'000'123'456, true});
    LogCapture log;

    IniPreferences store(path, time);
    EXPECT_FALSE(store.contains(QStringLiteral("app_locale")));
    awaitTask(store.setString(QStringLiteral("app_locale"), QStringLiteral("en")));
    // Opening the path again finds the value and logs nothing: the list of warnings below still
    // holds just the one from the first start.
    EXPECT_EQ(IniPreferences(path, time).getString(QStringLiteral("app_locale")), QStringLiteral("en"));

    const QString aside = path + QStringLiteral(".broken-1700000000");
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The damaged content is kept byte for byte.
    EXPECT_EQ(kept.readAll(), garbage);
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[IniPreferences] %1 could not be read and was moved to %2; starting with "
                                         "default preferences")
                              .arg(path, aside)});
}

// QSettings opens the file and its lock file by name as it writes: a FIFO there, met at the start or put
// there later, holds no write. Each case runs in a child with an alarm, so a write that would wait for good
// fails the case instead of the suite.
TEST(IniPreferencesDeathTest, SomethingThatIsNoFileBesideOrInPlaceOfTheFileHoldsNoWrite)
{
    // In this style the child starts the test program afresh instead of going on from a fork,
    // which matters once the parent may have threads. The child runs this test again from the top,
    // with its own temporary folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In place of what is there.
    const auto fifo = [](const QString& path) {
        // mkfifo() fails if the name is taken, so whatever is there goes first; when there is
        // nothing, the failed removal does not matter.
        QFile::remove(path);
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const auto folder = [](const QString& path) { return QDir().mkpath(path); };
    // The suffix is added to the path of the preferences, so an empty one means the file itself.
    // afterStart tells whether the obstacle is put there before the store is built or between its
    // start and its write.
    const struct {
        const char* name;
        const char* suffix;
        bool afterStart;
        std::function<bool(const QString&)> put;
    } cases[] = {
        {"a FIFO as the lock file", ".lock", false, fifo},
        {"a FIFO as the lock file, put there later", ".lock", true, fifo},
        {"a folder as the lock file", ".lock", false, folder},
        {"a FIFO as the file, put there later", "", true, fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        // The child exits with 0 when a new store reads the value back, 2 when the obstacle could
        // not be put in place and 3 when the value is missing. If a write hangs, the alarm ends
        // the child by a signal, which is no exit with 0 and fails the case too.
        EXPECT_EXIT(
            {
                ::alarm(30);
                // A file with something in it, which QSettings reads again before a write.
                awaitTask(IniPreferences(path).setString(QStringLiteral("app_locale"), QStringLiteral("ru")));
                if (!c.afterStart && !c.put(path + QLatin1String(c.suffix)))
                    std::_Exit(2);
                IniPreferences store(path);
                if (c.afterStart && !c.put(path + QLatin1String(c.suffix)))
                    std::_Exit(2);
                awaitTask(store.setString(QStringLiteral("theme_mode"), QStringLiteral("1")));
                std::_Exit(IniPreferences(path).getString(QStringLiteral("theme_mode")) == QStringLiteral("1") ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(MemoryPreferences, AFailingStoreRefusesWritesAndKeepsItsValues)
{
    MemoryPreferences store({{QStringLiteral("traces.owner"), QStringLiteral("u1")}});
    // Affects writes alone: both of them throw, and the value from the constructor can still be
    // read.
    store.setFailing(true);
    EXPECT_THROW(awaitTask(store.setString(QStringLiteral("traces.owner"), QStringLiteral("u2"))), PreferencesError);
    EXPECT_THROW(awaitTask(store.remove(QStringLiteral("traces.owner"))), PreferencesError);
    EXPECT_EQ(store.getString(QStringLiteral("traces.owner")), QStringLiteral("u1"));
}

} // namespace
} // namespace qb
