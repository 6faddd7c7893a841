/*
 * Tests the SQLite file behind the network cache and the draft store, from its creation and
 * upgrades to damage, unusable paths and shutdown. Most tests prepare a file with RawSqlite, run
 * statements through NetworkCache or SqliteDraftStore, and then inspect the result directly. The
 * database opens its file with the first statement rather than at construction, so failures and
 * repairs appear at that first awaited call. The death tests run in child processes with an alarm,
 * because the fault they look for is a wait that never ends.
 */
#include "core/data/sources/local/http_cache_entries_companion.h"
#include "core/data/sources/local/http_cache_entry.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/files/own_file.h"
#include "local_store_test.h"
#include "support/await_task.h"
#include "support/local/held_sqlite_writes.h"
#include "support/local/raw_sqlite.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

using Rows = QList<QStringList>;

// The schema every file must end with, as SQLite reports it.
const Rows expectedObjects = {
    {"table", "draft_entries", "draft_entries"},
    {"table", "http_cache_entries", "http_cache_entries"},
    {"index", "idx_http_cache_cached_at", "http_cache_entries"},
    {"index", "sqlite_autoindex_draft_entries_1", "draft_entries"},
    {"index", "sqlite_autoindex_http_cache_entries_1", "http_cache_entries"},
};
// The default expression as SQLite reports it: the current time in whole seconds. It must be
// defined above the column lists, since constants in one file are initialized in order.
const QString now = "CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)";
const Rows expectedCacheColumns = {
    {"0", "key", "TEXT", "1", "NULL", "1"},           {"1", "status_code", "INTEGER", "1", "NULL", "0"},
    {"2", "body", "BLOB", "1", "NULL", "0"},          {"3", "headers", "TEXT", "1", "NULL", "0"},
    {"4", "reason_phrase", "TEXT", "0", "NULL", "0"}, {"5", "content_length", "INTEGER", "0", "NULL", "0"},
    {"6", "is_redirect", "INTEGER", "1", "0", "0"},   {"7", "persistent_connection", "INTEGER", "1", "1", "0"},
    {"8", "cached_at", "INTEGER", "1", now, "0"},
};
const Rows expectedDraftColumns = {
    {"0", "key", "TEXT", "1", "NULL", "1"},
    {"1", "payload", "TEXT", "1", "NULL", "0"},
    {"2", "schema_version", "INTEGER", "1", "NULL", "0"},
    {"3", "updated_at", "INTEGER", "1", now, "0"},
};

// Reads the file through a connection of its own, so it judges what is stored and not what the
// stores report. The insert at the end must be refused and so leaves no row behind.
void expectCurrentSchema(const QString& path)
{
    RawSqlite raw(path);
    EXPECT_EQ(raw.value("PRAGMA user_version"), "5");
    EXPECT_EQ(raw.rows("SELECT type, name, tbl_name FROM sqlite_master ORDER BY name"), expectedObjects);
    EXPECT_EQ(raw.rows("PRAGMA table_info(http_cache_entries)"), expectedCacheColumns);
    EXPECT_EQ(raw.rows("PRAGMA table_info(draft_entries)"), expectedDraftColumns);
    // table_info says nothing about indexes, so the indexed column is checked separately.
    EXPECT_EQ(raw.rows("SELECT name FROM pragma_index_info('idx_http_cache_cached_at')"), Rows{{"cached_at"}});
    // Booleans allow only 0 and 1.
    EXPECT_THROW(raw.exec("INSERT INTO http_cache_entries (key, status_code, body, headers, is_redirect) "
                          "VALUES ('check', 200, x'', '{}', 2)"),
                 std::runtime_error);
}

// Files as older versions of the app left them.
const QString version1File = R"(
    CREATE TABLE cache_entries (key TEXT PRIMARY KEY, bucket TEXT, valid_until INTEGER, body BLOB);
    CREATE INDEX idx_cache_bucket ON cache_entries(bucket);
    CREATE INDEX idx_cache_valid_until ON cache_entries(valid_until);
    INSERT INTO cache_entries VALUES ('GET:https://api.example/a', 'mail', 1700000000, x'7b7d');
    PRAGMA user_version = 1;)";
// The response table here has is_protected and lacks the newer columns, so both it and the index
// on is_protected must change. The draft table already has its final form, and its row has to
// survive.
const QString version4File = R"(
    CREATE TABLE http_cache_entries (key TEXT NOT NULL PRIMARY KEY, status_code INTEGER NOT NULL,
        body BLOB NOT NULL, headers TEXT NOT NULL, is_protected INTEGER NOT NULL DEFAULT 0,
        cached_at INTEGER NOT NULL);
    CREATE INDEX idx_http_cache_protected ON http_cache_entries(is_protected);
    CREATE INDEX idx_http_cache_cached_at ON http_cache_entries(cached_at);
    INSERT INTO http_cache_entries VALUES ('GET:https://api.example/a', 200, x'7b7d', '{}', 1, 1700000000);
    CREATE TABLE draft_entries (key TEXT NOT NULL, payload TEXT NOT NULL, schema_version INTEGER NOT NULL,
        updated_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
        PRIMARY KEY (key));
    INSERT INTO draft_entries VALUES ('composer:new', '{"note":"hi"}', 1, 1700000000);
    PRAGMA user_version = 4;)";

// One starting point for the upgrade test: the SQL that builds the old file, and whether the draft
// in it must still load afterwards.
struct StartingFile {
    const char* name;
    QString sql; // empty: no file yet
    bool keepsDraft;
};

class CacheDatabaseMigration : public LocalStoreTest, public ::testing::WithParamInterface<StartingFile> {};

// Whatever the starting file, the end must be the same schema. Old responses may be lost, as each
// start expects none, but a draft written by version 4 must be kept.
TEST_P(CacheDatabaseMigration, EndsAtVersion5WithTheExactSchema)
{
    if (!GetParam().sql.isEmpty()) {
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        RawSqlite(path()).exec(GetParam().sql);
    }
    {
        // The scope ends the stores and the database before the file is examined.
        auto database = open();
        NetworkCache cache(database);
        SqliteDraftStore drafts(database);
        // This first statement opens the file and so triggers creation or upgrade.
        EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/a")), std::nullopt);
        const auto draft = awaitTask(drafts.load("composer:new"));
        EXPECT_EQ(draft.has_value(), GetParam().keepsDraft);
        if (draft) {
            EXPECT_EQ(*draft, JsonValue::parse(R"({"note":"hi"})"));
        }
    }
    expectCurrentSchema(path());
    // An upgrade must not be handled as damage, which would leave a warning in the log.
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, CacheDatabaseMigration,
                         ::testing::Values(StartingFile{"New", {}, false},
                                           StartingFile{"Version1", version1File, false},
                                           StartingFile{"Version4", version4File, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LocalStoreTest, AFileAtVersion5RunsNoStep)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    // Deliberately without draft_entries: any creation or upgrade step would add it or drop the row.
    RawSqlite(path()).exec(R"(
        CREATE TABLE http_cache_entries (key TEXT NOT NULL, status_code INTEGER NOT NULL, body BLOB NOT NULL,
            headers TEXT NOT NULL, reason_phrase TEXT, content_length INTEGER,
            is_redirect INTEGER NOT NULL DEFAULT 0, persistent_connection INTEGER NOT NULL DEFAULT 1,
            cached_at INTEGER NOT NULL, PRIMARY KEY (key));
        INSERT INTO http_cache_entries (key, status_code, body, headers, cached_at)
            VALUES ('GET:https://api.example/a', 204, x'', '{"ETag":"v1"}', 1700000000);
        PRAGMA user_version = 5;)");
    {
        NetworkCache cache(open());
        const auto cached = awaitTask(cache.get("GET:https://api.example/a"));
        // Guards the dereference on the next line.
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->statusCode, 204);
    }
    RawSqlite raw(path());
    // Still one table: draft_entries was not added, so the version number alone decided that there
    // was nothing to do.
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type = 'table'"), Rows{{"http_cache_entries"}});
    EXPECT_EQ(raw.value("PRAGMA user_version"), "5");
}

// write puts a file at the given path that the database cannot use; reason is the text the logged
// warning must contain.
struct UnusableFile {
    const char* name;
    std::function<void(const QString& path)> write;
    const char* reason;
};

class CacheDatabaseUnusableFile : public LocalStoreTest, public ::testing::WithParamInterface<UnusableFile> {};

// The old file must be kept under another name with its bytes intact, while the cache carries on
// with an empty file and still accepts writes.
TEST_P(CacheDatabaseUnusableFile, IsMovedAsideAndReplacedByANewFile)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    GetParam().write(path());
    QFile original(path());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Kept in memory to compare with the file that has been moved aside.
    const QByteArray originalBytes = original.readAll();
    original.close();

    time.advance(std::chrono::milliseconds(2500)); // the name carries whole seconds
    {
        NetworkCache cache(open());
        EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/a")), std::nullopt);
        CachedResponse ok;
        ok.statusCode = 200;
        // The replacement must take a write and return it, not merely open.
        awaitTask(cache.set("GET:https://api.example/a", ok, cache.generation()));
        EXPECT_TRUE(awaitTask(cache.get("GET:https://api.example/a")));
    }

    // The clock moved by 2500 ms, and the suffix counts whole seconds, so it is the start plus 2.
    const QString aside = path() + ".broken-" + QString::number(startSeconds + 2);
    QFile moved(aside);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), originalBytes);
    expectCurrentSchema(path());
    const QStringList warnings = log.lines(LogLevel::warning);
    // One incident gives one warning, even though several statements followed it.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith("[SqlDatabase] Moved the unusable database aside to " + aside))
        << warnings.first().toStdString();
    EXPECT_TRUE(warnings.first().contains(GetParam().reason)) << warnings.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CacheDatabaseUnusableFile,
    ::testing::Values(UnusableFile{"NotADatabase",
                                   [](const QString& path) {
                                       QFile file(path);
                                       file.open(QIODevice::WriteOnly);
                                       // 29 bytes repeated 200 times make 5800, more than SQLite's
                                       // 100-byte header, and they do not begin with its
                                       // signature.
                                       file.write(QByteArray("these bytes are no database; ").repeated(200));
                                   },
                                   "file is not a database"},
                      UnusableFile{"NewerVersion",
                                   [](const QString& path) {
                                       // A perfectly readable database, refused only for its
                                       // version: 6 is one above the 5 this code knows. It is set
                                       // aside rather than changed.
                                       RawSqlite(path).exec("CREATE TABLE future (x); PRAGMA user_version = 6;");
                                   },
                                   "schema version 6 is newer than 5"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LocalStoreTest, AFolderNamedLikeAPlaceholderKeepsTheMovedAsideName)
{
    // QString::arg would fill in a %1 found in the path itself. If the new name were built by
    // running arg over text that already holds the path, the folder name would be altered and the
    // move would miss.
    const QString odd = dir.filePath(QStringLiteral("w%1x/network_cache.sqlite"));
    QDir().mkpath(QFileInfo(odd).absolutePath());
    QFile garbage(odd);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray("no database; ").repeated(400));
    garbage.close();

    NetworkCache cache(std::make_shared<CacheDatabase>(odd));
    EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/a")), std::nullopt);
    // The clock was not advanced in this test, so the suffix is the start second itself.
    EXPECT_TRUE(QFile::exists(odd + ".broken-" + QString::number(startSeconds)));
}

// Damaged pages are found when the file is opened, or, where the opening check passed before the damage,
// by the first statement that reads them; either way the file is replaced the same way.
class CacheDatabaseDamagedPages : public LocalStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // Two drafts, then the response table's pages overwritten; the drafts' own pages stay whole.
    void damage()
    {
        // Written through a second connection, so the draft rows are in the file before its bytes
        // are overwritten.
        RawSqlite(path()).exec(R"(
            INSERT INTO draft_entries (key, payload, schema_version, updated_at) VALUES ('d1', '{"note":"a"}', 1, 1700000000);
            INSERT INTO draft_entries (key, payload, schema_version, updated_at) VALUES ('d2', '{"note":"b"}', 1, 1700000001);)");
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // 12288 is 4096 + 8192, so the write below stays within the file. With pages of 4096 bytes
        // it covers the second and third and leaves the first, which holds the header and the
        // schema.
        ASSERT_GE(file.size(), 12288);
        file.seek(4096);
        file.write(QByteArray(8192, '\x5a'));
    }
};

TEST_P(CacheDatabaseDamagedPages, AreMovedAsideAndTheDraftsThatReadAreCarriedOver)
{
    // The parameter chooses when the damage happens: under an open database, or between two uses
    // of the file.
    const bool whileOpen = GetParam();
    {
        NetworkCache cache(open());
        // This get creates the file and its tables, which damage() needs.
        EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/a")), std::nullopt);
        if (whileOpen) {
            damage();
            // The statement that meets the damage answers as if nothing were cached instead of
            // throwing.
            EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/a")), std::nullopt);
            // Clears responses after the repair; the drafts checked below must survive it.
            awaitTask(cache.clear());
        }
    }
    // The first database has gone out of scope by now, so this one meets the damage as it opens.
    if (!whileOpen) {
        damage();
        NetworkCache cache(open());
        EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/a")), std::nullopt);
        awaitTask(cache.clear());
    }
    EXPECT_TRUE(QFile::exists(path() + ".broken-" + QString::number(startSeconds)));
    expectCurrentSchema(path());
    // Both rows must be in the new file, read here without the draft store.
    EXPECT_EQ(RawSqlite(path()).rows("SELECT key, payload FROM draft_entries ORDER BY key"),
              (QList<QStringList>{{"d1", R"({"note":"a"})"}, {"d2", R"({"note":"b"})"}}));
    const QStringList warnings = log.lines(LogLevel::warning);
    // Exactly two warnings, in this order: the move first, then the count of drafts carried over.
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].startsWith("[SqlDatabase] Moved the unusable database aside to "))
        << warnings[0].toStdString();
    EXPECT_EQ(warnings[1], "[CacheDatabase] Carried over 2 of 2 drafts from the damaged database");
}

INSTANTIATE_TEST_SUITE_P(When, CacheDatabaseDamagedPages, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WhileOpen" : "BeforeOpening"; });

// Root writes any file whatever its mode, so the thread checks files as nobody while this lives. A
// thread started meanwhile, such as the database's worker, keeps checking as nobody.
class FilesCheckedAsNobody {
public:
    FilesCheckedAsNobody()
    {
        if (_root) {
            setfsgid(65534); // else root's group bits would apply
            // On Linux, leaving user 0 for file checks also drops the capabilities that let root
            // ignore file modes; returning to 0 in the destructor brings them back. Both calls
            // affect the calling thread only.
            setfsuid(65534);
        }
    }
    ~FilesCheckedAsNobody()
    {
        if (_root) {
            setfsuid(0);
            setfsgid(0);
        }
    }

private:
    // Decided once, at construction. The effective user id is not touched by setfsuid, and for an
    // ordinary user the class does nothing, since file modes already apply.
    bool _root = geteuid() == 0;
};

TEST_F(LocalStoreTest, APathThatCannotServeFailsWithAnErrorNamingIt)
{
    // arrange builds the obstacle at the path, and the %1 in message is later filled with that
    // same path.
    const struct {
        const char* name;
        std::function<void(const QString&)> arrange;
        QString message;
    } cases[] = {
        {"a folder", [](const QString& path) { QDir().mkpath(path); }, "Cannot use the database %1: not a file"},
        {"a read-only file",
         [](const QString& path) {
             QDir().mkpath(QFileInfo(path).absolutePath());
             RawSqlite(path).exec("CREATE TABLE t (x)");
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
         },
         "The database %1 is read-only"},
    };
    // Others may list and enter the folder but not write to it, so a thread checking as nobody can
    // reach the file and fails for the reason under test.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, since one puts a folder and the other a file at the
        // same path.
        QDir(QFileInfo(path()).absolutePath()).removeRecursively();
        c.arrange(path());
        // Order matters: the obstacle is arranged with the normal rights, and the switch comes
        // before open() so that a worker thread started later inherits it. Being declared before
        // the cache, it also ends after it.
        const FilesCheckedAsNobody asNobody;
        NetworkCache cache(open());
        try {
            awaitTask(cache.get("GET:https://api.example/a"));
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const DatabaseFileError& error) {
            // Only the start is compared; the message may go on with further detail.
            EXPECT_TRUE(error.message().startsWith(c.message.arg(path()))) << error.message().toStdString();
        }
    }
}

TEST_F(LocalStoreTest, AFileThatCannotBeCreatedFailsTheStatementWithATypedError)
{
    // A plain file takes the name of the database's folder, so the folder cannot be made.
    QFile blocker(dir.filePath("docs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // Creating the cache is outside the expectation below: only the statement may fail.
    NetworkCache cache(open());
    EXPECT_THROW(awaitTask(cache.get("GET:https://api.example/a")), DatabaseFileError);
}

TEST_F(LocalStoreTest, InsertsNeedTheRequiredColumnsAndDefaultTheOthers)
{
    auto database = open();
    // Leaves out headers, a required column without a default. The upsert must fail with its own
    // error type rather than store an incomplete row.
    const HttpCacheEntriesCompanion withoutHeaders{.key = "a", .statusCode = 200, .body = QByteArray("x")};
    EXPECT_THROW(awaitTask(database->upsert(CacheDatabase::httpCacheEntries(), withoutHeaders.values())),
                 SqlVerificationError);

    // Taken from the system clock and not the test's clock, because SQLite fills in cached_at
    // itself.
    const qint64 before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Adding headers gives the smallest set of columns that is accepted.
    HttpCacheEntriesCompanion minimal = withoutHeaders;
    minimal.headers = "{}";
    awaitTask(database->upsert(CacheDatabase::httpCacheEntries(), minimal.values()));
    const auto row = awaitTask(database->selectByKey(CacheDatabase::httpCacheEntries(), QString("a")));
    ASSERT_TRUE(row);
    const HttpCacheEntry entry = HttpCacheEntry::fromRow(*row);
    // Nullable columns left out come back as no value, while the two flags take the schema
    // defaults 0 and 1.
    EXPECT_EQ(entry.reasonPhrase, std::nullopt);
    EXPECT_EQ(entry.contentLength, std::nullopt);
    EXPECT_FALSE(entry.isRedirect);
    EXPECT_TRUE(entry.persistentConnection);
    // SQLite's own clock fills the default, the only time not taken from ours.
    EXPECT_GE(entry.cachedAt.micros / 1'000'000, before);
    // Five seconds of slack for a slow run. Both bounds are whole seconds, so a row stored within
    // the same second as the first reading passes.
    EXPECT_LE(entry.cachedAt.micros / 1'000'000, before + 5);
    // The column holds a bare count of seconds; reading the row turns it into a local time.
    EXPECT_FALSE(entry.cachedAt.utc);
}

TEST_F(LocalStoreTest, RowsHaveTheirTextForm)
{
    // The body prints as unsigned bytes, so 0xff shows as 255 and not -1. Its length is given
    // explicitly, and missing optional values print as null.
    const HttpCacheEntry entry{.key = "k",
                               .statusCode = 200,
                               .body = QByteArray("\x01\xff", 2),
                               .headers = "{}",
                               .cachedAt = Timestamp::fromMicros(0)};
    EXPECT_EQ(entry.toString(), "HttpCacheEntry(key: k, statusCode: 200, body: [1, 255], headers: {}, reasonPhrase: "
                                "null, contentLength: null, isRedirect: false, persistentConnection: true, "
                                "cachedAt: 1970-01-01T00:00:00.000Z)");
}

// SQLite opens the database's companions by name: its journal, its write-ahead log and the log's shared
// memory. Something that is no file in their place holds nothing: met as the database opens, it is moved
// aside and the statement runs; put there while the database is open, it fails the statement. Each case
// runs in a child with an alarm, so a worker that would wait fails the case.
TEST(CacheDatabaseDeathTest, SomethingThatIsNoFileBesideTheDatabaseHoldsNothing)
{
    // In this style the child starts the test program afresh and runs this test again, instead of
    // continuing from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A FIFO suits the purpose because opening one can block until its other end is opened, which
    // is the wait the alarm catches.
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    const struct {
        const char* name;
        const char* suffix;
        // The companion is read only beside a write-ahead log that holds pages.
        bool besideALog;
        // Whether the FIFO appears after the database has been opened, when the next write must
        // fail, or before, when it must be moved aside.
        bool whileOpen;
    } cases[] = {
        {"the journal, as it opens", "-journal", false, false},
        {"the write-ahead log, as it opens", "-wal", false, false},
        {"the log's shared memory, as it opens", "-shm", true, false},
        {"the journal, while it is open", "-journal", false, true},
        {"the write-ahead log, while it is open", "-wal", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("network_cache.sqlite"));
        const QString key = QStringLiteral("GET:https://api.example/a");
        // The child exits with 0 on success, 2 if its own preparation failed and 3 for a wrong
        // outcome; an alarm ends it by signal, which does not match either. In the case with a
        // copied log the replaced database holds no such response, so only the companion's state
        // is judged there.
        EXPECT_EXIT(
            {
                ::alarm(30);
                CachedResponse answer;
                answer.statusCode = 200;
                {
                    NetworkCache cache(std::make_shared<CacheDatabase>(path));
                    awaitTask(cache.set(key, answer, cache.generation()));
                }
                // A log left by a process that ended while it wrote, copied while its writer still held it.
                if (c.besideALog) {
                    const QString writer = dir.filePath(QStringLiteral("writer.sqlite"));
                    // Must stay open until the copies are made: closing the last connection
                    // normally merges the log into the database and deletes it.
                    RawSqlite logging(writer);
                    logging.exec("PRAGMA journal_mode=WAL");
                    logging.exec("CREATE TABLE t (x); INSERT INTO t VALUES (1)");
                    // The old file is removed first because QFile::copy does not overwrite. The
                    // log is copied under the new database's name, which is how SQLite finds it.
                    if (!QFile::remove(path) || !QFile::copy(writer, path) ||
                        !QFile::copy(writer + "-wal", path + "-wal"))
                        std::_Exit(2);
                }
                NetworkCache cache(std::make_shared<CacheDatabase>(path));
                if (c.whileOpen) {
                    // Opens the database, so that the FIFO below arrives while it is in use.
                    awaitTask(cache.get(key));
                    if (!fifo(path + QLatin1String(c.suffix)))
                        std::_Exit(2);
                    try {
                        // A write is what needs the journal or the log, so this is the statement
                        // expected to fail.
                        awaitTask(cache.set(key, answer, cache.generation()));
                    } catch (const DatabaseError&) {
                        std::_Exit(0);
                    }
                    // The write got through despite the FIFO, which counts as a wrong outcome.
                    std::_Exit(3);
                }
                if (!fifo(path + QLatin1String(c.suffix)))
                    std::_Exit(2);
                const bool read = awaitTask(cache.get(key)).has_value() || c.besideALog;
                std::_Exit(read && isOwnFileOrAbsent(path + QLatin1String(c.suffix)) ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Let go, the database no longer waits for a statement that runs on regardless (its write held, as by a
// disk that stopped answering): it ends at once. In a child with an alarm, so a wait fails the case.
TEST(CacheDatabaseDeathTest, ALetGoDatabaseEndsWithoutWaitingForAStatementThatRunsOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("network_cache.sqlite"));
    // The first save opens the database and creates the tables, so the second is held in its own
    // write. Waiting until held.waiting() is above zero makes sure that write is stuck before
    // abandon() is called. Both handles are then reset while it is still held: if either waited
    // for it, the alarm would end the child and exit code 0 would never come.
    EXPECT_EXIT(
        {
            ::alarm(30);
            auto database = std::make_shared<CacheDatabase>(path);
            auto drafts = std::make_unique<SqliteDraftStore>(database);
            awaitTask(drafts->save(QStringLiteral("composer:blank"), JsonValue{{"note", "kept"}}));
            HeldSqliteWrites held;
            held.hold();
            spawnDetached(drafts->save(QStringLiteral("composer:self"), JsonValue{{"note", "held"}}),
                          QStringLiteral("held save"));
            waitUntil([&] { return held.waiting() > 0; });
            database->abandon();
            drafts.reset();
            database.reset();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A stop waits for what was asked of the database before it; waiting opens nothing.
TEST_F(LocalStoreTest, DrainedEndsOnceTheStatementsBeforeItHaveAndOpensNothing)
{
    auto database = open();
    awaitTask(database->drained());
    // No statement has run yet, so draining an unused database must not create its file.
    EXPECT_FALSE(QFileInfo::exists(path()));

    SqliteDraftStore drafts(database);
    // Started but not awaited: a QCoro task runs as soon as it is called, so the save has been
    // asked for before drained() is.
    QCoro::Task<> saving = drafts.save(QStringLiteral("composer:blank"), JsonValue{{"note", "kept"}});
    awaitTask(database->drained());
    // The row is already visible to another connection, although the save's own task has not been
    // awaited yet.
    EXPECT_EQ(RawSqlite(path()).value(QStringLiteral("SELECT count(*) FROM draft_entries")), QStringLiteral("1"));
    // Finishes the task before the store and the database go out of scope.
    awaitTask(std::move(saving));
}

TEST(CacheDatabaseDefaultPath, IsTheFileInTheDocumentsFolder)
{
    // Compared with Qt's own answer for the documents folder, so the test holds on any machine.
    EXPECT_EQ(CacheDatabase::defaultPath(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/network_cache.sqlite");
}

} // namespace
} // namespace qb
