/*
 * Checks how server error bodies are parsed into ApiError and how the network exceptions print
 * themselves. Parsing is strict about the required fields, where a missing or mistyped one gives
 * no result, but forgiving about the optional ones, which are simply left empty. Codes are tested
 * in both directions between their wire text and the enum. The fixture sets the process's time
 * zone because the `until` moment is printed in local time.
 */
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/http_status_exception.h"
#include "core/utils/errors/response_exceptions.h"

#include <QtGlobal>
#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace std::chrono_literals;

class NetworkErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        _tz = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // The C library keeps the zone it has read, so a changed TZ takes effect reliably only
        // after tzset; TearDown needs the same call.
        tzset();
    }
    void TearDown() override
    {
        qputenv("TZ", _tz);
        tzset();
    }

private:
    QByteArray _tz;
};

TEST_F(NetworkErrors, TryParseReadsWholeProblemsAndNothingElse)
{
    const auto taken =
        ApiError::tryParse(R"({"type": "about:blank", "status": 409, "code": "USERNAME_TAKEN", "detail": "x"})");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->code, ApiErrorCode::usernameTaken);
    EXPECT_EQ(taken->status, 409);
    // The optional fields were absent, so they stay empty and are left out of the printed text
    // below.
    EXPECT_FALSE(taken->rule);
    EXPECT_FALSE(taken->until);
    EXPECT_EQ(taken->toString(), QStringLiteral("ApiError(code: USERNAME_TAKEN, status: 409, detail: x)"));

    // An unfamiliar code does not spoil the problem: it still parses, with the code set to
    // unknown.
    const auto unknown = ApiError::tryParse(R"({"type": "t", "status": 500, "code": "MOON_PHASE", "detail": "d"})");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->code, ApiErrorCode::unknown);

    // Each text fails for its own reason: a required field is missing, the status is a string, the
    // JSON is not an object, or it is no JSON at all. The answer is an empty result, not an
    // exception.
    const char* notProblems[] = {
        R"({"type": "about:blank", "status": 409, "code": "CONFLICT"})", // no detail
        R"({"type": "about:blank", "code": "CONFLICT", "detail": "d"})", // no status
        R"({"type": "about:blank", "status": "409", "code": "CONFLICT", "detail": "d"})",
        R"([1, 2])",
        "not json",
        "",
    };
    for (const char* text : notProblems)
        EXPECT_FALSE(ApiError::tryParse(text)) << text;
}

TEST_F(NetworkErrors, RuleAndUntilAreReadForgivinglyAndPrintedInOrder)
{
    const auto suspended = ApiError::tryParse(
        R"({"type": "about:blank", "status": 403, "code": "ACCOUNT_SUSPENDED", "detail": "no", "rule": "spam", "until": "2026-03-01T10:00:00Z"})");
    ASSERT_TRUE(suspended);
    EXPECT_EQ(suspended->rule, ModerationRule::spam);
    ASSERT_TRUE(suspended->until);
    // The parsed moment is converted to local time. Berlin is one hour ahead of UTC on 1 March, so
    // 10:00Z is printed as 11:00 with no zone mark.
    EXPECT_EQ(*suspended->until, Timestamp::parse(u"2026-03-01T10:00:00Z")->toLocal());
    EXPECT_EQ(suspended->toString(), QStringLiteral("ApiError(code: ACCOUNT_SUSPENDED, status: 403, detail: no, rule: "
                                                    "spam, until: 2026-03-01T11:00:00.000)"));

    // "Spam" differs from "spam" in case and "soon" is not a time, so both fields are dropped
    // while the problem itself is kept.
    const auto lenient = ApiError::tryParse(
        R"({"type": "t", "status": 403, "code": "FORBIDDEN", "detail": "d", "rule": "Spam", "until": "soon"})");
    ASSERT_TRUE(lenient);
    EXPECT_FALSE(lenient->rule);
    EXPECT_FALSE(lenient->until);
}

TEST_F(NetworkErrors, CodesMatchExactly)
{
    // Matching is by exact case: "expired_token" is not EXPIRED_TOKEN. Unmatched and empty texts
    // give unknown, the same value that "UNKNOWN" names.
    const std::pair<const char*, ApiErrorCode> cases[] = {
        {"NO_TOKEN", ApiErrorCode::noToken},
        {"EXPIRED_TOKEN", ApiErrorCode::expiredToken},
        {"expired_token", ApiErrorCode::unknown},
        {"USER_NOT_REGISTERED", ApiErrorCode::userNotRegistered},
        {"LASTFM_AUTH_NOT_STARTED", ApiErrorCode::lastfmAuthNotStarted},
        {"SERVICE_UNAVAILABLE", ApiErrorCode::serviceUnavailable},
        {"UNKNOWN", ApiErrorCode::unknown},
        {"", ApiErrorCode::unknown},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(apiErrorCodeFromCode(QString::fromLatin1(code)), expected) << code;
    // Every enumerator's wire code must lead back to it, so two enumerators sharing one code would
    // fail here. The cast relies on the values running from 0 without gaps.
    for (int i = 0; i < int(enumCount<ApiErrorCode>()); ++i)
        EXPECT_EQ(apiErrorCodeFromCode(wireCode(ApiErrorCode(i))), ApiErrorCode(i));
    EXPECT_EQ(toString(ApiErrorCode::rateLimitExceeded), QStringLiteral("ApiErrorCode.rateLimitExceeded"));
}

TEST_F(NetworkErrors, TextForms)
{
    const QUrl url(QStringLiteral("https://api.example.test/api/mail/v2/correspondents?cursor=2"));
    // With an empty body the text ends at the URL; the next case has a body, which follows on a
    // line of its own. Both keep the host and query.
    EXPECT_EQ(HttpStatusException(502, QStringLiteral("GET"), QString(), url).toString(),
              QStringLiteral("HTTP 502 for GET https://api.example.test/api/mail/v2/correspondents?cursor=2"));
    EXPECT_EQ(HttpStatusException(418, QStringLiteral("POST"), QStringLiteral("teapot"), url).toString(),
              QStringLiteral("HTTP 418 for POST https://api.example.test/api/mail/v2/correspondents?cursor=2\nteapot"));
    // The cause is held as an exception_ptr, and its message ends up after the colon.
    EXPECT_EQ(MalformedResponseException(QStringLiteral("GET"), QStringLiteral("/users/v1?x=1"),
                                         std::make_exception_ptr(std::runtime_error("bad json")))
                  .toString(),
              QStringLiteral("MalformedResponseException(GET /users/v1?x=1: bad json)"));
    EXPECT_EQ(EmptyResponseException(QStringLiteral("PATCH"), QStringLiteral("/users/v1")).toString(),
              QStringLiteral("EmptyResponseException(PATCH /users/v1: ответ без тела там, где ожидался ресурс)"));
    // 29500ms prints as 0:00:29.500000: the fraction always has six digits, even when it is zero.
    EXPECT_EQ(
        CircuitOpenException(QStringLiteral("https://api.example.test:443"), 29500ms).toString(),
        QStringLiteral(
            "CircuitOpenException: circuit \"https://api.example.test:443\" is open, retry after 0:00:29.500000"));
    EXPECT_EQ(formatDurationClock(0us), QStringLiteral("0:00:00.000000"));
    // The 61s carry over into 1 minute and 1 second, while the hours stay at 26.
    EXPECT_EQ(formatDurationClock(std::chrono::hours(26) + 61s + 7us), QStringLiteral("26:01:01.000007"));
}

} // namespace
} // namespace qb
