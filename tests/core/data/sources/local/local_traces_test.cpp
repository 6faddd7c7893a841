#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "local_store_test.h"
#include "platform/preferences_error.h"
#include "support/await_task.h"
#include "support/local/raw_sqlite.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

const QString cacheKey = "GET:https://api.example/api/mail/v1/correspondents";
const QString draftKey = "composer:new";
const QString ownerChanged = "[LocalTraces] Owner changed, wiping local traces";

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
        awaitTask(cache->set(cacheKey, response, cache->generation()));
        awaitTask(drafts->save(draftKey, JsonValue{{"note", "hi"}}));
    }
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
    RawSqlite(path()).exec("DROP TABLE draft_entries"); // the drafts step will fail

    awaitTask(traces.claim("u2"));
    EXPECT_FALSE(hasCache());
    EXPECT_FALSE(preferences->contains("traces.owner")); // the old mark still goes
    EXPECT_TRUE(log.contains("[LocalTraces] Drafts were not cleared, owner not recorded"));

    // So the next claim wipes again, and records the owner once the drafts are gone.
    RawSqlite(path()).exec("CREATE TABLE draft_entries (key TEXT NOT NULL, payload TEXT NOT NULL, "
                           "schema_version INTEGER NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (key))");
    log.clear();
    awaitTask(traces.claim("u2"));
    EXPECT_EQ(log.lines(LogLevel::info), QStringList{ownerChanged});
    EXPECT_EQ(owner(), "u2");

    // wipe itself still removes the mark when the drafts step fails.
    RawSqlite(path()).exec("DROP TABLE draft_entries");
    awaitTask(traces.wipe());
    EXPECT_FALSE(preferences->contains("traces.owner"));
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
