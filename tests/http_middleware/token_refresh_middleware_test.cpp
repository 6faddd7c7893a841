/*
 * Sends requests through a chain of bearer header, token refresh and status check that ends in a
 * fake client, then checks how often the token is refreshed, what is sent and what reaches the
 * caller. A test sets the stored token, the refresher or the fake answer, builds one client and
 * moves the fake clock by hand. The header provider, the refresh step and the assertions share one
 * storage, so a refreshed token shows up in all of them. Requests meant to join one refresh go
 * through the same client, which holds a single refresh middleware.
 */
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/http_status_exception.h"
#include "http_middleware/headers_middleware.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "http_middleware/token_refresh_middleware.h"
#include "http_middleware/token_storage.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/http/fake_http_client.h"
#include "support/http/problem_answer.h"
#include "support/http/settle.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace qb {
namespace {

using namespace std::chrono_literals;

// What the refresher yields after a while: a token, nothing, or an error.
QCoro::Task<std::optional<QString>> refreshAfter(std::chrono::milliseconds delay, std::optional<QString> token,
                                                 std::exception_ptr error)
{
    // A zero delay skips the sleep, so the task is done without the clock being moved; tests that
    // use 0ms await their requests directly.
    if (delay.count() > 0)
        co_await Sleeper::current().sleep(delay);
    // The error wins over the token. It is thrown inside the coroutine, so it comes out where the
    // task is awaited and not where the refresher is called.
    if (error)
        std::rethrow_exception(error);
    co_return token;
}

// The bearer header, the refresh and the status check, as in the global chain.
class TokenRefresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts the notifications of the storage, so a test can tell one store of a shared
        // refresh from several.
        QObject::connect(storage.get(), &Notifier::changed, [this] { ++changes; });
        // Accepts "Bearer fresh" only; anything else is expired, no token at all is "NO_TOKEN".
        inner->answer = [](const HttpRequest& request) {
            const QString bearer = authorization(request);
            if (bearer.isEmpty())
                return FakeHttpClient::Reply{.status = 401, .body = problem(401, "NO_TOKEN")};
            if (bearer != QLatin1String("Bearer fresh"))
                return FakeHttpClient::Reply{.status = 401, .body = problem(401, "EXPIRED_TOKEN")};
            return FakeHttpClient::Reply{.status = 200, .body = "ok"};
        };
    }
    // Runs while the clock, the fake client and the counters that the callbacks point to still
    // exist; they are destroyed only after this.
    void TearDown() override { settle(time); }

    // Each call builds a new chain with its own refresh middleware, over the fixture's one fake
    // client and one storage.
    MiddlewareClient client()
    {
        // The token is looked up on each call, not fixed when the client is built. An empty token
        // gives no header at all instead of a bare "Bearer ", which is what lets the tests check
        // that the Authorization header is absent.
        const auto bearer = [storage = storage](const HttpRequest&) {
            return storage->accessToken().isEmpty()
                       ? HttpHeaders{}
                       : HttpHeaders{{"Authorization", QStringLiteral("Bearer ") + storage->accessToken()}};
        };
        return MiddlewareClient(inner, {std::make_shared<HeadersMiddleware>(HeadersMiddleware::Provider(bearer)),
                                        std::make_shared<TokenRefreshMiddleware>(storage,
                                                                                 [this] {
                                                                                     // Counted before the refresher is called, so a
                                                                                     // refresher that reads the counter sees 1 on its
                                                                                     // first run. The member is looked up at call time
                                                                                     // too, so a test may replace it after the client is
                                                                                     // built.
                                                                                     ++refreshes;
                                                                                     return refresh();
                                                                                 }),
                                        std::make_shared<ThrowOnNon2xxMiddleware>()});
    }

    // Keeps lines of both the middleware and the storage, since "Token" is part of either tag.
    QStringList tokenLines() const { return log.lines().filter(QStringLiteral("Token")); }

    // Declared first, so it is built before the other members and destroyed after them.
    FakeTime time;
    LogCapture log;
    std::shared_ptr<FakeHttpClient> inner = std::make_shared<FakeHttpClient>();
    std::shared_ptr<TokenStorage> storage = std::make_shared<TokenStorage>();
    // The default takes 100 ms, which leaves time for further requests to join the refresh before
    // it ends.
    std::function<QCoro::Task<std::optional<QString>>()> refresh = [] {
        return refreshAfter(100ms, QStringLiteral("fresh"), nullptr);
    };
    int refreshes = 0;
    int changes = 0;
};

TEST_F(TokenRefresh, TenExpiredAtOnceShareOneRefreshAndRetryOnceEach)
{
    storage->setAccessToken("stale");
    // Seeding the stale token is not part of what is measured, so the counter and the log start
    // over here.
    changes = 0;
    log.clear();
    auto c = client();

    std::vector<QCoro::Task<CachedResponse>> sends;
    // A task starts running when it is created, so all ten requests are under way before the clock
    // moves.
    for (int i = 0; i < 10; ++i)
        sends.push_back(c.get(QUrl(QStringLiteral("https://api.test/items/%1").arg(i))));
    // Exactly the default refresher's delay: the refusals take no time of their own here, so
    // refresh and retries must be complete at 100 ms.
    time.advance(100ms);

    for (auto& send : sends) {
        ASSERT_TRUE(send.isReady());
        EXPECT_EQ(awaitTask(std::move(send)).body, "ok");
    }
    EXPECT_EQ(refreshes, 1);
    // Ten refused sends and ten retries. A request that retried twice or not at all would change
    // the total.
    ASSERT_EQ(inner->requests().size(), 20);
    // The order matters as well: entries 0 to 9 carry the stale token and 10 to 19 the fresh one,
    // so no retry went out before the refresh ended.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(authorization(inner->requests()[i]), i < 10 ? "Bearer stale" : "Bearer fresh") << i;
    EXPECT_EQ(storage->accessToken(), "fresh");
    EXPECT_EQ(changes, 1);
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.count("[TokenRefreshMiddleware] Token expired, refreshing..."), 10);
    // All ten find the token expired, but one of them starts the refresh, which leaves nine to
    // wait.
    EXPECT_EQ(lines.count("[TokenRefreshMiddleware] Waiting for in-flight refresh"), 9);
    EXPECT_EQ(lines.count("[TokenRefreshMiddleware] Token refreshed, retrying request"), 10);
    EXPECT_EQ(lines.count("[TokenStorage] Access token updated"), 1);
}

// Refusals of one stale token that arrive after its refresh has ended retry with the stored token;
// only a refusal of the token the storage holds refreshes again.
TEST_F(TokenRefresh, ALateRefusalOfAReplacedTokenRetriesWithTheStoredOneWithoutARefresh)
{
    storage->setAccessToken("stale");
    QStringList accepted = {QStringLiteral("Bearer fresh")};
    // "/late/<ms>" answers after that many milliseconds.
    inner->answer = [&accepted](const HttpRequest& request) {
        // The path "/late/150" splits into an empty part, "late" and "150", so section 2 is the
        // delay.
        const int delay = request.url.path().section(QLatin1Char('/'), 2).toInt();
        // The list is captured by reference, so changing it later in the test changes what the
        // fake accepts. Only refusals are delayed.
        if (!accepted.contains(authorization(request)))
            return FakeHttpClient::Reply{
                .status = 401, .body = problem(401, "EXPIRED_TOKEN"), .delay = std::chrono::milliseconds(delay)};
        return FakeHttpClient::Reply{.status = 200, .body = "ok"};
    };
    // The counter has already been raised when this runs: the first refresh sees 1 and yields
    // "fresh", the second sees 2 and yields "fresher".
    refresh = [this] { return refreshAfter(100ms, refreshes == 1 ? "fresh" : "fresher", nullptr); };
    auto c = client();

    // Five sent at once; the refresh ends at 100 ms, before the last three refusals arrive.
    std::vector<QCoro::Task<CachedResponse>> sends;
    // The refusal at 0 ms starts the refresh and the one at 50 ms joins it. Those at 150, 250 and
    // 300 ms refer to a token that has been replaced by then.
    for (const int delay : {0, 50, 150, 250, 300})
        sends.push_back(c.get(QUrl(QStringLiteral("https://api.test/late/%1").arg(delay))));
    time.advance(300ms);
    for (auto& send : sends) {
        ASSERT_TRUE(send.isReady());
        EXPECT_EQ(awaitTask(std::move(send)).body, "ok");
    }
    EXPECT_EQ(refreshes, 1);
    // Five refused sends plus one retry each.
    ASSERT_EQ(inner->requests().size(), 10);
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(authorization(inner->requests()[i]), "Bearer fresh") << i;
    EXPECT_EQ(storage->accessToken(), "fresh");

    // The stored token itself refused: that is a new refresh.
    accepted = {QStringLiteral("Bearer fresher")};
    auto later = c.get(QUrl("https://api.test/late/0"));
    // The refusal comes at once, so these 100 ms cover the second refresh.
    time.advance(100ms);
    EXPECT_EQ(awaitTask(std::move(later)).body, "ok");
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(authorization(inner->requests().last()), "Bearer fresher");
}

// With nothing stored, the refresh comes before the first send, so no request is spent on a
// certain refusal.
TEST_F(TokenRefresh, AnEmptyStorageAsksForATokenFirstAndSharesTheRefresh)
{
    auto c = client();
    auto first = c.get(QUrl("https://api.test/a"));
    auto second = c.get(QUrl("https://api.test/b"));
    time.advance(100ms);

    EXPECT_EQ(awaitTask(std::move(first)).body, "ok");
    EXPECT_EQ(awaitTask(std::move(second)).body, "ok");
    EXPECT_EQ(refreshes, 1);
    // Two requests for two calls: neither was sent without a token and then repeated.
    ASSERT_EQ(inner->requests().size(), 2);
    EXPECT_EQ(authorization(inner->requests()[1]), "Bearer fresh");
    // The whole list is compared, so it also proves that no "Token expired" or "retrying" line
    // appears. The single waiting line belongs to the second request.
    EXPECT_EQ(tokenLines(), QStringList({"[TokenRefreshMiddleware] Waiting for in-flight refresh",
                                         "[TokenStorage] Access token updated"}));
}

TEST_F(TokenRefresh, NobodySignedInGoesWithoutATokenAndNoTokenIsNotRefreshed)
{
    // Yielding nothing without an error stands for having no session to refresh.
    refresh = [] { return refreshAfter(0ms, std::nullopt, nullptr); };
    auto c = client();

    try {
        awaitTask(c.get(QUrl("https://api.test/me")));
        FAIL() << "no error";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.code, ApiErrorCode::noToken);
    }
    // The one refresh is the attempt before sending. The NO_TOKEN refusal that follows does not
    // cause another.
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(inner->requests().size(), 1);
    EXPECT_FALSE(inner->requests()[0].headers.contains(u"Authorization"));
    EXPECT_TRUE(storage->accessToken().isEmpty());
}

TEST_F(TokenRefresh, ARefresherThatFailsLeavesTheRequestWithoutATokenAndIsAskedAgainNextTime)
{
    refresh = [] {
        return refreshAfter(
            0ms, std::nullopt,
            std::make_exception_ptr(TransportError("Connection refused", QUrl("https://id.test/token"))));
    };
    // Answers 200 with or without a token, so the outcome depends only on the request being sent
    // despite the failed refresh.
    inner->answer = [](const HttpRequest&) { return FakeHttpClient::Reply{.status = 200, .body = "public"}; };
    auto c = client();

    EXPECT_EQ(awaitTask(c.get(QUrl("https://api.test/public"))).body, "public");
    EXPECT_EQ(awaitTask(c.get(QUrl("https://api.test/public"))).body, "public");

    // One attempt per request: the first failure is not kept as an answer for the second.
    EXPECT_EQ(refreshes, 2);
    for (const HttpRequest& sent : inner->requests())
        EXPECT_FALSE(sent.headers.contains(u"Authorization"));
    // The list constructor takes a count and a value, so this expects the same error line twice
    // and no other error.
    EXPECT_EQ(log.lines(LogLevel::error),
              QStringList(2, "[TokenRefreshMiddleware] Refresh failed: TransportError: Connection refused, "
                             "uri=https://id.test/token"));
}

// One row of the rejection table: the answer of the server and the refresher on the left, the
// expected effects after them. The expected last line is empty when the middleware should log
// nothing.
struct RejectionCase {
    const char* name;
    std::optional<QString> refreshed; // what the refresher yields
    int status;
    const char* code;
    int refreshes;
    int requests;        // sent in all
    ApiErrorCode raised; // what reaches the caller
    const char* lastLine;
};

class Rejection : public TokenRefresh, public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(Rejection, AnExpiredOrInvalidTokenIsRefreshedOnceWhateverTheStatus)
{
    const RejectionCase& p = GetParam();
    storage->setAccessToken("stale");
    refresh = [refreshed = p.refreshed] { return refreshAfter(0ms, refreshed, nullptr); };
    // Refuses whatever token is sent, so a retry fails just as the first send did.
    inner->answer = [&p](const HttpRequest&) {
        return FakeHttpClient::Reply{.status = p.status, .body = problem(p.status, p.code)};
    };
    auto c = client();

    try {
        awaitTask(c.get(QUrl("https://api.test/me")));
        FAIL() << "no error";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.code, p.raised);
    }
    EXPECT_EQ(refreshes, p.refreshes);
    ASSERT_EQ(inner->requests().size(), p.requests);
    // Only rows with a retry have a refreshed token; the optional must not be dereferenced for the
    // others.
    if (p.requests == 2) {
        EXPECT_EQ(authorization(inner->requests()[1]), "Bearer " + *p.refreshed);
    }
    // The filter matches plain text, so the brackets are literal and the lines of the storage are
    // left out.
    const QStringList lines = log.lines().filter("[TokenRefreshMiddleware]");
    EXPECT_EQ(lines.isEmpty() ? QString() : lines.last(), p.lastLine);
}

INSTANTIATE_TEST_SUITE_P(
    TokenRefreshMiddleware, Rejection,
    ::testing::Values(
        // The retry meets the same answer: it reaches the caller, with no second refresh.
        RejectionCase{"RetryExpiredAgain", QStringLiteral("other"), 401, "EXPIRED_TOKEN", 1, 2,
                      ApiErrorCode::expiredToken, "[TokenRefreshMiddleware] Token refreshed, retrying request"},
        RejectionCase{"InvalidOn403", QStringLiteral("other"), 403, "INVALID_TOKEN", 1, 2, ApiErrorCode::invalidToken,
                      "[TokenRefreshMiddleware] Token refreshed, retrying request"},
        // No token to retry with: the first answer's error.
        RejectionCase{"NothingRefreshed", std::nullopt, 401, "EXPIRED_TOKEN", 1, 1, ApiErrorCode::expiredToken,
                      "[TokenRefreshMiddleware] Failed to refresh token"},
        // Other codes pass unchanged, with no refresh at all.
        RejectionCase{"OtherCode", std::nullopt, 401, "NO_TOKEN", 0, 1, ApiErrorCode::noToken, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenRefresh, OtherFailuresPassUnchanged)
{
    storage->setAccessToken("stale");
    // The body is plain text without a problem code, and the caller gets the plain status
    // exception instead of an ApiError.
    inner->answer = [](const HttpRequest&) { return FakeHttpClient::Reply{.status = 500, .body = "down"}; };
    auto c = client();

    EXPECT_THROW(awaitTask(c.get(QUrl("https://api.test/me"))), HttpStatusException);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(inner->requests().size(), 1);
}

// Unlike the TransportError above, which is logged while the request goes on without a token, a
// logic_error reaches both callers and nothing is sent.
TEST_F(TokenRefresh, AFaultOfTheRefresherFailsEveryRequestThatJoinedIt)
{
    refresh = [] { return refreshAfter(100ms, std::nullopt, std::make_exception_ptr(std::logic_error("bug"))); };
    auto c = client();

    auto first = c.get(QUrl("https://api.test/a"));
    auto second = c.get(QUrl("https://api.test/b"));
    time.advance(100ms);

    EXPECT_THROW(awaitTask(std::move(first)), std::logic_error);
    EXPECT_THROW(awaitTask(std::move(second)), std::logic_error);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(inner->requests().isEmpty());
    // Nothing is remembered: the next request asks again.
    refresh = [] { return refreshAfter(0ms, QStringLiteral("fresh"), nullptr); };
    // The same client works again, because its callback picks up the refresher that has just been
    // replaced.
    EXPECT_EQ(awaitTask(c.get(QUrl("https://api.test/c"))).body, "ok");
    EXPECT_EQ(refreshes, 2);
}

} // namespace
} // namespace qb
