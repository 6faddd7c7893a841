/*
 * Checks how SwrMiddleware answers GETs from a store and refreshes them behind the caller's back.
 * A read with a usable stored answer gets that answer first, and a background revalidation then
 * goes through the chain and updates the store; a miss goes straight to the network. Each test
 * seeds MemorySwrCache or lets a first read fill it, scripts the fake client, and then compares
 * the watch events, the store's entries and counters, the requests sent and the log. The event
 * source tells the cases apart: network, cacheRevalidating, or cacheOnly while another read of the
 * same key is already revalidating.
 */
#include "core/utils/errors/describe.h"
#include "core/utils/errors/http_status_exception.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/swr_middleware.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/transport_error.h"
#include "memory_swr_cache.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/settle.h"
#include "support/http/watch_collector.h"
#include "support/log_capture.h"
#include "test_steps.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Carries a query on purpose: the query is part of the store key below, but the log lines expected
// in these tests leave it out.
const QUrl items("https://api.test/items?page=1");
const QString itemsKey = "GET:https://api.test/items?page=1";

// A store failure, as the database raises it.
class StoreFailure : public AppException {
public:
    // This text is what the expected warnings show after the colon.
    QString toString() const override { return QStringLiteral("StoreFailure: disk I/O error"); }
};

// The throwing step stands outside the store step, so the store step sees a 404 as a plain answer
// and must itself refuse to keep it. A revalidation passes through the whole chain again, which is
// how a bad one ends up as an error.
class Swr : public ::testing::Test {
protected:
    void TearDown() override { settle(time); }

    // Runs one watch to its end and returns its events together with the error that ended it, if
    // there was one, so a failed revalidation can be checked without a throw.
    CollectedWatch watch(const QUrl& url = items) { return awaitTask(collectWatch(client.watchGet(url))); }

    // Members are destroyed in reverse order, so the client goes first, while the store, log and
    // clock it works with still exist.
    FakeTime time;
    LogCapture log;
    std::shared_ptr<MemorySwrCache> store = std::make_shared<MemorySwrCache>();
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
    MiddlewareClient client{inner,
                            {std::make_shared<ThrowOnNon2xxMiddleware>(), std::make_shared<SwrMiddleware>(store)}};
};

TEST_F(Swr, AFirstReadIsStoredAndTheNextIsAnsweredFromTheStoreAndRevalidated)
{
    inner->otherwise = {.status = 200, .body = "v1", .headers = {{"Content-Type", "application/json"}}};

    // The store is empty, so this read is a miss: one event, straight from the network.
    const CollectedWatch first = watch();
    ASSERT_EQ(first.events.size(), 1);
    EXPECT_EQ(first.events[0].source, WatchSource::network);
    ASSERT_TRUE(store->entries.contains(itemsKey));
    EXPECT_EQ(store->entries[itemsKey].body, "v1");
    // Sent as Content-Type and looked up in lower case, so the stored headers must still match
    // names regardless of case.
    EXPECT_EQ(store->entries[itemsKey].headers.value(u"content-type"), "application/json");

    // The same answer again: one event from the store, and the revalidation stays silent.
    const CollectedWatch same = watch();
    ASSERT_EQ(same.events.size(), 1);
    EXPECT_EQ(same.events[0].source, WatchSource::cacheRevalidating);
    // One request for the first read and one for the silent revalidation, which shows that the
    // second read did go to the network although it gave no event of its own.
    EXPECT_EQ(inner->requests().size(), 2);
    EXPECT_EQ(inner->requests()[1].url, items);

    inner->otherwise.body = "v2";
    const CollectedWatch changed = watch();
    // A revalidation that brings a different body adds a second event: the stored v1 first, then
    // v2 from the network.
    ASSERT_EQ(changed.events.size(), 2);
    EXPECT_EQ(changed.events[0].response.body, "v1");
    EXPECT_EQ(changed.events[0].source, WatchSource::cacheRevalidating);
    EXPECT_EQ(changed.events[1].response.body, "v2");
    EXPECT_EQ(changed.events[1].source, WatchSource::network);
    EXPECT_EQ(store->entries[itemsKey].body, "v2");
}

TEST_F(Swr, WhileAKeyRevalidatesFurtherReadsAreAnsweredFromTheStoreOnly)
{
    store->entries.insert(itemsKey, cachedAnswer(200, "old"));
    // The delay keeps the revalidation in flight while the second watch starts and ends.
    inner->otherwise = {.status = 200, .body = "new", .delay = 100ms};

    // Must start before the other watch, because the first read is the one that takes the key's
    // revalidation mark.
    auto revalidating = collectWatch(client.watchGet(items));
    // Awaited without moving the clock, so it can end only if it doesn't wait for the revalidation
    // in flight.
    const CollectedWatch meanwhile = watch();
    time.advance(100ms);
    const CollectedWatch first = awaitTask(std::move(revalidating));

    ASSERT_EQ(meanwhile.events.size(), 1);
    EXPECT_EQ(meanwhile.events[0].source, WatchSource::cacheOnly);
    EXPECT_EQ(meanwhile.events[0].response.body, "old");
    ASSERT_EQ(first.events.size(), 2);
    // Two reads share a single request.
    EXPECT_EQ(inner->requests().size(), 1);

    // Once it has ended, the next read revalidates again.
    inner->otherwise.delay = 0ms;
    const CollectedWatch later = watch();
    // The store now holds "new" and the network says the same, so the stored answer is the one
    // event.
    ASSERT_EQ(later.events.size(), 1);
    EXPECT_EQ(later.events[0].source, WatchSource::cacheRevalidating);
}

TEST_F(Swr, AnAnswerOutside2xxIsNotStoredAndLeavesTheStoredOne)
{
    inner->otherwise = {.status = 404, .body = "gone"};
    // Nothing is stored yet, so the 404 goes to the outer step, which throws, and the store stays
    // empty.
    EXPECT_THROW(awaitTask(client.get(items)), HttpStatusException);
    EXPECT_TRUE(store->entries.isEmpty());

    store->entries.insert(itemsKey, cachedAnswer(200, "kept"));
    const CollectedWatch watched = watch();
    // Here the caller already has the stored answer when the 404 arrives. The failure is reported
    // after the event instead of replacing it.
    ASSERT_EQ(watched.events.size(), 1);
    EXPECT_EQ(watched.events[0].response.body, "kept");
    EXPECT_NE(watched.error, nullptr); // the failed revalidation, after the stored answer
    EXPECT_EQ(store->entries[itemsKey].body, "kept");
}

TEST_F(Swr, AFailedRevalidationClearsItsMark)
{
    store->entries.insert(itemsKey, cachedAnswer(200, "kept"));
    inner->otherwise = {.error = std::make_exception_ptr(TransportError("Connection refused", items))};

    // The stored answer is served, then its revalidation fails on the transport.
    const CollectedWatch failed = watch();
    EXPECT_NE(errorAs<TransportError>(failed.error), nullptr);

    inner->otherwise = {.status = 200, .body = "kept"};
    const CollectedWatch next = watch();
    ASSERT_EQ(next.events.size(), 1);
    // A mark left behind by the failure would make this cacheOnly, and the key would not be
    // refreshed again.
    EXPECT_EQ(next.events[0].source, WatchSource::cacheRevalidating);
    EXPECT_EQ(inner->requests().size(), 2);
}

// Fails once after the rest of the chain has answered, dropping the answer and its revalidation.
class FailsAfterNext final : public HttpMiddleware {
public:
    QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override
    {
        // Waits for the inner steps first, so the store step has already served its answer and
        // handed back a revalidation when the throw destroys both.
        MiddlewareResponse result = co_await next(context);
        // Reads the flag and clears it in one step: the first call throws, later ones pass the
        // result through.
        if (std::exchange(_armed, false))
            throw TransportError("outer step failed", QUrl());
        co_return result;
    }

private:
    bool _armed = true;
};

TEST_F(Swr, ARevalidationDroppedByAnOuterStepStillLetsTheKeyRevalidateLater)
{
    store->entries.insert(itemsKey, cachedAnswer(200, "old"));
    inner->otherwise = {.status = 200, .body = "new"};
    // The failing step is listed first and therefore wraps the store step; the other way round no
    // revalidation would exist yet when it throws.
    MiddlewareClient guarded(inner, {std::make_shared<FailsAfterNext>(), std::make_shared<SwrMiddleware>(store)});

    EXPECT_THROW(awaitTask(guarded.get(items)), TransportError);
    // Gives leftover background work the chance to run, so the empty request list proves that the
    // dropped revalidation is gone and not just late.
    time.flush();
    EXPECT_TRUE(inner->requests().isEmpty());

    // If the mark had outlived the dropped revalidation, this read would still return "old" but
    // send no request, and the store would keep "old".
    EXPECT_EQ(awaitTask(guarded.get(items)).body, "old");
    time.flush();
    EXPECT_EQ(inner->requests().size(), 1);
    EXPECT_EQ(store->entries[itemsKey].body, "new");
}

TEST_F(Swr, SkippingTheCacheBypassesTheStoreAndTheHeaderGoesOn)
{
    store->entries.insert(itemsKey, cachedAnswer(200, "stored"));
    inner->otherwise = {.status = 200, .body = "fresh"};

    const CachedResponse response = awaitTask(client.get(items, {{"X-Skip-Cache", "true"}}));

    EXPECT_EQ(response.body, "fresh");
    // Neither counter moves although a matching entry exists, so skipping covers the write as well
    // as the read.
    EXPECT_EQ(store->reads, 0);
    EXPECT_EQ(store->writes, 0);
    ASSERT_EQ(inner->requests().size(), 1);
    EXPECT_EQ(inner->requests()[0].headers.value(u"X-Skip-Cache"), "true");

    // Only "true" skips (that read is revalidated and written); a POST never touches the store.
    awaitTask(client.get(items, {{"X-Skip-Cache", "false"}}));
    awaitTask(client.post(items, "x"));
    // The get returns with the stored answer, before its revalidation has written anything. The
    // flush lets that write happen, which makes one read and one write, with nothing added by the
    // POST.
    time.flush();
    EXPECT_EQ(store->reads, 1);
    EXPECT_EQ(store->writes, 1);
}

TEST_F(Swr, AStoreThatFailsNeverFailsTheRequest)
{
    store->readError = std::make_exception_ptr(StoreFailure());
    store->writeError = std::make_exception_ptr(StoreFailure());
    inner->otherwise = {.status = 200, .body = "from the network"};

    // The query holds a token so that the comparison below also proves it stays out of the log.
    const CollectedWatch watched = watch(QUrl("https://api.test/items?token=secret"));

    ASSERT_EQ(watched.events.size(), 1);
    EXPECT_EQ(watched.events[0].response.body, "from the network");
    EXPECT_EQ(watched.events[0].source, WatchSource::network);
    // Compares the whole list, so the order counts, read failure before write failure, and one
    // extra warning fails the test.
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList({"[SwrMiddleware] Cache read failed for GET https://api.test/items, fetching instead: "
                           "StoreFailure: disk I/O error",
                           "[SwrMiddleware] Cache write failed for GET https://api.test/items: StoreFailure: disk "
                           "I/O error"}));
}

// A stored answer that could not be the back end's 2xx is a miss: dropped with a warning naming why,
// and the back end's answer is the one read.
TEST_F(Swr, AStoredAnswerThatCannotBeServedIsDroppedAndFetched)
{
    // The body is "stored", 6 bytes, in every case; the lengths in the table are to be read
    // against that.
    const auto damaged = [](int status, std::optional<qint64> length, bool redirect, HttpHeaders headers = {}) {
        CachedResponse response = cachedAnswer(status, "stored");
        response.contentLength = length;
        response.isRedirect = redirect;
        response.headers = std::move(headers);
        return response;
    };
    // With a 6-byte body, a length of 7 or -1 is refused while 3 and 6 are served. A status
    // outside 2xx is refused whatever else the entry says, and a redirect needs a location, whose
    // header name may be in lower case.
    const struct {
        const char* name;
        CachedResponse stored;
        const char* reason; // none: served as stored
    } cases[] = {
        {"status 999 and a huge length", damaged(999, 999'999'999, false), "status 999 is never stored"},
        {"a 302 with a location", damaged(302, {}, true, {{"Location", "https://api.test/b"}}),
         "status 302 is never stored"},
        {"a 404", damaged(404, {}, false), "status 404 is never stored"},
        {"a length past the body", damaged(200, 7, false), "content length 7 for a body of 6 bytes"},
        {"a negative length", damaged(200, -1, false), "content length -1 for a body of 6 bytes"},
        {"a redirect without a location", damaged(200, {}, true), "a redirect without a location"},
        // A compressed answer's length is shorter than its body.
        {"a shorter length", damaged(200, 3, false), nullptr},
        {"a redirect with a location", damaged(200, 6, true, {{"location", "https://api.test/b"}}), nullptr},
    };
    inner->otherwise = {.status = 200, .body = "fresh"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Replaces the "fresh" entry that the case before left under the same key.
        store->entries.insert(itemsKey, c.stored);
        const CollectedWatch watched = watch();
        ASSERT_FALSE(watched.error) << describe(watched.error).toStdString();
        // A dropped entry gives one event, from the network. A served one gives two, the stored
        // answer and then the differing "fresh" from its revalidation.
        ASSERT_EQ(watched.events.size(), c.reason ? 1 : 2);
        EXPECT_EQ(watched.events.last().response.body, "fresh");
        EXPECT_EQ(store->entries.value(itemsKey).body, "fresh");
        if (c.reason) {
            EXPECT_EQ(watched.events[0].source, WatchSource::network);
            EXPECT_EQ(log.lines(LogLevel::warning),
                      QStringList("[SwrMiddleware] Dropped an unreadable cached answer for GET https://api.test/items, "
                                  "fetching instead: " +
                                  QString::fromLatin1(c.reason)));
        } else {
            EXPECT_EQ(watched.events[0].response.body, "stored");
            EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
        }
    }
    // Six of the eight cases name a reason, and each of them removes its entry once.
    EXPECT_EQ(store->removals, 6);
}

TEST_F(Swr, AnAnswerFetchedAcrossAClearIsNotStored)
{
    inner->otherwise = {.status = 200, .body = "previous account", .delay = 100ms};

    auto fetching = client.get(items);
    time.advance(50ms);
    // Falls halfway through the fetch: sent at 0 ms, cleared at 50 ms, answered at 100 ms.
    store->clear();
    time.advance(50ms);

    // The caller still gets the answer it asked for; only storing it is given up.
    EXPECT_EQ(awaitTask(std::move(fetching)).body, "previous account");
    EXPECT_TRUE(store->entries.isEmpty());
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(log.lines(LogLevel::debug),
              QStringList({"[SwrMiddleware] Not caching GET https://api.test/items: the cache was cleared while "
                           "it was fetched"}));
}

// The revalidation carries the credentials of the request it refreshes, so the fence of that request
// holds for it even when it starts after the clear.
TEST_F(Swr, ARevalidationOfAnAnswerServedBeforeAClearIsNotStored)
{
    store->entries.insert(itemsKey, cachedAnswer(200, "old"));
    inner->otherwise = {.status = 200, .body = "previous account"};

    // Uses send so that the answer is in hand while its revalidation is still waiting; the clear
    // then falls between the two.
    const StreamedResponse served = awaitTask(client.send(getRequest(items.toString())));
    store->clear();
    time.flush();

    // Read after the clear, so the served body can't depend on the entry still being in the store.
    EXPECT_EQ(awaitTask(ByteStream::readAll(served.body)), "old");
    EXPECT_EQ(inner->requests().size(), 1); // the revalidation ran
    EXPECT_TRUE(store->entries.isEmpty());
    EXPECT_EQ(log.lines(LogLevel::debug).size(), 1);
}

TEST_F(Swr, ARevalidationWritesTheContextMarks)
{
    // The steps keep a raw pointer to this list, so it is declared before them and outlives them.
    QStringList trace;
    auto outer = std::make_shared<RecordingStep>("outer", &trace);
    auto innerStep = std::make_shared<RecordingStep>("inner", &trace);
    // One recorder on either side of the store step: the outer one sees the read and the
    // revalidation, the inner one just what is passed on towards the network.
    MiddlewareClient recorded(inner, {outer, std::make_shared<SwrMiddleware>(store), innerStep});
    store->entries.insert(itemsKey, cachedAnswer(200, "old"));
    inner->otherwise = {.status = 200, .body = "old"};

    awaitTask(collectWatch(recorded.watchGet(items)));

    ASSERT_EQ(outer->seen.size(), 2);
    // The recorder copied this context before the store step ran, so the mark is visible here only
    // because copies of a context share their marks.
    EXPECT_TRUE(outer->seen[0].isFromCache());
    EXPECT_EQ(outer->seen[0].metadata().value("swr:cacheKey"), itemsKey);
    ASSERT_EQ(innerStep->seen.size(), 1); // only the revalidation went on
    const MiddlewareContext& revalidation = innerStep->seen[0];
    EXPECT_TRUE(revalidation.isBackground());
    // The background copy has marks of its own: it doesn't inherit the from-cache mark of the read
    // it came from.
    EXPECT_FALSE(revalidation.isFromCache());
    EXPECT_EQ(revalidation.metadata().value("swr:revalidating"), QVariant(true));
    EXPECT_EQ(revalidation.metadata().value("swr:cacheKey"), itemsKey);
}

} // namespace
} // namespace qb
