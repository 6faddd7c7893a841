/*
 * Runs a SqliteDraftStore over a database file and checks it from two sides: by what its loads,
 * saves and clears answer, and by what RawSqlite then finds in the draft_entries table. Rows with
 * another version, a damaged payload or an impossible time go in through the database's own
 * upsert, past the store, and the captured log shows how they were met. Ages are compared in whole
 * seconds, so the tests about age step the clock by a second between saves. Held writes, refused
 * deletes and a dropped table bring on the hard cases.
 */
#include "core/data/sources/local/draft_entries_companion.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "core/utils/async/spawn_detached.h"
#include "local_store_test.h"
#include "support/await_task.h"
#include "support/local/held_sqlite_writes.h"
#include "support/local/raw_sqlite.h"
#include "support/local/refused_deletes.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"
#include "support/with_columns.h"

#include <chrono>
#include <limits>

namespace qb {
namespace {

using namespace std::chrono_literals;

class DraftStoreTest : public LocalStoreTest {
protected:
    std::shared_ptr<CacheDatabase> database = open();
    // Built from the member above, so the two must stay declared in this order.
    SqliteDraftStore drafts{database};

    // Differs for each n, so a load that gives back another save's draft fails the comparison.
    static JsonValue draft(int n) { return JsonValue{{"note", "draft " + std::to_string(n)}, {"n", n}}; }
    static QString keyOf(int n) { return "composer:reply:" + QString::number(n); }
    // Oldest first. Saves of the same second fall back to the order of the key as text, where
    // "composer:reply:10" comes before "composer:reply:2", so a test with more than ten drafts has
    // to move the clock.
    QStringList keys()
    {
        QStringList out;
        // Read from the file and not through the store, so a row the store holds back from its
        // loads still shows up here.
        for (const auto& row : RawSqlite(path()).rows("SELECT key FROM draft_entries ORDER BY updated_at, key"))
            out << row.first();
        return out;
    }
    // Goes around the store's save, which would choose the version and write a well-formed payload
    // itself.
    void insertRaw(const QString& key, const QString& payload, int version)
    {
        awaitTask(database->upsert(CacheDatabase::draftEntries(),
                                   DraftEntriesCompanion::insert(key, payload, version, time.now()).values()));
    }
};

TEST_F(DraftStoreTest, ASavedDraftLoadsEqualAndItsTimeIsWholeSeconds)
{
    const JsonValue full = JsonValue::parse(
        R"({"note":"Ünïcode ✓","vibe":null,"pinned":true,"score":1.5,"count":3,"ids":["a","b"],"media":{"kind":"track"}})");
    // One microsecond short of the next second: the expected time is still startSeconds, so the
    // fraction is cut off and not rounded.
    time.setNow(Timestamp::fromMicros(startSeconds * 1'000'000 + 999'999));
    awaitTask(drafts.save("composer:new", full));

    EXPECT_EQ(awaitTask(drafts.load("composer:new")), full);
    EXPECT_EQ(RawSqlite(path()).rows("SELECT schema_version, updated_at FROM draft_entries"),
              (QList<QList<QString>>{{"1", QString::number(startSeconds)}}));
    // A key without a row is no failure: it loads as nothing and, as the next check shows, logs no
    // warning.
    EXPECT_EQ(awaitTask(drafts.load("composer:other")), std::nullopt);
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
}

// An unreadable row goes once it is met: kept, it would be reported again at every load.
TEST_F(DraftStoreTest, UnreadableRowsLoadAsNothingAndAreRemoved)
{
    // A null warning means the row goes without a word: "stale" holds sound JSON, and its version
    // 2 alone makes it unreadable.
    const struct {
        const char* key;
        QString payload;
        int version;
        const char* warning;
    } rows[] = {
        {"stale", R"({"note":"old form"})", 2, nullptr},
        {"broken", "{not json", 1, "The draft payload is not valid JSON"},
        {"cut", R"({"note":"half)", 1, "The draft payload is not valid JSON"},
        {"empty", "", 1, "The draft payload is not valid JSON"},
        {"noise", QString::fromLatin1(QByteArray("\x01\xff\xfe{\x7f", 5)), 1, "The draft payload is not valid JSON"},
        {"list", "[1, 2]", 1, "The draft payload is not a JSON object"},
    };
    QStringList warnings;
    for (const auto& row : rows) {
        insertRaw(row.key, row.payload, row.version);
        if (row.warning)
            warnings << QStringLiteral("[DraftStore] Failed to load draft %1: StoredValueError: %2")
                            .arg(QLatin1String(row.key), QLatin1String(row.warning));
    }
    // A sound row among the damaged ones, which has to outlive their removal.
    insertRaw("kept", R"({"note":"fine"})", 1);

    // The second pass meets no rows, so it adds no warnings. A damaged row that stayed would be
    // reported twice and break the comparison of the log below.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& row : rows)
            EXPECT_EQ(awaitTask(drafts.load(row.key)), std::nullopt) << row.key;
    }
    EXPECT_EQ(keys(), QStringList{"kept"});
    EXPECT_EQ(log.lines(LogLevel::warning), warnings);
}

// A time of saving that does not read is a damaged row like any other.
TEST_F(DraftStoreTest, ADraftWhoseTimeDoesNotReadLoadsAsNothingAndIsRemoved)
{
    // In microseconds a signed 64-bit time ends at 9'223'372'036'854'775'807, that is within
    // second 9'223'372'036'854. So ...855 is the first whole second out of range, on either side
    // of zero, and ...854 still loads at the end of the test. The half second in "a real" matters:
    // SQLite's INTEGER affinity would turn a real without a fraction into an integer.
    const struct {
        const char* name;
        SqlValue updatedAt;
        const char* warning;
    } cases[] = {
        {"text", QStringLiteral("yesterday"), "Column \"updated_at\" holds TEXT, expected INTEGER"},
        {"a real", 1'767'268'800.5, "Column \"updated_at\" holds REAL, expected INTEGER"},
        {"beyond any, ahead", qint64(9'223'372'036'855),
         "Column \"updated_at\" holds 9223372036855 s, beyond any time"},
        {"beyond any, before", qint64(-9'223'372'036'855),
         "Column \"updated_at\" holds -9223372036855 s, beyond any time"},
        {"the largest", std::numeric_limits<qint64>::max(),
         "Column \"updated_at\" holds 9223372036854775807 s, beyond any time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared whole, so the warning of the case before must not remain in it.
        log.clear();
        SqlColumnValues row =
            DraftEntriesCompanion::insert("composer:blank", R"({"note":"kept?"})", 1, time.now()).values();
        awaitTask(database->upsert(CacheDatabase::draftEntries(), withColumns(row, {{"updated_at", c.updatedAt}})));
        EXPECT_EQ(awaitTask(drafts.load("composer:blank")), std::nullopt);
        EXPECT_EQ(log.lines(LogLevel::warning),
                  QStringList{QStringLiteral("[DraftStore] Failed to load draft composer:blank: StoredValueError: ") +
                              QLatin1String(c.warning)});
        // All cases share one key, so this also shows that the next one starts from an empty
        // table.
        EXPECT_TRUE(keys().isEmpty());
    }
    // The edge of what a time holds still reads.
    SqlColumnValues row = DraftEntriesCompanion::insert("composer:blank", R"({"note":"far"})", 1, time.now()).values();
    awaitTask(
        database->upsert(CacheDatabase::draftEntries(), withColumns(row, {{"updated_at", qint64(9'223'372'036'854)}})));
    EXPECT_EQ(awaitTask(drafts.load("composer:blank")), (JsonValue{{"note", "far"}}));
}

TEST_F(DraftStoreTest, OnlyThe32NewestDraftsSurviveASave)
{
    for (int n = 0; n < 40; ++n) {
        awaitTask(drafts.save(keyOf(n), draft(n)));
        // Gives each draft its own second; within one second nothing would tell which is older.
        time.advance(1s);
    }
    QStringList newest;
    // Forty saves less the 32 kept leaves out 0 to 7, so the oldest survivor is 8.
    for (int n = 8; n < 40; ++n)
        newest << keyOf(n);
    EXPECT_EQ(keys(), newest);
    EXPECT_EQ(awaitTask(drafts.load(keyOf(7))), std::nullopt);
    EXPECT_EQ(awaitTask(drafts.load(keyOf(8))), draft(8));
}

TEST_F(DraftStoreTest, ReSavingADraftMakesItTheNewest)
{
    for (int n = 0; n < 32; ++n) {
        awaitTask(drafts.save(keyOf(n), draft(n)));
        time.advance(1s);
    }
    // Replaces the row, so the count stays 32 while its time moves past that of draft 31. The save
    // of draft 32 then makes 33, and the oldest is draft 1.
    awaitTask(drafts.save(keyOf(0), draft(100))); // the oldest, saved again
    time.advance(1s);
    awaitTask(drafts.save(keyOf(32), draft(32)));

    const QStringList left = keys();
    EXPECT_EQ(left.size(), 32);
    EXPECT_FALSE(left.contains(keyOf(1))); // now the oldest, so it went
    // Positions 30 and 31, the two newest of the 32.
    EXPECT_EQ(left.mid(30), (QStringList{keyOf(0), keyOf(32)}));
    EXPECT_EQ(awaitTask(drafts.load(keyOf(0))), draft(100));
}

TEST_F(DraftStoreTest, ClearRemovesOneDraftAndClearAllEvery)
{
    // The clock is not moved here, so the expected lists rely on the order by key.
    for (int n = 0; n < 3; ++n)
        awaitTask(drafts.save(keyOf(n), draft(n)));
    awaitTask(drafts.clear(keyOf(1)));
    EXPECT_EQ(keys(), (QStringList{keyOf(0), keyOf(2)}));
    EXPECT_TRUE(awaitTask(drafts.tryClearAll()));
    EXPECT_TRUE(keys().isEmpty());
    awaitTask(drafts.save(keyOf(3), draft(3)));
    awaitTask(drafts.clearAll());
    EXPECT_TRUE(keys().isEmpty());
}

// Drafts a clear was asked to remove are never loaded: not by a load asked for before it, nor while the
// database refuses it, when every load finds nothing and the next save clears first, not keeping its
// draft as long as it cannot.
TEST_F(DraftStoreTest, NothingAClearWasAskedToRemoveIsLoadedAgain)
{
    awaitTask(drafts.save(keyOf(0), draft(0)));
    {
        // A write held ahead of the load keeps it from reading before the clear is asked for.
        HeldSqliteWrites held;
        held.hold();
        auto saving = drafts.save(keyOf(1), draft(1));
        // The save has to be stopped at the hold before the load is asked for; otherwise the load
        // could read draft 0 ahead of the clear.
        waitUntil([&] { return held.waiting() > 0; });
        // Neither call is awaited before the other is made. The load is asked for first and its
        // row is still in the table, yet it must find nothing.
        auto loading = drafts.load(keyOf(0));
        auto clearing = drafts.tryClearAll();
        held.release();
        EXPECT_EQ(awaitTask(std::move(loading)), std::nullopt);
        EXPECT_TRUE(awaitTask(std::move(clearing)));
        awaitTask(std::move(saving));
    }

    // The clear above took this draft too, so the refused one below needs it saved anew.
    awaitTask(drafts.save(keyOf(0), draft(0)));
    {
        const RefusedDeletes refused(path());
        EXPECT_FALSE(awaitTask(drafts.tryClearAll()));
        EXPECT_EQ(awaitTask(drafts.load(keyOf(0))), std::nullopt);
        awaitTask(drafts.save(keyOf(1), draft(1)));
        EXPECT_FALSE(drafts.keeping().value());
        EXPECT_EQ(awaitTask(drafts.load(keyOf(1))), std::nullopt);
        // The row is still in the file although its load found nothing, and draft 1 was not
        // written beside it.
        EXPECT_EQ(keys(), QStringList{keyOf(0)});
    }
    // Deletes work again: this save first carries out the clear still owed, which removes draft 0,
    // and then keeps its own draft.
    awaitTask(drafts.save(keyOf(1), draft(1)));
    EXPECT_TRUE(drafts.keeping().value());
    EXPECT_EQ(keys(), QStringList{keyOf(1)});
    EXPECT_EQ(awaitTask(drafts.load(keyOf(1))), draft(1));
}

// What a stop waits for: every write asked for before it, a large one too, is in the file when it ends.
TEST_F(DraftStoreTest, SettledEndsOnceEveryWriteAskedForHasReachedTheFile)
{
    awaitTask(drafts.settled()); // nothing under way
    const JsonValue large{{"note", std::string(1 << 20, 'x') + "!"}};
    // Nobody awaits these three, so settled() alone has to cover them. The clear comes after the
    // save of the same key, and only in that order is draft 1 the sole row left.
    spawnDetached(drafts.save(keyOf(0), draft(0)), QStringLiteral("save"));
    spawnDetached(drafts.save(keyOf(1), large), QStringLiteral("save"));
    spawnDetached(drafts.clear(keyOf(0)), QStringLiteral("clear"));
    awaitTask(drafts.settled());
    EXPECT_EQ(keys(), QStringList{keyOf(1)});
    // SQLite's length() counts characters and dump().size() counts bytes. They agree because the
    // payload is plain ASCII, and equal lengths show that the large text was not cut.
    EXPECT_EQ(RawSqlite(path()).rows("SELECT length(payload) FROM draft_entries"),
              (QList<QList<QString>>{{QString::number(large.dump().size())}}));
}

TEST_F(DraftStoreTest, FailuresAreLoggedAndSwallowed)
{
    awaitTask(drafts.save(keyOf(0), draft(0))); // opens the file
    // Taken away behind the store's back, so each call below fails inside SQLite.
    RawSqlite(path()).exec("DROP TABLE draft_entries");

    EXPECT_EQ(awaitTask(drafts.load(keyOf(0))), std::nullopt);
    awaitTask(drafts.save(keyOf(1), draft(1)));
    awaitTask(drafts.clear(keyOf(1)));
    awaitTask(drafts.clearAll());
    // The one clear that tells its caller of the failure; clearAll() logs the same line and
    // returns as usual.
    EXPECT_FALSE(awaitTask(drafts.tryClearAll()));

    const QString error = "SqliteError(1): no such table: draft_entries";
    // The list is exact and in the order of the calls: one line for each, none repeated.
    EXPECT_EQ(log.lines(LogLevel::warning), (QStringList{
                                                "[DraftStore] Failed to load draft composer:reply:0: " + error,
                                                "[DraftStore] Failed to save draft composer:reply:1: " + error,
                                                "[DraftStore] Failed to clear draft composer:reply:1: " + error,
                                                "[DraftStore] Failed to clear drafts: " + error,
                                                "[DraftStore] Failed to clear drafts: " + error,
                                            }));
}

} // namespace
} // namespace qb
