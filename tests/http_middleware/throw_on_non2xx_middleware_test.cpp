/*
 * Checks that ThrowOnNon2xxMiddleware lets 2xx answers through and turns the rest into typed
 * errors. A scripted answer passes through a client with that single step, and the table test
 * reduces either result to one string, the body or the error's text, so that a row can state both
 * the error type and its wording. A problem-details body gives an ApiError, other bodies an
 * HttpStatusException, whose fields the last test reads one by one.
 */
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/http_status_exception.h"
#include "http_middleware/middleware_client.h"
#include "http_middleware/throw_on_non2xx_middleware.h"
#include "support/await_task.h"
#include "support/http/fake_http_client.h"
#include "test_steps.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

struct StatusCase {
    const char* name;
    int status;
    QByteArray body;
    // What the caller gets: the answer's body, or the error's text form.
    QString outcome;
};

class ThrowOnNon2xx : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ThrowOnNon2xx, TurnsAnswersOutside2xxIntoTypedErrors)
{
    const StatusCase& c = GetParam();
    auto inner = std::make_shared<FakeHttpClient>();
    inner->otherwise = {.status = c.status, .body = c.body};
    MiddlewareClient client(inner, {std::make_shared<ThrowOnNon2xxMiddleware>()});

    QString outcome;
    // Catching the common base accepts both error types, and the text tells them apart. An error
    // that isn't an AppException escapes and fails the test.
    try {
        outcome = QString::fromUtf8(awaitTask(client.get(QUrl("https://api.test/items?cursor=2"))).body);
    } catch (const AppException& e) {
        outcome = e.toString();
    }
    // Compared as std::string so that googletest prints a mismatch as readable text.
    EXPECT_EQ(outcome.toStdString(), c.outcome.toStdString());
}

// The 409 body has a code but no status, so it stays a plain HTTP error with the body quoted. An
// empty body adds no line after the URL, as the 304 shows. In the last row 0xE9 followed by a
// space is not valid UTF-8, so the whole body is read one byte per character: 0xE9 becomes U+00E9
// and 0xC3 becomes U+00C3.
INSTANTIATE_TEST_SUITE_P(
    StatusMiddleware, ThrowOnNon2xx,
    ::testing::Values(
        StatusCase{"NoContentPasses", 204, "", ""},
        StatusCase{"ProblemDetails", 404,
                   R"({"type": "about:blank", "status": 404, "code": "NOT_FOUND", "detail": "no such item"})",
                   "ApiError(code: NOT_FOUND, status: 404, detail: no such item)"},
        StatusCase{"HtmlBody", 502, "<html>Bad gateway</html>",
                   "HTTP 502 for GET https://api.test/items?cursor=2\n<html>Bad gateway</html>"},
        StatusCase{"CodeWithoutStatus", 409, R"({"code": "CONFLICT", "detail": "x"})",
                   "HTTP 409 for GET https://api.test/items?cursor=2\n{\"code\": \"CONFLICT\", \"detail\": \"x\"}"},
        StatusCase{"NotModifiedIsAnErrorToo", 304, "", "HTTP 304 for GET https://api.test/items?cursor=2"},
        StatusCase{"Utf8Body", 500, "caf\xc3\xa9",
                   QString::fromUtf8("HTTP 500 for GET https://api.test/items?cursor=2\ncafé")},
        StatusCase{"InvalidUtf8ReadByteByByte", 500, "caf\xe9 \xc3",
                   QStringLiteral("HTTP 500 for GET https://api.test/items?cursor=2\ncaf") + QChar(0xe9) + QChar(' ') +
                       QChar(0xc3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThrowOnNon2xxMiddleware, TheErrorsCarryStatusMethodUrlAndBody)
{
    auto inner = std::make_shared<FakeHttpClient>();
    inner->otherwise = {.status = 503, .body = "busy"};
    MiddlewareClient client(inner, {std::make_shared<ThrowOnNon2xxMiddleware>()});

    try {
        awaitTask(client.deleteResource(QUrl("https://api.test/items/7")));
        // Reached only when nothing was thrown; without it a missing error would let the test
        // pass.
        FAIL() << "no error";
    } catch (const HttpStatusException& e) {
        EXPECT_EQ(e.status, 503);
        EXPECT_EQ(e.method, "DELETE");
        EXPECT_EQ(e.url, QUrl("https://api.test/items/7"));
        EXPECT_EQ(e.body, "busy");
    }
}

} // namespace
} // namespace qb
