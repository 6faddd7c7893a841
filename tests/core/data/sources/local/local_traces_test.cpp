/*
 * Checks how LocalTraces ties cached responses and drafts to one user, named in preferences under
 * traces.owner. A claim by that user keeps both stores, while a claim by anyone else empties them
 * first and records the newcomer only if the emptying worked. The tests fill the stores, claim or
 * wipe, then look at the stores, the mark and the log. Later ones make the database fail in
 * different ways: such failures must not reach the caller, whereas a preferences failure must.
 */
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "local_store_test.h"
#include "platform/preferences_error.h"
#include "support/await_task.h"
#include "support/local/raw_sqlite.h"
#include "support/local/refused_deletes.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace qb {
namespace {

const QString cacheKey = "GET:https://api.example/api/mail/v1/correspondents";
const QString draftKey = "composer:new";
// Compared as the whole list of info lines, so another info line, or this one logged twice, fails
// the tests as surely as a changed wording.
const QString ownerChanged = "[LocalTraces] Owner changed, wiping local traces";
const QString notRecorded = "[LocalTraces] Local traces remain, owner not recorded";

// Member order matters: the database is built before the two stores that share it, and traces
// last, from the stores and the preferences. The file path comes from the base class, whose
// temporary folder already exists by then.
class LocalTracesTest : public LocalStoreTest {
protected:
    std::shared_ptr<CacheDatabase> database = open();
    std::shared_ptr<NetworkCache> cache = std::make_shared<NetworkCache>(database);
    std::shared_ptr<SqliteDraftStore> drafts = std::make_shared<SqliteDraftStore>(database);
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    LocalTraces traces{cache, drafts, preferences};

    void fill()
    {
        CachedResponse response;
        response.statusCode = 200;
        response.body = "[]";
        // The generation is read at the moment of writing. A clear raises it, and a write carrying
        // an older one is dropped, so a number kept from before a claim would leave the cache
        // empty and the later checks would prove nothing.
        awaitTask(cache->set(cacheKey, response, cache->generation()));
        awaitTask(drafts->save(draftKey, JsonValue{{"note", "hi"}}));
    }
    // Asks the store, not the file: false means the response is no longer readable, though its row
    // may still be there.
    bool hasCache() { return awaitTask(cache->get(cacheKey)).has_value(); }
    bool hasDraft() { return awaitTask(drafts->load(draftKey)).has_value(); }
    std::optional<QString> owner() const { return preferences->getString("traces.owner"); }
};

TEST_F(LocalTracesTest, ClaimByTheOwnerKeepsEverything)
{
    awaitTask(preferences->setString("traces.owner", "u1"));
    fill();
    awaitTask(traces.claim("u1"));
    EXPECT_TRUE(hasCache());
    EXPECT_TRUE(hasDraft());
    EXPECT_EQ(owner(), "u1");
    EXPECT_FALSE(log.contains(ownerChanged));
}

TEST_F(LocalTracesTest, ClaimByAnotherUserOrWithNoOwnerWipesThenRecordsTheUser)
{
    // First pass: u1 is recorded and u2 claims. Second pass: nobody is recorded, which must wipe
    // just the same.
    for (const std::optional<QString>& previous : {std::optional<QString>("u1"), std::optional<QString>()}) {
        if (previous)
            awaitTask(preferences->setString("traces.owner", *previous));
        fill();
        log.clear();
        awaitTask(traces.claim("u2"));
        EXPECT_FALSE(hasCache());
        EXPECT_FALSE(hasDraft());
        EXPECT_EQ(owner(), "u2");
        EXPECT_EQ(log.lines(LogLevel::info), QStringList{ownerChanged});
        // The claim has just recorded u2. Left in place, it would make the second pass a claim by
        // the owner, which keeps everything.
        awaitTask(preferences->remove("traces.owner"));
    }
}

TEST_F(LocalTracesTest, WipeLeavesNoResponseNoDraftAndNoOwner)
{
    awaitTask(preferences->setString("traces.owner", "u1"));
    fill();
    awaitTask(traces.wipe());
    EXPECT_FALSE(hasCache());
    EXPECT_FALSE(hasDraft());
    EXPECT_FALSE(preferences->contains("traces.owner"));
}

TEST_F(LocalTracesTest, DraftsThatCouldNotBeClearedKeepTheNewOwnerUnrecorded)
{
    awaitTask(preferences->setString("traces.owner", "u1"));
    fill();
    // Only the drafts table goes, so the cache step can still succeed and the failure is a partial
    // one.
    RawSqlite(path()).exec("DROP TABLE draft_entries"); // the drafts step will fail

    awaitTask(traces.claim("u2"));
    EXPECT_FALSE(hasCache());
    EXPECT_FALSE(preferences->contains("traces.owner")); // the old mark still goes
    EXPECT_TRUE(log.contains(notRecorded));

    // So the next claim wipes again, and records the owner once the drafts are gone.
    RawSqlite(path()).exec("CREATE TABLE draft_entries (key TEXT NOT NULL, payload TEXT NOT NULL, "
                           "schema_version INTEGER NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (key))");
    // Drops the first claim's lines, so the single line expected below can only come from the
    // second claim.
    log.clear();
    awaitTask(traces.claim("u2"));
    EXPECT_EQ(log.lines(LogLevel::info), QStringList{ownerChanged});
    EXPECT_EQ(owner(), "u2");

    // wipe itself still removes the mark when the drafts step fails.
    RawSqlite(path()).exec("DROP TABLE draft_entries");
    // The claim above recorded u2, so there is a mark here for wipe to remove.
    awaitTask(traces.wipe());
    EXPECT_FALSE(preferences->contains("traces.owner"));
}

// A database that still reads but keeps its rows: the new user comes in all the same, nothing the old
// owner left is read, and no owner is recorded, so the next claim wipes again, once it can.
TEST_F(LocalTracesTest, RowsTheDatabaseKeepsLetTheUserInButAreNeverRead)
{
    awaitTask(preferences->setString("traces.owner", "u1"));
    fill();
    {
        // Deletes are refused until the end of this block. NetworkCache::clear throws
        // DatabaseError in this state, so the claim has to absorb it.
        const RefusedDeletes refused(path());
        EXPECT_NO_THROW(awaitTask(traces.claim("u2")));
        EXPECT_FALSE(hasCache());
        EXPECT_FALSE(hasDraft());
        EXPECT_FALSE(preferences->contains("traces.owner"));
        EXPECT_TRUE(log.contains(notRecorded));
        EXPECT_NO_THROW(awaitTask(traces.wipe()));
        EXPECT_FALSE(hasCache());
        EXPECT_FALSE(hasDraft());
    }
    log.clear();
    awaitTask(traces.claim("u2"));
    EXPECT_EQ(log.lines(LogLevel::info), QStringList{ownerChanged});
    EXPECT_EQ(owner(), "u2");
    // Counted in the file itself, since the stores already reported nothing while the rows were
    // still there.
    EXPECT_EQ(RawSqlite(path()).value("SELECT count(*) FROM http_cache_entries"), "0");
    EXPECT_EQ(RawSqlite(path()).value("SELECT count(*) FROM draft_entries"), "0");
}

// A database that serves no statement at all: the claim still lets the user in, records no owner and
// drops the old one's mark.
TEST_F(LocalTracesTest, ADatabaseThatCannotBeOpenedLetsTheUserIn)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> arrange;
    } cases[] = {
        {"a folder in the file's place", [](const QString& file) { return QDir().mkpath(file); }},
        {"a pipe in the file's place",
         [](const QString& file) {
             // mkfifo does not create parent folders, so the docs folder is made first; it returns
             // 0 on success.
             return QDir().mkpath(QFileInfo(file).absolutePath()) &&
                    ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0;
         }},
        {"a file in the folder's place",
         [](const QString& file) {
             // Opening for writing creates a plain file named docs, so no database file can be
             // made beneath it.
             QFile blocker(QFileInfo(file).absolutePath());
             return blocker.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, such as "a-pipe-in-the-file's-place", so one obstacle
        // cannot affect the next.
        const QString home = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        ASSERT_TRUE(QDir().mkpath(home));
        const QString file = home + QStringLiteral("/docs/network_cache.sqlite");
        ASSERT_TRUE(c.arrange(file));
        const auto unusable = std::make_shared<CacheDatabase>(file);
        const auto unusableCache = std::make_shared<NetworkCache>(unusable);
        const auto unusableDrafts = std::make_shared<SqliteDraftStore>(unusable);
        LocalTraces over(unusableCache, unusableDrafts, preferences);
        // The preferences are shared by all cases and the previous claim removed the mark, so it
        // is set again for its removal to be seen.
        awaitTask(preferences->setString("traces.owner", "u1"));

        EXPECT_NO_THROW(awaitTask(over.claim("u2")));
        EXPECT_FALSE(preferences->contains("traces.owner"));
        EXPECT_EQ(awaitTask(unusableCache->get(cacheKey)), std::nullopt);
        EXPECT_EQ(awaitTask(unusableDrafts->load(draftKey)), std::nullopt);
        EXPECT_NO_THROW(awaitTask(over.wipe()));
    }
}

TEST_F(LocalTracesTest, APreferencesFailureReachesTheCaller)
{
    fill();
    preferences->setFailing(true);
    EXPECT_THROW(awaitTask(traces.claim("u2")), PreferencesError);
    EXPECT_THROW(awaitTask(traces.wipe()), PreferencesError);
    EXPECT_FALSE(hasCache()); // the steps before the failing one ran
    EXPECT_FALSE(hasDraft());
    EXPECT_EQ(owner(), std::nullopt);
}

} // namespace
} // namespace qb
