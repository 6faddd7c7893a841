// Every endpoint once, over the real chain to a server on 127.0.0.1: what goes on the wire and what
// comes back.
#include "api_fixture.h"
#include "core/data/models/auth_check_response.h"
#include "core/data/models/blocked_user.h"
#include "core/data/models/lastfm_connection.h"
#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/media.h"
#include "core/data/models/moderation_report.h"
#include "core/data/models/platform.h"
#include "core/data/models/reaction.h"
#include "core/data/models/track_search_result.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/remote/visit_surface.h"
#include "features/composer/models/composer_submission.h"
#include "features/composer/models/previous_send.h"
#include "features/composer/models/send_result.h"
#include "features/invites/models/pending_invite.h"
#include "features/library/models/library_share.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondents_response.h"
#include "features/profile/models/avatar_upload_url.h"
#include "features/profile/models/update_profile_request.h"

#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/platform_http_client.h"
#include "support/await_task.h"
#include "support/http/problem_answer.h"
#include "support/http/recording_http_client.h"
#include "support/http/test_http_server.h"
#include "support/qt_printers.h"

#include <QCoroAsyncGenerator>

namespace qb {
namespace {

// Result texts: a model's JSON form, a list of them, or what a call without a model yields.
QString render(const JsonValue& json)
{
    // The other overloads for models end here, so results are compared as JSON text.
    return QString::fromStdString(json.dump());
}
// The constraint admits just the types that have a toJson(). A result type without one needs an
// overload of its own, as the links and pairs below have.
template <class M> QString render(const M& model) requires requires
{
    model.toJson();
}
{
    return render(model.toJson());
}
// The bare link without JSON quotes, so that a row can write it out as it stands.
QString render(const QUrl& url)
{
    return url.toString();
}
// Shows both parts, parted by a space: "u2 " and then the profile's JSON in the authIntrospect
// row.
QString render(const IntrospectResponse& response)
{
    return response.uid + QLatin1Char(' ') + render(response.user);
}
// Upload link first, then object link: a reader that swapped the two would change the text.
QString render(const AvatarUploadUrl& slot)
{
    return slot.uploadUrl + QLatin1Char(' ') + slot.objectUrl;
}
// An empty list gives "[]", so it stays distinct from a missing value. Argument-dependent lookup
// does not reach into an unnamed namespace, so an overload of render() for a new item type has to
// be declared above the templates that call it.
template <class M> QString render(const QList<M>& items)
{
    QStringList texts;
    for (const M& item : items)
        texts << render(item);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}
// "none" stands for a call that may answer with a model and did not, as updateProfile does on a
// 204. A call that has no result to give yields "done" instead.
template <class M> QString render(const std::optional<M>& value)
{
    return value ? render(*value) : QStringLiteral("none");
}

// Brings calls with different results to one type, Task<QString>, so that they fit in one table.
// An error of the task passes through the co_await to whoever awaits the text.
template <class T> QCoro::Task<QString> textOf(QCoro::Task<T> task)
{
    const T value = co_await std::move(task);
    co_return render(value);
}
// Needed apart from the template above, which would have to declare a variable of type void for a
// task without a result.
QCoro::Task<QString> textOf(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QStringLiteral("done");
}
// Every event of a watch, joined by " | ".
template <class T> QCoro::Task<QString> textOf(QCoro::AsyncGenerator<T> events)
{
    // collect() stores the error of a stream beside its events. Throwing it again here makes a
    // failed watch look to check() like any failed call; events that came before the error are
    // then not shown.
    const Watched<T> watched = co_await collect(std::move(events));
    if (watched.error)
        std::rethrow_exception(watched.error);
    QStringList texts;
    for (const T& event : watched.events)
        texts << render(event);
    // A single event gives its text with no separator, so a watch that yielded a second event
    // would not match the rows, which expect one.
    co_return texts.join(QStringLiteral(" | "));
}

// The model as its reader reads the text, written back.
template <class M> QString read(const char* text)
{
    // The expected text takes the same way through fromJson() and toJson() as the answer does, so
    // spacing and fields the model fills in by itself make no difference.
    return render(M::fromJson(JsonValue::parse(text)));
}
// Takes the items one by one, while the answer carries them wrapped by page() or in a written-out
// "items" list.
template <class M> QString readList(std::initializer_list<const char*> texts)
{
    QList<M> items;
    for (const char* text : texts)
        items << M::fromJson(JsonValue::parse(text));
    return render(items);
}
// These samples serve as the server's answer and, through read() or readList(), as the expected
// result, so an edit changes both sides together.
constexpr const char* kTrack = R"({"kind":"track","track":{"id":"t 1","status":"ready","links":[]}})";
// An entry with an empty name and isSelf set. It is sent after kFriend, and the expected response
// is built by fromItems() from the two in that same order.
constexpr const char* kSelf = R"({"id":"me","username":"ann","name":"","isSelf":true})";
constexpr const char* kFriend = R"({"id":"p1","username":"pat","name":"Pat"})";
// The adjacent raw strings join into one JSON text, so neither half parses alone.
constexpr const char* kLetter = R"({"id":"s1","direction":"sent","kind":"track","track":{"id":"t1","status":"ready",)"
                                R"("links":[]},"timestamp":"2024-03-10T12:34:56.000Z"})";
constexpr const char* kBlocked = R"({"id":"b1","username":"bo","name":"Bo","blockedAt":"2024-03-10T12:34:56.789Z"})";
// Answers the calls that change a share as well as the library list. It carries no archived flag
// and no reaction, so what those calls asked for is checked by the body they sent, not by this
// answer.
constexpr const char* kShare = R"({"id":"s1","kind":"track","track":{"id":"t1","status":"ready","links":[]},)"
                               R"("from":{"id":"p1"},"receivedAt":"2024-03-10T12:34:56.000Z"})";
constexpr const char* kSent = R"({"recipient":{"id":"p1","name":"Pat"},"sentAt":"2024-03-10T12:34:56.789Z"})";
constexpr const char* kHit = R"({"name":"Song","artistName":"Band","links":[]})";
constexpr const char* kPlatform = R"({"id":"SPOTIFY","name":"Spotify","logoUrl":"https://l/s.svg","order":0})";
// Used bare as the answer of updateProfile and nested under "user" in that of authIntrospect.
constexpr const char* kProfile = R"({"id":"u2","username":"bo","name":"Bo","createdAt":"2024-03-10T12:34:56.000Z",)"
                                 R"("updatedAt":"2024-03-10T12:34:56.000Z"})";
// Used as one item of a page and as the whole answer of createInvite, whose log line takes the id
// "i1" from it.
constexpr const char* kInvite =
    R"({"id":"i1","link":"https://q/i/abc","createdAt":"2024-03-10T12:34:56.000Z","usageLimit":3,"used":0})";
constexpr const char* kConnection = R"({"connected":true,"username":"ann","connectedAt":"2024-03-10T12:34:56.789Z"})";
constexpr const char* kRecent = R"({"trackName":"Song","artistName":"Band","url":"https://last.fm/1"})";
constexpr const char* kReport =
    R"({"id":"r1","target":{"kind":"user","id":"u9"},"reason":"spam","createdAt":"2024-03-10T12:34:56.789Z"})";

// One call with all that is expected of it. The rows fill it by position, so a field added or
// moved in the middle shifts the values of all of them; new ones belong at the end with a default.
struct Row {
    const char* name;
    // Returns the text of the result and not the result itself, which is what lets endpoints of
    // any type share the table.
    std::function<QCoro::Task<QString>(const LarkMoorAPI&)> call;
    QString method;
    // Written percent-encoded and with its query, for example "/library/v2/shares?archived=true".
    QString target;      // under the base URL, as sent
    QByteArray sentBody; // empty: no body and no content type
    // The status the server answers with. A row with 4xx expects the text of an ApiError in place
    // of a result.
    int status;
    QByteArray answer;
    QString expected; // the result's text, or the error's
    // Empty skips the check of the log; it does not claim that nothing was logged.
    QString logLine = {};
    // Whether the request must carry X-Skip-Cache. It is compared both ways, so false demands that
    // the header is absent. A row that sets it has to give logLine too, if only as {}.
    bool pastStore = false;
};

// Puts a recorder and a real HTTP client at the inner end of the chain, so a request can be looked
// at twice: as it leaves the chain and as it reaches the server.
class Endpoints : public ApiFixture {
protected:
    // Keeps the recorder for check() while the factory gets it as its client. Until the chain asks
    // for its inner client, the member stays null.
    std::shared_ptr<HttpClient> makeInner() override
    {
        recorder = std::make_shared<RecordingHttpClient>(std::make_shared<PlatformHttpClient>());
        return recorder;
    }
    // The same "/api" prefix is put before the path in check(); the two have to change together.
    QString baseUrl() const override { return server.url(QStringLiteral("/api")).toString(); }

    // Sets up the server's answer, makes the call and then compares the result, the request as
    // recorded, the request as received and, if asked for, the log.
    void check(const Row& row)
    {
        SCOPED_TRACE(row.name);
        // Otherwise a row could pass on a line logged by an earlier one.
        log.clear();
        // path() drops the query and decodes the rest, so "/mail/v1/blocks/u%201%2F2" is
        // registered as "/api/mail/v1/blocks/u 1/2". The encoded form is checked further down, on
        // the recorded URL.
        const QString path = QUrl(QStringLiteral("/api") + row.target).path();
        // Registered anew for each row, since several share a path and differ in their answer,
        // such as the three of updateProfile. The row is held by reference and has to outlive the
        // call.
        server.on(path, [&row](const TestHttpServer::Received&) {
            return TestHttpServer::Reply{
                .status = row.status, .body = row.answer, .contentType = "application/json; charset=utf-8"};
        });
        // Before the first row api() has built nothing yet and there is no recorder, so the count
        // starts from 0.
        const qsizetype before = recorder ? recorder->requests().size() : 0;
        QString result;
        try {
            result = awaitTask(row.call(api()));
        } catch (...) {
            // An error becomes text like a result does, so one comparison serves the rows that
            // fail as well as those that succeed.
            result = describe(std::current_exception());
        }
        EXPECT_EQ(result, row.expected);
        // Exactly one request: none means that the answer came from somewhere else, two that the
        // call was repeated. As an ASSERT it also leaves the function before last() is asked of an
        // empty list; the loop then goes on with the next row.
        ASSERT_EQ(recorder->requests().size(), before + 1);
        const HttpRequest& sent = recorder->requests().last();
        EXPECT_EQ(sent.method, row.method);
        // FullyEncoded keeps "%2F" apart from "/", so an id with a slash in it cannot pass as two
        // path segments.
        EXPECT_EQ(sent.url.toString(QUrl::FullyEncoded), baseUrl() + row.target);
        EXPECT_EQ(sent.body, row.sentBody);
        EXPECT_EQ(sent.headers.value(u"X-Skip-Cache").has_value(), row.pastStore);
        const TestHttpServer::Received& received = server.received().last();
        EXPECT_EQ(received.method, row.method);
        EXPECT_EQ(received.body, row.sentBody);
        // An empty JSON object is a body too: updateShare without flags sends "{}" and has to name
        // its type, while a call with no body sends no Content-Type.
        EXPECT_EQ(received.header("Content-Type"), row.sentBody.isEmpty() ? "" : "application/json");
        // The token that api() put into the storage, added on the way through the chain: the rows
        // themselves never mention it.
        EXPECT_EQ(received.header("Authorization"), "Bearer t0k3n");
        if (!row.logLine.isEmpty()) {
            // On failure the whole captured log is printed, which shows what was written instead.
            EXPECT_TRUE(log.contains(row.logLine)) << log.lines().join(QLatin1Char('\n')).toStdString();
        }
    }

    TestHttpServer server;
    std::shared_ptr<RecordingHttpClient> recorder;
};

TEST_F(Endpoints, EachSendsItsRequestAndReadsItsAnswer)
{
    // Fields left unset show how defaults travel: toSelf and toNewPerson go out as false.
    ComposerSubmission submission;
    submission.mediaId = QStringLiteral("t1");
    submission.recipientIds = {QStringLiteral("p1")};
    submission.vibe = Vibe::joy;
    UpdateProfileRequest rename;
    rename.name = QStringLiteral("Bo");
    // Asks for the avatar to be removed, which is sent as "avatarUrl":null. That is not the same
    // as leaving a field unset, which keeps it out of the body.
    rename.avatarUrl = clear;
    // Stands for a request without a body in one column and for an empty answer in the other.
    const QByteArray none;

    // The ids are chosen to need escaping: "p 1" must go out as "p%201" and "u 1/2" as
    // "u%201%2F2". The padded inputs of resolveMediaUrl and searchTracks must be trimmed, the
    // latter to "q=two+words". An auth link that is neither http nor https fails the call although
    // the server said 200. The lambdas that use submission or rename hold them by reference, so
    // those stay declared above the table.
    const Row rows[] = {
        // Mail and people
        {"watchCorrespondents", [](auto& api) { return textOf(api.watchCorrespondents()); }, "GET",
         "/mail/v2/correspondents", none, 200, QByteArray("{\"items\":[") + kFriend + "," + kSelf + "]}",
         render(CorrespondentsResponse::fromItems(
             {Correspondent::fromJson(JsonValue::parse(kFriend)), Correspondent::fromJson(JsonValue::parse(kSelf))}))},
        {"watchConversation", [](auto& api) { return textOf(api.watchConversation("p 1")); }, "GET",
         "/mail/v2/correspondents/p%201/shares", none, 200, page(kLetter), readList<ConversationItem>({kLetter})},
        {"setCorrespondentPinned", [](auto& api) { return textOf(api.setCorrespondentPinned("p 1", true)); }, "PATCH",
         "/mail/v2/correspondents/p%201", R"({"pinned":true})", 200, "{}", "done"},
        {"watchBlocks", [](auto& api) { return textOf(api.watchBlocks()); }, "GET", "/mail/v1/blocks", none, 200,
         page(kBlocked), readList<BlockedUser>({kBlocked})},
        {"blockUser", [](auto& api) { return textOf(api.blockUser("u1")); }, "POST", "/mail/v1/blocks",
         R"({"userId":"u1"})", 201, kBlocked, read<BlockedUser>(kBlocked)},
        {"blockUser conflict", [](auto& api) { return textOf(api.blockUser("u1")); }, "POST", "/mail/v1/blocks",
         R"({"userId":"u1"})", 409, problem(409, "CONFLICT"), "ApiError(code: CONFLICT, status: 409, detail: d)",
         "[LarkMoorAPI] POST /mail/v1/blocks failed: ApiErrorCode.conflict"},
        {"unblockUser", [](auto& api) { return textOf(api.unblockUser("u 1/2")); }, "DELETE",
         "/mail/v1/blocks/u%201%2F2", none, 204, none, "done"},

        // Library and letters
        {"watchLibrary", [](auto& api) { return textOf(api.watchLibrary(true)); }, "GET",
         "/library/v2/shares?archived=true", none, 200, page(kShare), readList<LibraryShare>({kShare})},
        {"updateShare", [](auto& api) { return textOf(api.updateShare("s 1", true, false)); }, "PATCH",
         "/shares/v2/s%201", R"({"archived":true,"listened":false})", 200, kShare, read<LibraryShare>(kShare)},
        {"updateShare without flags", [](auto& api) { return textOf(api.updateShare("s1")); }, "PATCH", "/shares/v2/s1",
         "{}", 422, problem(422, "VALIDATION_ERROR"), "ApiError(code: VALIDATION_ERROR, status: 422, detail: d)"},
        {"reactToShare", [](auto& api) { return textOf(api.reactToShare("s1", Reaction::fire, "wow")); }, "PUT",
         "/shares/v2/s1/reaction", R"({"reaction":"fire","message":"wow"})", 200, kShare, read<LibraryShare>(kShare)},
        {"reactToShare without a message", [](auto& api) { return textOf(api.reactToShare("s1", Reaction::skip)); },
         "PUT", "/shares/v2/s1/reaction", R"({"reaction":"skip"})", 200, kShare, read<LibraryShare>(kShare)},
        {"resetShareReaction", [](auto& api) { return textOf(api.resetShareReaction("s1")); }, "DELETE",
         "/shares/v2/s1/reaction", none, 200, kShare, read<LibraryShare>(kShare)},
        {"sendShares", [&](auto& api) { return textOf(api.sendShares(submission)); }, "POST", "/shares/v2",
         R"({"mediaId":"t1","recipientIds":["p1"],"toSelf":false,"toNewPerson":false,"vibe":"joy"})", 201,
         R"({"shareIds":["s1","s2"]})", read<SendResult>(R"({"shareIds":["s1","s2"]})"), "[LarkMoorAPI] Sent 2 shares"},

        // Media and catalog
        {"resolveMediaUrl", [](auto& api) { return textOf(api.resolveMediaUrl("  https://s/1 \n")); }, "POST",
         "/media/v1/resolve", R"({"url":"https://s/1"})", 200, kTrack, read<Media>(kTrack)},
        {"getMedia",
         [](auto& api) { return textOf(api.getMedia("t 1")); },
         "GET",
         "/media/v1/t%201",
         none,
         200,
         kTrack,
         read<Media>(kTrack),
         {},
         true},
        {"getMedia unknown",
         [](auto& api) { return textOf(api.getMedia("t 1")); },
         "GET",
         "/media/v1/t%201",
         none,
         404,
         problem(404, "NOT_FOUND"),
         "ApiError(code: NOT_FOUND, status: 404, detail: d)",
         {},
         true},
        {"watchMediaSends", [](auto& api) { return textOf(api.watchMediaSends("t 1")); }, "GET",
         "/media/v1/t%201/sends", none, 200, page(kSent), readList<PreviousSend>({kSent})},
        {"searchTracks",
         [](auto& api) { return textOf(api.searchTracks("  two words ")); },
         "GET",
         "/tracks/v1/search?q=two+words",
         none,
         200,
         QByteArray("{\"items\":[") + kHit + "],\"nextCursor\":\"more\"}",
         readList<TrackSearchResult>({kHit}),
         {},
         true},
        {"watchPlatforms", [](auto& api) { return textOf(api.watchPlatforms()); }, "GET", "/platforms/v1", none, 200,
         page(kPlatform), readList<Platform>({kPlatform})},

        // Account, sign-in and push notifications
        {"updateProfile without a body", [&](auto& api) { return textOf(api.updateProfile(rename)); }, "PATCH",
         "/users/v1", R"({"name":"Bo","avatarUrl":null})", 204, none, "none",
         "[LarkMoorAPI] Profile updated successfully"},
        {"updateProfile with a profile", [&](auto& api) { return textOf(api.updateProfile(rename)); }, "PATCH",
         "/users/v1", R"({"name":"Bo","avatarUrl":null})", 200, kProfile, read<UserProfile>(kProfile)},
        {"updateProfile taken", [&](auto& api) { return textOf(api.updateProfile(rename)); }, "PATCH", "/users/v1",
         R"({"name":"Bo","avatarUrl":null})", 409, problem(409, "USERNAME_TAKEN"),
         "ApiError(code: USERNAME_TAKEN, status: 409, detail: d)"},
        {"deleteAccount", [](auto& api) { return textOf(api.deleteAccount()); }, "DELETE", "/users/v1", none, 204, none,
         "done", "[LarkMoorAPI] Account deleted"},
        {"getAvatarUploadUrl", [](auto& api) { return textOf(api.getAvatarUploadUrl()); }, "POST",
         "/files/v1/avatars/upload-url", R"({"contentType":"image/jpeg"})", 200,
         R"({"uploadUrl":"https://up/a?sig=1","objectUrl":"https://cdn/a"})", "https://up/a?sig=1 https://cdn/a"},
        {"authIntrospect", [](auto& api) { return textOf(api.authIntrospect()); }, "POST", "/auth/v1/introspect", none,
         200, QByteArray(R"({"uid":"u2","user":)") + kProfile + "}",
         QStringLiteral("u2 ") + read<UserProfile>(kProfile)},
        {"authRegister", [](auto& api) { return textOf(api.authRegister()); }, "POST", "/auth/v1/register", none, 204,
         none, "done", "[LarkMoorAPI] User registered successfully"},
        {"registerFcmToken", [](auto& api) { return textOf(api.registerFcmToken("WEB", "tok")); }, "POST",
         "/notifications/v1/fcm-token", R"({"token":"tok","platform":"WEB"})", 204, none, "done",
         "[LarkMoorAPI] FCM token registered successfully"},
        {"deleteFcmToken", [](auto& api) { return textOf(api.deleteFcmToken("tok")); }, "DELETE",
         "/notifications/v1/fcm-token", R"({"token":"tok"})", 204, none, "done",
         "[LarkMoorAPI] FCM token deleted successfully"},

        // Invites
        {"watchPendingInvites", [](auto& api) { return textOf(api.watchPendingInvites()); }, "GET", "/invites/v1", none,
         200, page(kInvite), readList<PendingInvite>({kInvite})},
        {"createInvite", [](auto& api) { return textOf(api.createInvite(3)); }, "POST", "/invites/v1",
         R"({"usageLimit":3})", 201, kInvite, read<PendingInvite>(kInvite), "[LarkMoorAPI] Invite created: i1"},
        {"createInvite without a limit", [](auto& api) { return textOf(api.createInvite()); }, "POST", "/invites/v1",
         "{}", 201, kInvite, read<PendingInvite>(kInvite)},
        {"revokeInvite", [](auto& api) { return textOf(api.revokeInvite("i 1")); }, "DELETE", "/invites/v1/i%201", none,
         204, none, "done", "[LarkMoorAPI] Invite revoked: i 1"},
        {"acceptInvite", [](auto& api) { return textOf(api.acceptInvite("tok")); }, "POST", "/invites/v1/accept",
         R"({"token":"tok"})", 204, none, "done", "[LarkMoorAPI] Invite accepted"},
        {"acceptInvite unknown", [](auto& api) { return textOf(api.acceptInvite("tok")); }, "POST",
         "/invites/v1/accept", R"({"token":"tok"})", 404, problem(404, "NOT_FOUND"),
         "ApiError(code: NOT_FOUND, status: 404, detail: d)"},

        // Last.fm
        {"watchLastfmConnection", [](auto& api) { return textOf(api.watchLastfmConnection()); }, "GET",
         "/lastfm/v1/connection", none, 200, kConnection, read<LastfmConnection>(kConnection)},
        {"watchLastfmRecentTracks", [](auto& api) { return textOf(api.watchLastfmRecentTracks()); }, "GET",
         "/lastfm/v1/recent-tracks", none, 200, page(kRecent), readList<LastfmRecentTrack>({kRecent})},
        {"startLastfmAuth", [](auto& api) { return textOf(api.startLastfmAuth()); }, "POST", "/lastfm/v1/auth/start",
         none, 200, R"({"authUrl":"https://last.fm/api/auth?token=x"})", "https://last.fm/api/auth?token=x"},
        {"startLastfmAuth to a file", [](auto& api) { return textOf(api.startLastfmAuth()); }, "POST",
         "/lastfm/v1/auth/start", none, 200, R"({"authUrl":"file:///etc/passwd"})",
         "MalformedResponseException(POST /lastfm/v1/auth/start: UnsafeUrlException: not an http or https link: "
         "file:///etc/passwd)"},
        {"completeLastfmAuth", [](auto& api) { return textOf(api.completeLastfmAuth()); }, "POST",
         "/lastfm/v1/auth/complete", none, 200, kConnection, read<LastfmConnection>(kConnection)},
        {"disconnectLastfm", [](auto& api) { return textOf(api.disconnectLastfm()); }, "DELETE",
         "/lastfm/v1/connection", none, 204, none, "done", "[LarkMoorAPI] Last.fm disconnected"},

        // Moderation and visits
        {"reportContent",
         [](auto& api) { return textOf(api.reportContent(ReportTargetKind::user, ReportReason::spam, "u9")); }, "POST",
         "/moderation/v1/reports", R"({"target":{"kind":"user","id":"u9"},"reason":"spam"})", 201, kReport,
         read<ModerationReport>(kReport)},
        {"markVisited", [](auto& api) { return textOf(api.markVisited(VisitSurface::mail)); }, "PUT", "/visits/v1/mail",
         none, 204, none, "done"},
    };
    // All rows run in table order over one client and one response store. So the second getMedia,
    // for the same path as the first, must still reach the server and see its 404 and not the
    // track answered before.
    for (const Row& row : rows)
        check(row);
}

} // namespace
} // namespace qb
