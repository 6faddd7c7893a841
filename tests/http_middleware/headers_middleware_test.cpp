#include "http_middleware/headers_middleware.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/http/fake_http_client.h"
#include "test_steps.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

QList<HttpHeaders::Field> sentHeaders(const FakeHttpClient& inner)
{
    return inner.requests().isEmpty() ? QList<HttpHeaders::Field>() : inner.requests().last().headers.fields();
}

HttpHeaders bearerFor(const QString& token)
{
    return token.isEmpty() ? HttpHeaders() : HttpHeaders{{"Authorization", "Bearer " + token}};
}

TEST(HeadersMiddleware, AddsOnlyHeadersTheRequestDoesNotHaveInAnyCase)
{
    QString token = "t0k";
    auto inner = std::make_shared<FakeHttpClient>();
    MiddlewareClient client(
        inner, {std::make_shared<HeadersMiddleware>(HttpHeaders{{"Accept", "application/json"}}),
                std::make_shared<HeadersMiddleware>(HttpHeaders{{"User-Agent", "quillbay/1.0.0/windows"}}),
                std::make_shared<HeadersMiddleware>([&token](const HttpRequest&) { return bearerFor(token); })});

    awaitTask(client.get(QUrl("https://api.test/a")));
    EXPECT_EQ(sentHeaders(*inner), (QList<HttpHeaders::Field>{{"Accept", "application/json"},
                                                              {"User-Agent", "quillbay/1.0.0/windows"},
                                                              {"Authorization", "Bearer t0k"}}));

    awaitTask(client.get(QUrl("https://api.test/a"), {{"accept", "text/csv"}, {"authorization", "Bearer own"}}));
    EXPECT_EQ(sentHeaders(*inner),
              (QList<HttpHeaders::Field>{
                  {"accept", "text/csv"}, {"authorization", "Bearer own"}, {"User-Agent", "quillbay/1.0.0/windows"}}));

    token.clear();
    awaitTask(client.get(QUrl("https://api.test/a")));
    EXPECT_FALSE(inner->requests().last().headers.contains(u"Authorization"));
}

QCoro::Task<HttpHeaders> slowHeaders(HttpRequest request)
{
    co_return HttpHeaders{{"X-Path", request.url.path()}};
}

QCoro::Task<HttpHeaders> failingHeaders(HttpRequest request)
{
    throw TransportError("no token service", request.url);
    co_return HttpHeaders();
}

TEST(HeadersMiddleware, WaitsForAnAsynchronousProviderAndFailsWithItBeforeSending)
{
    auto inner = std::make_shared<FakeHttpClient>();
    MiddlewareClient client(inner,
                            {std::make_shared<HeadersMiddleware>(HeadersMiddleware::AsyncProvider(slowHeaders))});
    awaitTask(client.get(QUrl("https://api.test/p")));
    EXPECT_EQ(sentHeaders(*inner), (QList<HttpHeaders::Field>{{"X-Path", "/p"}}));

    MiddlewareClient failing(inner,
                             {std::make_shared<HeadersMiddleware>(HeadersMiddleware::AsyncProvider(failingHeaders))});
    EXPECT_THROW(awaitTask(failing.get(QUrl("https://api.test/p"))), TransportError);
    EXPECT_EQ(inner->requests().size(), 1);
}

} // namespace
} // namespace qb
