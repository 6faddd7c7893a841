#include "features/auth/data/identity_toolkit.h"
#include "features/auth/data/idp_collision.h"
#include "features/auth/fakes/fake_identity_service.h"
#include "features/auth/models/auth_failure.h"
#include "http_middleware/platform_http_client.h"
#include "http_middleware/redirect_error.h"
#include "http_middleware/transport_error.h"
#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/fake_time.h"
#include "support/http/closed_port.h"
#include "support/http/counting_sleeper.h"
#include "support/http/fake_http_client.h"
#include "support/http/scripted_tcp_server.h"
#include "support/http/settle.h"
#include "support/http/test_http_server.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <ostream>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Received = TestHttpServer::Received;
using Reply = TestHttpServer::Reply;

Reply json(QByteArray body, int status = 200)
{
    return Reply{.status = status, .body = std::move(body), .contentType = "application/json; charset=UTF-8"};
}

QByteArray signInAnswer(const QByteArray& expiresIn = "3600")
{
    return R"({"kind":"identitytoolkit#VerifyPasswordResponse","localId":"uid-1","email":"ann@example.com",)"
           R"("idToken":"id-1","refreshToken":"refresh-1","expiresIn":")" +
           expiresIn + R"("})";
}

const IdentityTokens signedInTokens{.expiresIn = 3600s, .idToken = "id-1", .refreshToken = "refresh-1", .uid = "uid-1"};

// A fake identity service and token service on 127.0.0.1. Time is fake, so the exchange deadline never
// passes while the loopback answers.
class IdentityService : public ::testing::Test {
protected:
    void TearDown() override
    {
        settle(time);
        for (const QString& line : log.lines())
            EXPECT_FALSE(line.contains(testApiKey)) << line.toStdString();
    }

    void answer(const QString& path, Reply reply)
    {
        identity.on(path, [reply](const Received&) { return reply; });
    }
    const Received& only()
    {
        EXPECT_EQ(identity.received().size(), 1);
        return identity.received().first();
    }

    LogCapture log;
    FakeTime time;
    TestHttpServer identity;
    TestHttpServer tokens;
    IdentityToolkit toolkit{testApiKey, std::make_shared<PlatformHttpClient>(),
                            IdentityEndpoints{identity.url(""), tokens.url("")}, time, time};
};

TEST_F(IdentityService, EmailCallsPostTheirFieldsInOrderWithTheKey)
{
    struct Call {
        QString path;
        std::function<QCoro::Task<IdentitySignIn>()> send;
    };
    const QList<Call> calls{
        {"/v1/accounts:signUp", [&] { return toolkit.signUp("ann@example.com", "pa\"ss wörd"); }},
        {"/v1/accounts:signInWithPassword",
         [&] { return toolkit.signInWithPassword("ann@example.com", "pa\"ss wörd"); }},
    };
    for (const Call& call : calls) {
        answer(call.path, json(signInAnswer()));
        const IdentitySignIn result = awaitTask(call.send());
        EXPECT_EQ(result, (IdentitySignIn{.email = "ann@example.com", .tokens = signedInTokens}));

        const Received& sent = identity.received().last();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.path, call.path);
        EXPECT_EQ(sent.query, "key=" + testApiKey);
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
        EXPECT_EQ(sent.body, R"({"email":"ann@example.com","password":"pa\"ss wörd","returnSecureToken":true})");
    }
}

TEST_F(IdentityService, ExpiresInIsWholeSecondsAndAnHourWhenItIsNoNumber)
{
    const QList<std::pair<QByteArray, std::chrono::seconds>> cases{{"3600", 3600s}, {"120", 120s}, {"soon", 3600s}};
    for (const auto& [text, expected] : cases) {
        answer("/v1/accounts:signInWithPassword", json(signInAnswer(text)));
        EXPECT_EQ(awaitTask(toolkit.signInWithPassword("a@b.c", "p")).tokens.expiresIn, expected) << text.data();
    }
    answer("/v1/accounts:signInWithPassword",
           json(R"({"localId":"u","idToken":"i","refreshToken":"r","expiresIn":"60"})"));
    EXPECT_EQ(awaitTask(toolkit.signInWithPassword("a@b.c", "p")).email, std::nullopt);
}

TEST_F(IdentityService, ProviderSignInSendsTheCredentialAfterTheFixedFields)
{
    answer("/v1/accounts:signInWithIdp", json(signInAnswer()));
    const ProviderCredential google{
        .providerId = "google.com", .idToken = "eyJ.a+b", .accessToken = "ya29 x", .nonce = "n/1="};
    const IdentitySignIn linked = awaitTask(toolkit.signInWithIdp(google, QStringLiteral("current-id-token")));
    EXPECT_EQ(linked.tokens, signedInTokens);
    EXPECT_EQ(only().path, "/v1/accounts:signInWithIdp");
    EXPECT_EQ(only().query, "key=" + testApiKey);
    EXPECT_EQ(only().body,
              R"({"requestUri":"http://localhost","returnSecureToken":true,"returnIdpCredential":true,)"
              R"("idToken":"current-id-token",)"
              R"("postBody":"id_token=eyJ.a%2Bb&access_token=ya29%20x&providerId=google.com&nonce=n%2F1%3D"})");

    // A pending token stands in for every other field; without linkTo there is no idToken.
    const ProviderCredential pending{.providerId = "apple.com", .idToken = "ignored", .pendingToken = "pending-1"};
    awaitTask(toolkit.signInWithIdp(pending));
    EXPECT_EQ(identity.received().last().body,
              R"({"requestUri":"http://localhost","returnSecureToken":true,"returnIdpCredential":true,)"
              R"("pendingToken":"pending-1"})");
}

TEST_F(IdentityService, OnlyATrueNeedConfirmationIsACollision)
{
    const ProviderCredential apple{.providerId = "apple.com", .idToken = "apple-id-token"};

    answer("/v1/accounts:signInWithIdp", json(R"({"needConfirmation":false,"localId":"uid-1","idToken":"id-1",)"
                                              R"("refreshToken":"refresh-1","expiresIn":"3600"})"));
    EXPECT_EQ(awaitTask(toolkit.signInWithIdp(apple)).tokens, signedInTokens);

    for (const auto& [body, email] : QList<std::pair<QByteArray, QString>>{
             {R"({"needConfirmation":true})", ""},
             {R"({"needConfirmation":true,"email":"ann@example.com","providerId":"apple.com"})", "ann@example.com"}}) {
        answer("/v1/accounts:signInWithIdp", json(body));
        try {
            awaitTask(toolkit.signInWithIdp(apple));
            ADD_FAILURE() << "no collision";
        } catch (const IdpCollision& collision) {
            EXPECT_EQ(collision.email, email);
            EXPECT_EQ(collision.credential, apple);
            EXPECT_EQ(collision.toString(), "IdpCollision(apple.com)");
        }
    }
}

TEST_F(IdentityService, LookupReadsTheFirstUserAndItsProviders)
{
    answer("/v1/accounts:lookup",
           json(R"({"users":[{"localId":"u","email":"ann@example.com","providerUserInfo":)"
                R"([{"providerId":"google.com"},{"providerId":"password"},{"providerId":"apple.com"}]},)"
                R"({"email":"second@example.com"}]})"));
    EXPECT_EQ(awaitTask(toolkit.lookup("id-1")),
              (AccountLookup{.email = "ann@example.com", .providerIds = {"google.com", "password", "apple.com"}}));
    EXPECT_EQ(only().path, "/v1/accounts:lookup");
    EXPECT_EQ(only().body, R"({"idToken":"id-1"})");

    // Provider infos that are missing or not a list of objects give no providers.
    for (const QByteArray& infos : {QByteArray(""), QByteArray(R"(,"providerUserInfo":[1])"),
                                    QByteArray(R"(,"providerUserInfo":{"providerId":"x"})")}) {
        answer("/v1/accounts:lookup", json(R"({"users":[{"localId":"u")" + infos + "}]}"));
        EXPECT_EQ(awaitTask(toolkit.lookup("id-1")), AccountLookup{}) << infos.data();
    }

    const QList<std::pair<QByteArray, QString>> failures{
        {R"({"users":[]})", "AuthFailure(user-not-found)"},
        {R"({"kind":"identitytoolkit#GetAccountInfoResponse"})", "ArgumentError(users)"},
        {R"({"users":["u"]})", "ArgumentError(users)"},
        {R"({"users":[{"providerUserInfo":[{"federatedId":"x"}]}]})", "ArgumentError(providerId)"},
    };
    for (const auto& [body, expected] : failures) {
        answer("/v1/accounts:lookup", json(body));
        EXPECT_EQ(failureOf(toolkit.lookup("id-1")), expected) << body.data();
    }
}

TEST_F(IdentityService, PasswordResetAndAppleRevocationIgnoreTheAnswer)
{
    answer("/v1/accounts:sendOobCode", json(R"({"kind":"identitytoolkit#GetOobConfirmationCodeResponse"})"));
    answer("/v2/accounts:revokeToken", json(""));
    awaitTask(toolkit.sendPasswordReset("ann@example.com"));
    awaitTask(toolkit.revokeAppleToken("apple-code", "id-1"));

    ASSERT_EQ(identity.received().size(), 2);
    EXPECT_EQ(identity.received()[0].path, "/v1/accounts:sendOobCode");
    EXPECT_EQ(identity.received()[0].body, R"({"requestType":"PASSWORD_RESET","email":"ann@example.com"})");
    EXPECT_EQ(identity.received()[1].path, "/v2/accounts:revokeToken");
    EXPECT_EQ(identity.received()[1].query, "key=" + testApiKey);
    EXPECT_EQ(identity.received()[1].body,
              R"({"providerId":"apple.com","tokenType":"ACCESS_TOKEN","token":"apple-code","idToken":"id-1"})");
}

TEST_F(IdentityService, RefreshPostsAFormToTheTokenService)
{
    tokens.on("/v1/token", [](const Received&) {
        return json(R"({"access_token":"a","expires_in":"120","token_type":"Bearer","refresh_token":"refresh-2",)"
                    R"("id_token":"id-2","user_id":"uid-1","project_id":"1"})");
    });
    const IdentityTokens refreshed = awaitTask(toolkit.refresh("r/1+2= x"));
    EXPECT_EQ(refreshed,
              (IdentityTokens{.expiresIn = 120s, .idToken = "id-2", .refreshToken = "refresh-2", .uid = "uid-1"}));

    EXPECT_TRUE(identity.received().isEmpty());
    ASSERT_EQ(tokens.received().size(), 1);
    const Received& sent = tokens.received().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/token");
    EXPECT_EQ(sent.query, "key=" + testApiKey);
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.body, "grant_type=refresh_token&refresh_token=r%2F1%2B2%3D%20x");

    tokens.on("/v1/token",
              [](const Received&) { return json(R"({"id_token":"i","refresh_token":"r","expires_in":"1"})"); });
    EXPECT_EQ(failureOf(toolkit.refresh("r")), "ArgumentError(user_id)");
}

TEST_F(IdentityService, RedirectsAreAnswersNotFollowed)
{
    identity.on("/v1/accounts:lookup",
                [](const Received&) { return Reply{.status = 302, .body = {}, .location = "/elsewhere"}; });
    identity.on("/elsewhere", [](const Received&) { return json(R"({"users":[{}]})"); });
    EXPECT_EQ(failureOf(toolkit.lookup("id-1")), "AuthFailure(internal-error: HTTP 302)");
    EXPECT_EQ(only().path, "/v1/accounts:lookup");
}

struct ErrorCase {
    const char* name;
    int status;
    QByteArray body;
    QString failure;
    QString warning = {}; // none when empty
    QByteArray contentType = "application/json; charset=UTF-8";
};

// Test names and failure output show a case by its name.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

ErrorCase serviceCode(const char* name, const char* code, const char* ours)
{
    return {name, 400, QByteArray(R"({"error":{"code":400,"message":")") + code + R"(","errors":[]}})",
            QStringLiteral("AuthFailure(%1)").arg(QLatin1String(ours)),
            QStringLiteral("[IdentityToolkit] HTTP 400 %1 -> %2").arg(QLatin1String(code), QLatin1String(ours))};
}

class ServiceErrors : public IdentityService, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ServiceErrors, BecomeTheirFailure)
{
    const ErrorCase& c = GetParam();
    answer("/v1/accounts:signInWithPassword", Reply{.status = c.status, .body = c.body, .contentType = c.contentType});
    EXPECT_EQ(failureOf(toolkit.signInWithPassword("ann@example.com", "secret")), c.failure);
    EXPECT_EQ(log.lines(LogLevel::warning), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
}

INSTANTIATE_TEST_SUITE_P(
    EveryCodeAndOddAnswer, ServiceErrors,
    ::testing::Values(
        serviceCode("EmailNotFound", "EMAIL_NOT_FOUND", "user-not-found"),
        serviceCode("InvalidPassword", "INVALID_PASSWORD", "wrong-password"),
        serviceCode("InvalidLoginCredentials", "INVALID_LOGIN_CREDENTIALS", "invalid-credential"),
        serviceCode("InvalidIdpResponse", "INVALID_IDP_RESPONSE", "invalid-credential"),
        serviceCode("InvalidPendingToken", "INVALID_PENDING_TOKEN", "invalid-credential"),
        serviceCode("MissingOrInvalidNonce", "MISSING_OR_INVALID_NONCE", "invalid-credential"),
        serviceCode("EmailExists", "EMAIL_EXISTS", "email-already-in-use"),
        serviceCode("FederatedUserIdAlreadyLinked", "FEDERATED_USER_ID_ALREADY_LINKED", "credential-already-in-use"),
        serviceCode("TooManyAttempts", "TOO_MANY_ATTEMPTS_TRY_LATER", "too-many-requests"),
        serviceCode("ResetPasswordExceedLimit", "RESET_PASSWORD_EXCEED_LIMIT", "too-many-requests"),
        serviceCode("QuotaExceeded", "QUOTA_EXCEEDED", "too-many-requests"),
        serviceCode("TokenExpired", "TOKEN_EXPIRED", "user-token-expired"),
        serviceCode("UserNotFound", "USER_NOT_FOUND", "user-token-expired"),
        serviceCode("InvalidIdToken", "INVALID_ID_TOKEN", "invalid-user-token"),
        serviceCode("CredentialTooOld", "CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "requires-recent-login"),
        serviceCode("PasswordLoginDisabled", "PASSWORD_LOGIN_DISABLED", "operation-not-allowed"),
        // The comparison is exact: another case is an unlisted code.
        serviceCode("LowerCaseIsUnlisted", "email_exists", "email-exists"),
        ErrorCase{"UnlistedCodeWithDetail", 400,
                  R"({"error":{"message":"WEAK_PASSWORD : Password should be at least 6 characters"}})",
                  "AuthFailure(weak-password: Password should be at least 6 characters)",
                  "[IdentityToolkit] HTTP 400 WEAK_PASSWORD -> weak-password"},
        ErrorCase{"DetailHoldingTheSeparator", 403,
                  R"({"error":{"message":" USER_DISABLED : The account : it was disabled. "}})",
                  "AuthFailure(user-disabled: The account : it was disabled.)",
                  "[IdentityToolkit] HTTP 403 USER_DISABLED -> user-disabled"},
        ErrorCase{"RunsOfUnderscoresAndBlanks", 400, R"({"error":{"message":"ODD__CODE _\tHERE : x"}})",
                  "AuthFailure(odd-code-here: x)", "[IdentityToolkit] HTTP 400 ODD__CODE _\tHERE -> odd-code-here"},
        ErrorCase{"TrailingSeparatorGivesAnEmptyDetail", 400, R"({"error":{"message":"EMAIL_EXISTS : "}})",
                  "AuthFailure(email-already-in-use: )",
                  "[IdentityToolkit] HTTP 400 EMAIL_EXISTS -> email-already-in-use"},
        ErrorCase{
            "CharsetOfTheContentType", 400, "{\"error\":{\"message\":\"INVALID_PASSWORD : Mot de passe erron\xe9\"}}",
            QStringLiteral("AuthFailure(wrong-password: Mot de passe erroné)"),
            "[IdentityToolkit] HTTP 400 INVALID_PASSWORD -> wrong-password", "application/json; charset=ISO-8859-1"},
        ErrorCase{"Empty400", 400, "", "AuthFailure(internal-error: HTTP 400)"},
        ErrorCase{"ErrorAsAString", 400, R"({"error":"EMAIL_EXISTS"})", "AuthFailure(internal-error: HTTP 400)"},
        ErrorCase{"ErrorWithoutMessage", 500, R"({"error":{"code":500}})", "AuthFailure(internal-error: HTTP 500)"},
        ErrorCase{"EmptyServiceCode", 400, R"({"error":{"message":" : detail"}})",
                  "AuthFailure(internal-error: HTTP 400)"},
        ErrorCase{"JsonList", 200, "[]", "AuthFailure(internal-error: HTTP 200: unexpected body)"},
        ErrorCase{"JsonListOnAnError", 400, R"([{"error":{"message":"EMAIL_EXISTS"}}])",
                  "AuthFailure(internal-error: HTTP 400: unexpected body)"},
        ErrorCase{"NotJson",
                  502,
                  "<html><body>Bad gateway</body></html>",
                  "AuthFailure(internal-error: HTTP 502: not a JSON body)",
                  {},
                  "text/html"},
        ErrorCase{"BlankIsNotEmpty", 200, " \n", "AuthFailure(internal-error: HTTP 200: not a JSON body)"},
        ErrorCase{"MissingRequiredKey", 200, R"({"localId":"u","idToken":"i","refreshToken":"r"})",
                  "ArgumentError(expiresIn)"},
        ErrorCase{"RequiredKeyOfAnotherType", 200,
                  R"({"localId":"u","idToken":"i","refreshToken":"r","expiresIn":3600})", "ArgumentError(expiresIn)"},
        ErrorCase{"EmptySuccessReadsAsAnEmptyObject", 200, "", "ArgumentError(idToken)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(IdentityService, AnUnreachableServiceIsANetworkFailureWithoutTheKey)
{
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    IdentityToolkit unreachable(testApiKey, std::make_shared<PlatformHttpClient>(), {nowhere, nowhere}, time, time);
    const QString failure = failureOf(unreachable.signInWithPassword("ann@example.com", "secret"));
    EXPECT_TRUE(failure.startsWith("AuthFailure(network-request-failed: ")) << failure.toStdString();
    EXPECT_FALSE(failure.contains(testApiKey));
    EXPECT_FALSE(failure.contains("secret"));
}

TEST_F(IdentityService, APlatformMessageQuotingTheUrlIsReplacedByTheKindOfFailure)
{
    const auto inner = std::make_shared<FakeHttpClient>();
    const QUrl origin("https://identity.test");
    IdentityToolkit faked(testApiKey, inner, {origin, origin}, time, time);
    const QUrl sent("https://identity.test/v1/accounts:lookup?key=" + testApiKey);

    inner->otherwise.error = std::make_exception_ptr(
        TransportError("Error transferring " + sent.toString() + " - server replied: Bad Gateway", sent));
    EXPECT_EQ(failureOf(faked.lookup("id-1")),
              "AuthFailure(network-request-failed: Transport failure at https://identity.test/v1/accounts:lookup)");

    inner->otherwise.error = std::make_exception_ptr(TransportError("Connection refused", sent));
    EXPECT_EQ(failureOf(faked.lookup("id-1")), "AuthFailure(network-request-failed: Connection refused)");

    // Anything other than a transport failure or the deadline passes through as it is.
    inner->otherwise.error = std::make_exception_ptr(RedirectError("Too many redirects", sent));
    EXPECT_EQ(failureOf(faked.lookup("id-1")),
              "RedirectError: Too many redirects, uri=https://identity.test/v1/accounts:lookup");
    EXPECT_FALSE(inner->requests().first().followRedirects);
}

// The real clock with the exchange deadline scaled down to 200 ms.
class IdentityDeadline : public ::testing::Test {
protected:
    void TearDown() override
    {
        awaitTask(sleeper.idle());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CountingSleeper sleeper;
    ScriptedTcpServer server;
    IdentityToolkit toolkit{testApiKey,
                            std::make_shared<PlatformHttpClient>(),
                            IdentityEndpoints{server.url(""), server.url("")},
                            Clock::current(),
                            sleeper,
                            IdentityToolkit::Limits{.exchange = 200ms}};
};

TEST_F(IdentityDeadline, ASilentServiceTimesOutAndTheRequestIsAborted)
{
    server.setReply({});
    EXPECT_EQ(failureOf(toolkit.lookup("id-1")),
              "AuthFailure(network-request-failed: Identity Toolkit did not answer in time)");
    EXPECT_EQ(server.requests(), 1);
    awaitTask(server.peerClosed());
}

TEST_F(IdentityDeadline, TheDeadlineCoversTheBodyToo)
{
    server.setReply("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"idToken\":");
    EXPECT_EQ(failureOf(toolkit.refresh("r")),
              "AuthFailure(network-request-failed: Identity Toolkit did not answer in time)");
    awaitTask(server.peerClosed());
}

} // namespace
} // namespace qb
