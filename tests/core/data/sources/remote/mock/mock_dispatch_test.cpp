// The mock back end's dispatcher: matching, request decoding, answers, delays and the live world.
#include "core/data/sources/remote/mock/mock_route.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/errors/api_error.h"
#include "support/await_task.h"
#include "support/hostile_json.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

// Drives the mock back end from route matching up to whole requests. The first two tests call
// MockRoute and MockRouteRequest directly; the others use the MockStack fixture, where raw() hands
// back an error answer as it is and call() throws it as an ApiError. Tests about timing set
// delays.hold, start a request through larkmoor(), call time.flush() so that its delay shows up in
// delays.pending(), release it with delays.end() and only then await the task. The effects of
// requests are read back from world(), from later answers or from the log.
QStringList itemIds(const MockAnswer& answer)
{
    QStringList ids;
    const JsonValue json = answer.json();
    for (const JsonValue& item : json.at("items"))
        ids.append(QString::fromStdString(item.at("id").get<std::string>()));
    return ids;
}

// Gives the exact bytes of an error body, key order included. The detail goes in unescaped, so a
// caller whose text contains quotes must pass them already escaped for JSON, as the rows about
// wrong field types do.
QString problemText(int status, const QString& code, const QString& detail)
{
    return QStringLiteral(R"({"type":"about:blank","status":%1,"code":"%2","detail":"%3"})")
        .arg(status)
        .arg(code, detail);
}

TEST(MockRouteMatch, CapturesSegmentsAsTheyStandAndIgnoresEmptyOnes)
{
    const MockRoute route{.method = QStringLiteral("GET"), .path = QStringLiteral("/media/v1/{id}")};
    // Captures stay percent-encoded, so "a%20b" is not decoded here. "/media/v1/" does not match
    // because dropping its empty last segment leaves nothing for {id}, and the comparison is
    // case-sensitive.
    const struct {
        const char* path;
        std::optional<QHash<QString, QString>> captures;
    } cases[] = {
        {"/media/v1/abc", QHash<QString, QString>{{"id", "abc"}}},
        {"/media/v1/a%20b", QHash<QString, QString>{{"id", "a%20b"}}},
        {"//media//v1/abc/", QHash<QString, QString>{{"id", "abc"}}},
        {"/media/v1/", std::nullopt},
        {"/media/v1/abc/sends", std::nullopt},
        {"/Media/v1/abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(route.match(QString::fromUtf8(c.path)), c.captures) << c.path;
    // A match without captures is an empty hash, which differs from nullopt, the sign for no
    // match.
    EXPECT_EQ(MockRoute{.path = QStringLiteral("/platforms/v1")}.match(u"/platforms/v1"), (QHash<QString, QString>{}));
}

TEST(MockRouteRequestOf, DecodesTheQueryWithPlusAsABlankAndKeepsEveryValue)
{
    // The value "%2B%20x" has to become "+ x". That works only if a literal plus is turned into a
    // blank before the percent escapes are decoded; the other way round, the decoded plus would be
    // lost.
    HttpRequest request{.method = QStringLiteral("GET"),
                        .url = QUrl(QStringLiteral(
                            "https://mock.invalid/api/x?q=two+words&status=a&status=b&e=%2B%20x&flag&t%C3%A9=%C3%A9")),
                        .headers = {{QStringLiteral("content-type"), QStringLiteral("text/plain; charset=x")}},
                        .body = "abc"};
    const MockRouteRequest built = MockRouteRequest::of(request, {}, std::nullopt);
    EXPECT_EQ(built.query, (QHash<QString, QString>{{"q", "two words"},
                                                    {"status", "b"},
                                                    {"e", "+ x"},
                                                    {"flag", ""},
                                                    {QStringLiteral("té"), QStringLiteral("é")}}));
    // Of a repeated key, query holds the last value, here "b", while queryAll holds both in the
    // order sent.
    EXPECT_EQ(built.queryAll.value("status"), (QStringList{"a", "b"}));
    EXPECT_EQ(built.contentType, "text/plain; charset=x");
    EXPECT_EQ(built.bytes, "abc");
    // A text/plain request gets no decoded body, yet its raw bytes and the full content type
    // remain available.
    EXPECT_FALSE(built.body);
}

using MockDispatch = MockStack;

TEST_F(MockDispatch, MatchesDecodesAndAnswersAsTheContractSays)
{
    const QString noRoute = QStringLiteral("MOCK_NO_ROUTE");
    const QString invalid = QStringLiteral("VALIDATION_ERROR");
    const QStringList six{"SPOTIFY", "APPLE_MUSIC", "YOUTUBE_MUSIC", "YANDEX", "DEEZER", "TIDAL"};
    // The rows share one world and run in this order, so they can't be shuffled freely: the first
    // creates upload slot 1, which the third fills. In the paging rows the cursor acts as an
    // offset: cursor=2 with limit=2 gives the third and fourth platform and the next cursor "4",
    // while cursor=4 reaches the end of the six and gives none.
    const struct {
        const char* method;
        const char* path;
        QByteArray body;
        std::optional<QString> contentType;
        int status;
        QString code = {}; // with detail: the whole problem body
        QString detail = {};
        // Without a value the row checks no items at all, whereas an empty list demands an empty
        // page, as for cursor=9. nextCursor is looked at only together with items, and no value
        // there means that the answer must not offer one.
        std::optional<QStringList> items = {};
        std::optional<QString> nextCursor = {};
    } cases[] = {
        {"POST", "/api/files/v1/avatars/upload-url", R"({"contentType":"image/png"})", "application/json", 200},
        // Slot 1 exists now; the path is matched still encoded, so "1%2F" is one segment naming no slot.
        {"PUT", "/uploads/avatars/1%2F", "png", "image/png", 404, "NOT_FOUND", "Upload slot not found"},
        {"PUT", "/uploads/avatars/1", "png", "image/png", 200},
        {"GET", "/api/platforms/v1/", {}, {}, 200, {}, {}, six},
        {"GET", "/api//platforms//v1", {}, {}, 200, {}, {}, six},
        {"get", "/api/platforms/v1", {}, {}, 404, noRoute, "Mock backend has no route for get /api/platforms/v1"},
        {"DELETE", "/api/platforms/v1", {}, {}, 404, noRoute, "Mock backend has no route for DELETE /api/platforms/v1"},
        {"POST",
         "/api/auth/v1/introspect/x",
         {},
         {},
         404,
         noRoute,
         "Mock backend has no route for POST /api/auth/v1/introspect/x"},
        {"GET", "/api/platforms/v1?limit=2", {}, {}, 200, {}, {}, six.mid(0, 2), "2"},
        {"GET", "/api/platforms/v1?cursor=2&limit=2", {}, {}, 200, {}, {}, six.mid(2, 2), "4"},
        {"GET", "/api/platforms/v1?cursor=4&limit=2", {}, {}, 200, {}, {}, six.mid(4)},
        {"GET", "/api/platforms/v1?cursor=9&limit=2", {}, {}, 200, {}, {}, QStringList{}},
        {"GET", "/api/platforms/v1?cursor=-3", {}, {}, 200, {}, {}, six},
        {"GET", "/api/platforms/v1?cursor=x&limit=0", {}, {}, 200, {}, {}, six},
        {"GET", "/api/platforms/v1?limit=1&limit=3", {}, {}, 200, {}, {}, six.mid(0, 3), "3"},
        // Bodies that are no JSON object, or not declared as JSON, are no body at all.
        {"PATCH", "/api/users/v1", R"(["name"])", "application/json", 422, invalid,
         "At least one profile field is required"},
        {"PATCH", "/api/users/v1", "42", {}, 422, invalid, "At least one profile field is required"},
        {"PATCH", "/api/users/v1", R"({"name":"Alex"})", "text/plain", 422, invalid,
         "At least one profile field is required"},
        {"PATCH", "/api/users/v1", R"({"name":"Alex"})", "application/json; charset=utf-8", 204},
        {"PATCH", "/api/users/v1", R"({"name":"Alex"})", {}, 204},
        // Bytes that do not decode, and fields of the wrong type, answer 422 with the error's message.
        {"PATCH", "/api/users/v1", "\xff\xfe", "application/json", 422, invalid, "Request body is not valid UTF-8"},
        {"PATCH", "/api/users/v1", R"({"username": 42})", "application/json", 422, invalid,
         R"(Invalid type of key \"username\" — int, expected String)"},
        {"PATCH", "/api/users/v1", R"({"libraryAutoArchiveAfterHours": 24.5})", "application/json", 422, invalid,
         R"(Invalid type of key \"libraryAutoArchiveAfterHours\" — double, expected int)"},
        {"POST", "/api/files/v1/avatars/upload-url", R"({"contentType":"image/gif"})", "application/json", 422, invalid,
         "contentType must be one of image/png, image/jpeg, image/webp"},
        {"POST", "/api/notifications/v1/fcm-token", R"({"token":""})", "application/json", 422, invalid,
         "token is required"},
        {"DELETE", "/api/notifications/v1/fcm-token", {}, {}, 422, invalid, "token is required"},
        {"POST", "/api/notifications/v1/fcm-token", R"({"token":"t1","platform":"IOS"})", "application/json", 204},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.method) + ' ' + c.path;
        const MockAnswer answer =
            raw(request(QString::fromLatin1(c.method), QString::fromUtf8(c.path), c.body, c.contentType));
        EXPECT_EQ(answer.status, c.status) << name;
        // Every answer, with or without content, carries one header and its exact length.
        EXPECT_EQ(answer.headers, (HttpHeaders{{"content-type", "application/json"}})) << name;
        EXPECT_EQ(answer.contentLength, answer.body.size()) << name;
        if (!c.code.isEmpty()) {
            EXPECT_EQ(answer.body, problemText(c.status, c.code, c.detail).toUtf8()) << name;
        }
        if (c.status == 204) {
            EXPECT_TRUE(answer.body.isEmpty()) << name;
        }
        if (c.items) {
            EXPECT_EQ(itemIds(answer), *c.items) << name;
            // The default makes a missing nextCursor and an explicit null count as the same thing,
            // the end of the list.
            const JsonValue next = answer.json().value("nextCursor", JsonValue());
            EXPECT_EQ(next.is_null() ? std::nullopt : std::optional(QString::fromStdString(next.get<std::string>())),
                      c.nextCursor)
                << name;
        }
    }
    // The table checks answers only; these lines show that the accepted requests also changed the
    // world and that the refused empty token was not stored.
    EXPECT_EQ(world().me().name, "Alex");
    EXPECT_EQ(world().fcmTokens(), (QSet<QString>{"t1"}));
}

TEST_F(MockDispatch, AnUnroutedRequestAnswers404AtOnceWithoutADelay)
{
    // With delays held, a wait made on the way to the 404 would stay listed in pending(), which is
    // checked to be empty at the end.
    delays.hold = true;
    try {
        call(request("GET", "/api/nothing/v1"));
        FAIL() << "no error";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.status, 404);
        EXPECT_EQ(error.detail, "Mock backend has no route for GET /api/nothing/v1");
    }
    EXPECT_TRUE(delays.pending().isEmpty());
    EXPECT_TRUE(log.lines(LogLevel::warning).contains("[MockBackend] no route for GET /api/nothing/v1"));
}

TEST_F(MockDispatch, AnUndecodableBodyAnswers422AfterTheRoutesLatencyWithTheUsualLogLine)
{
    delays.hold = true;
    // The body breaks off after the colon. The request must still wait out the 300 ms of its route
    // before the 422 arrives, so bad input does not answer faster than good input.
    auto sending =
        larkmoor()->patch(QUrl(mockOrigin() + "/api/users/v1"), "{\"name\":", {{"Content-Type", "application/json"}});
    time.flush();
    EXPECT_EQ(delays.pending(), QList<std::chrono::milliseconds>{300ms});
    delays.end(0);
    try {
        awaitTask(std::move(sending));
        FAIL() << "no error";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.status, 422);
        EXPECT_EQ(error.code, ApiErrorCode::validationError);
        // Only the beginning is compared, because the rest of the detail is left to the JSON
        // parser's own wording.
        EXPECT_TRUE(error.detail.startsWith("Request body is not valid JSON")) << error.detail.toStdString();
    }
    EXPECT_TRUE(log.lines(LogLevel::debug).contains("[MockBackend] PATCH /users/v1 -> 422"));
}

// Percent escapes in the path are text of the line, never placeholders of it.
TEST_F(MockDispatch, TheLogLineKeepsThePathAsSent)
{
    // The escape "%2F" contains "%2", which QString::arg() would treat as a placeholder if the
    // path were inserted before the other values. The encoded slash also keeps the id a single
    // segment.
    EXPECT_EQ(raw(request("GET", "/api/media/v1/a%2Fb%2C")).status, 404);
    EXPECT_TRUE(log.lines(LogLevel::debug).contains("[MockBackend] GET /media/v1/a%2Fb%2C -> 404"))
        << log.lines(LogLevel::debug).join('\n').toStdString();
}

TEST_F(MockDispatch, BodiesThatWouldBreakTheDecoderAnswer422)
{
    const QString invalid = QStringLiteral("VALIDATION_ERROR");
    const QString tooDeep = QStringLiteral("Request body is not valid JSON: JSON nested deeper than 128 levels");
    // Each opening bracket gets its closing one, so the body is well-formed JSON and depth is the
    // only reason to refuse it. The first row nests under another field.
    const QByteArray deepTarget = "{\"reason\":\"spam\",\"target\":" + QByteArray(kStackBreakingDepth, '[') +
                                  QByteArray(kStackBreakingDepth, ']') + "}";
    expectAnswers({
        {"POST", "/api/shares/v2", nestedUnder("recipientIds", kStackBreakingDepth), 422, invalid, tooDeep},
        {"POST", "/api/moderation/v1/reports", deepTarget, 422, invalid, tooDeep},
        {"POST", "/api/shares/v2", R"({"mediaId":"b1","x":1e999})", 422, invalid,
         "Request body is not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
    });
}

TEST_F(MockDispatch, EffectsApplyInTheOrderInWhichTheDelaysEnd)
{
    delays.hold = true;
    auto reading = larkmoor()->post(QUrl(mockOrigin() + "/api/auth/v1/introspect"));
    auto writing = larkmoor()->patch(QUrl(mockOrigin() + "/api/users/v1"), R"({"name":"Later"})",
                                     {{"Content-Type", "application/json"}});
    time.flush();
    // Pending delays are listed in the order of sending, so index 0 is the read and index 1 the
    // write. Once the write has ended, the read is the only one left, still at index 0.
    ASSERT_EQ(delays.pending(), (QList<std::chrono::milliseconds>{250ms, 300ms}));

    // The write, sent second, ends its delay first: the read that ends later sees it.
    delays.end(1);
    EXPECT_EQ(awaitTask(std::move(writing)).statusCode, 204);
    EXPECT_EQ(delays.pending(), QList<std::chrono::milliseconds>{250ms});
    delays.end(0);
    const CachedResponse read = awaitTask(std::move(reading));
    // Seeing "Later" proves that the answer is built when the delay ends, not when the request is
    // sent.
    EXPECT_EQ(JsonValue::parse(read.body.toStdString())["user"]["name"], "Later");
}

TEST_F(MockDispatch, ARestartSwapsTheWorldUnderClientsThatAlreadyExist)
{
    // Asks through the client stack each time instead of reading world(), so the test sees what an
    // existing client would see after a restart.
    const auto introspectedName = [this] {
        return QString::fromStdString(
            call(request("POST", "/api/auth/v1/introspect")).json().at("user").at("name").get<std::string>());
    };
    const QString livedName = introspectedName();
    call(request("PATCH", "/api/users/v1", R"({"name":"Changed"})"));
    EXPECT_EQ(introspectedName(), "Changed");

    // Restarting the same scenario seeds it afresh, so the changed name has to give way to the one
    // read at the start.
    awaitTask(scenario->restart(MockScenario::lived));
    EXPECT_EQ(introspectedName(), livedName);

    // A restart during a delay hands the request to the new world.
    delays.hold = true;
    auto reading = larkmoor()->post(QUrl(mockOrigin() + "/api/auth/v1/introspect"));
    // The flush puts the request into its delay before the world is swapped. Without it, the
    // request might begin only after the restart, and the test would show nothing about a swap in
    // between.
    time.flush();
    awaitTask(scenario->restart(MockScenario::newcomer));
    delays.end(0);
    const CachedResponse read = awaitTask(std::move(reading));
    // The expected name comes from the newcomer seeds, not from a literal, so editing the seeds
    // does not break the test.
    EXPECT_EQ(
        QString::fromStdString(JsonValue::parse(read.body.toStdString()).at("user").at("name").get<std::string>()),
        MockSeeds::of(MockScenario::newcomer, time).me.name);
    // Both restarts leave a single entry in backends: the world is exchanged beneath the back end
    // that the clients already use.
    EXPECT_EQ(backends.size(), 1);
}

} // namespace
} // namespace qb
