#include "core/data/sources/local/http_cache_entries_companion.h"
#include "core/data/sources/local/http_cache_entry.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sql/sql_value.h"
#include "core/data/sources/local/sqlite_draft_store.h"
#include "local_store_test.h"
#include "support/await_task.h"
#include "support/local/held_sqlite_writes.h"
#include "support/local/raw_sqlite.h"
#include "support/local/refused_deletes.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"
#include "support/with_columns.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <chrono>
#include <functional>
#include <limits>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString key = "GET:https://api.example/api/mail/v1/correspondents?limit=50";

CachedResponse sample()
{
    CachedResponse response;
    response.statusCode = 200;
    response.body = QByteArray("{\"items\":[]}\0tail", 17);
    response.headers = HttpHeaders{
        {"Content-Type", "application/json; charset=utf-8"},
        {"Cache-Control", "private, max-age=0, must-revalidate"},
        {"ETag", "W/\"a,b\\\"c\""},
        {"Link", "<https://api.example/a?x=1,2>; rel=\"next\", <https://api.example/b>; rel=\"last\""},
        {"X-Note", "Grüße, \"quoted\" 'single' \\ backslash"},
    };
    response.reasonPhrase = "OK";
    response.contentLength = 17;
    response.isRedirect = true;
    response.persistentConnection = false;
    return response;
}

class NetworkCacheTest : public LocalStoreTest {
protected:
    std::shared_ptr<CacheDatabase> database = open();
    NetworkCache cache{database};

    void store(const QString& k, const CachedResponse& response)
    {
        awaitTask(cache.set(k, response, cache.generation()));
    }
    HttpCacheEntry row(const QString& k)
    {
        const auto found = awaitTask(database->selectByKey(CacheDatabase::httpCacheEntries(), k));
        if (!found)
            throw std::runtime_error("no row");
        return HttpCacheEntry::fromRow(*found);
    }
};

TEST_F(NetworkCacheTest, ResponsesReadBackExactlyAsWritten)
{
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);
    store(key, sample());
    EXPECT_EQ(awaitTask(cache.get(key)), sample());
    EXPECT_EQ(awaitTask(cache.get("HEAD:" + key.mid(4))), std::nullopt);
    // Header order and names' spelling are kept.
    EXPECT_EQ(awaitTask(cache.get(key))->headers.names(), sample().headers.names());
}

TEST_F(NetworkCacheTest, AnEmptyResponseIsStoredAsZeroLengthBodyEmptyObjectAndNulls)
{
    CachedResponse empty;
    empty.statusCode = 204;
    store(key, empty);

    RawSqlite raw(path());
    EXPECT_EQ(raw.rows("SELECT typeof(body), length(body), headers, typeof(reason_phrase), typeof(content_length), "
                       "is_redirect, persistent_connection FROM http_cache_entries"),
              (QList<QStringList>{{"blob", "0", "{}", "null", "null", "0", "1"}}));
    const auto back = awaitTask(cache.get(key));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, empty);
    EXPECT_TRUE(back->body.isEmpty());
    EXPECT_TRUE(back->headers.isEmpty());
}

TEST_F(NetworkCacheTest, ASecondWriteReplacesTheRowAndItsTimeInWholeSeconds)
{
    time.setNow(Timestamp::fromMicros(startSeconds * 1'000'000 + 750'000));
    store(key, sample());
    EXPECT_EQ(row(key).cachedAt, Timestamp::fromMicros(startSeconds * 1'000'000, false));

    time.advance(3s);
    CachedResponse second = sample();
    second.statusCode = 203;
    store(key, second);

    EXPECT_EQ(awaitTask(cache.get(key)), second);
    EXPECT_EQ(RawSqlite(path()).rows("SELECT key, cached_at FROM http_cache_entries"),
              (QList<QStringList>{{key, QString::number(startSeconds + 3)}}));
}

TEST_F(NetworkCacheTest, RemoveTakesOneResponseOnlyAndOnlyWhileItHoldsTheRefusedAnswer)
{
    store(key, sample());
    store("GET:https://api.example/other", sample());
    awaitTask(cache.remove(key, sample()));
    awaitTask(cache.remove("GET:https://api.example/never", sample()));
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);
    EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/other")), sample());

    // Rewritten since it was refused, in any one field: the new answer stays.
    const auto differing = [](const std::function<void(CachedResponse&)>& change) {
        CachedResponse response = sample();
        change(response);
        return response;
    };
    const struct {
        const char* name;
        CachedResponse written;
    } cases[] = {
        {"status", differing([](CachedResponse& r) { r.statusCode = 203; })},
        {"body", differing([](CachedResponse& r) { r.body = "refused"; })},
        {"a header", differing([](CachedResponse& r) { r.headers.set("ETag", "W/\"b\""); })},
        {"reason phrase", differing([](CachedResponse& r) { r.reasonPhrase = std::nullopt; })},
        {"content length", differing([](CachedResponse& r) { r.contentLength = 12; })},
        {"redirect", differing([](CachedResponse& r) { r.isRedirect = false; })},
        {"connection", differing([](CachedResponse& r) { r.persistentConnection = true; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(key, c.written);
        awaitTask(cache.remove(key, sample()));
        EXPECT_EQ(awaitTask(cache.get(key)), c.written);
    }
}

TEST_F(NetworkCacheTest, ClearRemovesEveryResponseButNoDraft)
{
    SqliteDraftStore drafts(database);
    awaitTask(drafts.save("composer:new", JsonValue{{"note", "keep me"}}));
    store(key, sample());
    store("GET:https://api.example/other", sample());
    const quint64 before = cache.generation();

    awaitTask(cache.clear());

    EXPECT_GT(cache.generation(), before);
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);
    EXPECT_EQ(awaitTask(cache.get("GET:https://api.example/other")), std::nullopt);
    EXPECT_EQ(awaitTask(drafts.load("composer:new")), (JsonValue{{"note", "keep me"}}));
}

// The first start clears the cache and the drafts, and every commit waits for the disk: a clear of a
// file not made yet, or of a table that holds nothing, has nothing to commit.
TEST_F(NetworkCacheTest, AClearOfNothingCommitsNothing)
{
    // SQLite counts the commits of a file in its header, at bytes 24 to 27.
    const auto commits = [this] {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(28);
        return qFromBigEndian<quint32>(header.constData() + 24);
    };
    SqliteDraftStore drafts(database);

    awaitTask(cache.clear());
    awaitTask(drafts.clearAll());
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);
    EXPECT_EQ(commits(), 1u); // the file's tables, made for the read

    store(key, sample());
    awaitTask(cache.clear());
    awaitTask(cache.clear());
    awaitTask(drafts.clearAll());
    EXPECT_EQ(commits(), 3u); // the write and one clear
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);
    EXPECT_EQ(RawSqlite(path()).value("SELECT count(*) FROM http_cache_entries"), "0");
}

TEST_F(NetworkCacheTest, AWriteBegunBeforeAClearNeverLandsAfterIt)
{
    // Fetched before the clear, written after it.
    const quint64 atRequestStart = cache.generation();
    awaitTask(cache.clear());
    awaitTask(cache.set(key, sample(), atRequestStart));
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);

    // Written while the clear is on its way: the write goes first, then the clear removes it.
    auto write = cache.set(key, sample(), cache.generation());
    auto clearing = cache.clear();
    awaitTask(std::move(write));
    awaitTask(std::move(clearing));
    EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);

    // A request begun after the clear stores normally.
    store(key, sample());
    EXPECT_EQ(awaitTask(cache.get(key)), sample());
}

// What a clear was asked to remove is never read: not by a read asked for before it, nor while the
// database refuses it (a file that still reads but keeps its rows), when every read misses and the next
// write clears first, failing as long as it cannot.
TEST_F(NetworkCacheTest, NothingAClearWasAskedToRemoveIsReadAgain)
{
    const QString other = "GET:https://api.example/other";
    store(key, sample());
    {
        // A write held ahead of the read keeps it from reading before the clear is asked for.
        HeldSqliteWrites held;
        held.hold();
        auto writing = cache.set(other, sample(), cache.generation());
        waitUntil([&] { return held.waiting() > 0; });
        auto reading = cache.get(key);
        auto clearing = cache.clear();
        held.release();
        EXPECT_EQ(awaitTask(std::move(reading)), std::nullopt);
        awaitTask(std::move(clearing));
        awaitTask(std::move(writing));
    }

    store(key, sample());
    {
        const RefusedDeletes refused(path());
        EXPECT_THROW(awaitTask(cache.clear()), DatabaseError);
        EXPECT_EQ(awaitTask(cache.get(key)), std::nullopt);
        EXPECT_THROW(store(other, sample()), DatabaseError);
        EXPECT_EQ(awaitTask(cache.get(other)), std::nullopt);
        EXPECT_EQ(RawSqlite(path()).rows("SELECT key FROM http_cache_entries"), QList<QStringList>{{key}});
    }
    store(other, sample());
    EXPECT_EQ(RawSqlite(path()).rows("SELECT key FROM http_cache_entries"), QList<QStringList>{{other}});
    EXPECT_EQ(awaitTask(cache.get(other)), sample());
}

// A row that does not read fails the read with a typed error and is gone, unless a write replaced it
// between the read and the removal.
TEST_F(NetworkCacheTest, ARowThatDoesNotReadFailsTheReadAndIsRemovedUnlessRewritten)
{
    const SqlColumnValues good{{"key", key},
                               {"status_code", qint64(200)},
                               {"body", QByteArray("x")},
                               {"headers", QStringLiteral("{}")},
                               {"content_length", {}},
                               {"cached_at", toSqlSeconds(time.now())}};
    const auto damaged = [&good](const char* column, SqlValue value) {
        return withColumns(good, {{QString::fromLatin1(column), std::move(value)}});
    };
    const struct {
        const char* name;
        SqlColumnValues row;
    } cases[] = {
        {"headers not JSON", damaged("headers", QStringLiteral("not json"))},
        {"headers an array", damaged("headers", QStringLiteral("[\"a\"]"))},
        {"a header not a text", damaged("headers", QStringLiteral("{\"Age\":5}"))},
        {"body as text", damaged("body", QStringLiteral("x"))},
        {"status as text", damaged("status_code", QStringLiteral("ok"))},
        {"length as a real", damaged("content_length", 1.5)},
        {"written two days ahead", damaged("cached_at", toSqlSeconds(time.now()) + 2 * 24 * 3600)},
        {"time as text", damaged("cached_at", QStringLiteral("2026-01-01"))},
        {"time as a real", damaged("cached_at", 1'767'268'800.5)},
        {"time beyond any, ahead", damaged("cached_at", qint64(9'223'372'036'855))},
        {"time beyond any, before", damaged("cached_at", qint64(-9'223'372'036'855))},
        {"the largest time", damaged("cached_at", std::numeric_limits<qint64>::max())},
        {"the smallest time", damaged("cached_at", std::numeric_limits<qint64>::min())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        awaitTask(database->upsert(CacheDatabase::httpCacheEntries(), c.row));
        EXPECT_THROW(awaitTask(cache.get(key)), StoredValueError);
        EXPECT_EQ(awaitTask(database->selectByKey(CacheDatabase::httpCacheEntries(), key)), std::nullopt);

        // The read's removal runs after a write issued while the read was under way.
        awaitTask(database->upsert(CacheDatabase::httpCacheEntries(), c.row));
        auto read = cache.get(key);
        auto write = cache.set(key, sample(), cache.generation());
        EXPECT_THROW(awaitTask(std::move(read)), StoredValueError);
        awaitTask(std::move(write));
        EXPECT_EQ(awaitTask(cache.get(key)), sample());
    }
    // A day ahead is still a time of writing, as a clock set back since may leave it.
    awaitTask(database->upsert(CacheDatabase::httpCacheEntries(),
                               damaged("cached_at", toSqlSeconds(time.now()) + 23 * 3600)));
    EXPECT_NE(awaitTask(cache.get(key)), std::nullopt);
}

TEST_F(LocalStoreTest, ResponsesAndDraftsSurviveReopening)
{
    {
        auto database = open();
        NetworkCache cache(database);
        SqliteDraftStore drafts(database);
        awaitTask(cache.set(key, sample(), cache.generation()));
        awaitTask(drafts.save("composer:reply:42", JsonValue{{"note", "later"}, {"vibe", nullptr}}));
    }
    auto database = open();
    NetworkCache cache(database);
    SqliteDraftStore drafts(database);
    EXPECT_EQ(awaitTask(cache.get(key)), sample());
    EXPECT_EQ(awaitTask(drafts.load("composer:reply:42")), (JsonValue{{"note", "later"}, {"vibe", nullptr}}));
}

} // namespace
} // namespace qb
