// The guard on SQLite's opens covers the database and its companions only: SQLite's other opens, of the
// system's devices among them, are its own.
#include "core/data/sources/local/sql/sql_connection.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sql/sqlite_opens.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace qb {
namespace {

// Without /dev/urandom SQLite seeds its randomness with the time and the process id alone, and says so
// by the count of bytes it filled.
TEST(SqliteOpens, SqliteReadsItsRandomnessFromTheSystemWithTheGuardIn)
{
    const QTemporaryDir dir;
    guardSqliteOpens(dir.filePath(QStringLiteral("network_cache.sqlite")));
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    char seed[64] = {};
    EXPECT_EQ(vfs->xRandomness(vfs, int(sizeof seed), seed), int(sizeof seed));
}

// SQLite keeps its files off descriptors 0 to 2, where a stray write would land in them, by opening
// /dev/null there: a process started without its standard input still opens the database.
TEST(SqliteOpensDeathTest, ADatabaseOpensInAProcessWithoutItsStandardInput)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("network_cache.sqlite"));
    EXPECT_EXIT(
        {
            ::alarm(30);
            ::close(0);
            int outcome = 3;
            // A thread without an event loop opens nothing of its own that would take descriptor 0 first.
            std::thread([&] {
                try {
                    SqlConnection connection(path);
                    connection.execute(QStringLiteral("CREATE TABLE t (x)"));
                    connection.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
                    outcome = connection.query(QStringLiteral("SELECT x FROM t")).size() == 1 ? 0 : 4;
                } catch (const SqliteError& error) {
                    std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
                }
            }).join();
            std::_Exit(outcome);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace qb
