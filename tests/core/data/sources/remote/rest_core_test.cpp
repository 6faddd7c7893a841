// The reading core under the real chain, over a scripted inner client: pages, watches, bodies that
// cannot be used, dot-segment ids and the polling of pending media.
#include "api_fixture.h"
#include "core/data/models/media.h"
#include "core/data/models/platform.h"

#include "core/data/sources/remote/rest_core.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/response_exceptions.h"
#include "features/composer/models/send_result.h"
#include "http_middleware/json_answer.h"
#include "support/await_task.h"
#include "support/hostile_json.h"
#include "support/http/fake_http_client.h"
#include "support/http/problem_answer.h"
#include "support/qt_printers.h"
#include "support/stream_reader.h"
#include "json/format_error.h"

#include "support/ids_of.h"
#include <QCoroAsyncGenerator>
#include <QRandomGenerator>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Checks how API calls turn scripted HTTP replies and seeded cache rows into lists, models or
// errors. A test seeds rows with store, scripts replies with serve or a queue, then either
// collects a whole watch at once or reads it step by step on virtual time. The emitted lists are
// compared with what was sent, logged and left in the cache. Client, cache, log and clock live for
// the whole test body, so a loop over cases has to clear whatever it counts or looks up before the
// next case.
const QString kBase = QStringLiteral("https://api.test/api");

// Returns one bare object without brackets or a trailing comma, so that callers can join several
// and hand them to page. It carries a username because the model refuses a row that lacks one.
QByteArray blocked(const char* id)
{
    return QStringLiteral(R"({"id":"%1","username":"u","name":"N","blockedAt":"2024-03-10T12:34:56.000Z"})")
        .arg(QLatin1String(id))
        .toUtf8();
}
FakeHttpClient::Reply json(QByteArray body, int status = 200)
{
    return {.status = status, .body = std::move(body), .headers = {{"Content-Type", "application/json"}}};
}
// The delay runs on the fixture's virtual clock: after time.flush() the request is still open, and
// time.advance(100ms) lets the answer through. Tests use that gap to look at a stream in
// mid-request.
FakeHttpClient::Reply held(QByteArray body)
{
    FakeHttpClient::Reply reply = json(std::move(body));
    reply.delay = 100ms;
    return reply;
}
class Core : public ApiFixture {
protected:
    // Has to be called after construction: while the base class is being built, the call would not
    // reach this override and fake would not exist yet.
    std::shared_ptr<HttpClient> makeInner() override { return fake; }
    QString baseUrl() const override { return kBase; }

    // Answers each path under the base URL from the table; anything else is a 404.
    void serve(QHash<QString, FakeHttpClient::Reply> answers)
    {
        // The table is moved into the handler, so it outlives the call to serve. Another serve
        // replaces the table as a whole, and serve({}) turns every path into a 404.
        fake->answer = [answers = std::move(answers)](const HttpRequest& request) {
            // Cuts the base URL off by length and keeps the query in encoded form, so table keys
            // must be spelled as on the wire: the cursor "c/d" is looked up as "?cursor=c%2Fd".
            const QString target = request.url.toString(QUrl::FullyEncoded).mid(kBase.size());
            return answers.value(target, json(problem(404, "NOT_FOUND"), 404));
        };
    }
    // What was sent, under the base URL, with "!" marking a request past the response store.
    QStringList sent() const
    {
        QStringList out;
        // Gives lines such as "GET /mail/v1/blocks?cursor=a+b !". The list covers the test from
        // its start, so a test with several steps sees the earlier requests too.
        for (const HttpRequest& request : fake->requests())
            out << request.method + QLatin1Char(' ') + request.url.toString(QUrl::FullyEncoded).mid(kBase.size()) +
                       (request.headers.value(u"X-Skip-Cache") == QStringLiteral("true") ? QStringLiteral(" !")
                                                                                         : QString());
        return out;
    }
    void store(const QString& target, const QByteArray& body)
    {
        // The key is "GET:" plus the full encoded URL with its query, the same form the chain uses
        // for its own rows. An existing row under that key is replaced, which lets one test seed
        // the same path repeatedly.
        cache->entries.insert(QStringLiteral("GET:") + kBase + target,
                              CachedResponse{.statusCode = 200,
                                             .body = body,
                                             .headers = {{"Content-Type", "application/json"}},
                                             .reasonPhrase = {},
                                             .contentLength = {}});
    }

    // Shared between the test and the client chain, so replies can be scripted and requests
    // inspected after the chain has been built.
    std::shared_ptr<FakeHttpClient> fake = std::make_shared<FakeHttpClient>();
};

TEST_F(Core, AWatchedListFromTheBackEndGathersEveryPageFromTheBackEnd)
{
    // The cursors hold a space and a slash to show their encoding in the query: "a b" is sent as
    // "a+b" and "c/d" as "c%2Fd". The last page is empty and names no cursor, which ends the list.
    serve({{"/mail/v1/blocks", json(page(blocked("b1"), "a b"))},
           {"/mail/v1/blocks?cursor=a+b", json(page(blocked("b2") + "," + blocked("b3"), "c/d"))},
           {"/mail/v1/blocks?cursor=c%2Fd", json(page({}))}});

    const auto watched = awaitTask(collect(api().watchBlocks()));

    ASSERT_FALSE(watched.error) << describe(watched.error).toStdString();
    // One event for three pages: a list is emitted when its last page is in, not page by page.
    ASSERT_EQ(watched.events.size(), 1);
    EXPECT_EQ(idsOf(watched.events[0]), QStringList({"b1", "b2", "b3"}));
    // The first request goes through the store. As its answer came from the back end, the later
    // pages skip the store, so that old stored pages are not mixed into a new list.
    EXPECT_EQ(sent(), QStringList({"GET /mail/v1/blocks", "GET /mail/v1/blocks?cursor=a+b !",
                                   "GET /mail/v1/blocks?cursor=c%2Fd !"}));
    EXPECT_TRUE(log.contains("[LarkMoorAPI] WATCH /mail/v1/blocks"));
    EXPECT_TRUE(log.contains("[LarkMoorAPI] GET /mail/v1/blocks?cursor=a+b"));
}

TEST_F(Core, AStoredFirstPageIsCompletedThroughTheStoreAndAChangedRevalidationYieldsASecondList)
{
    store("/mail/v1/blocks", page(blocked("s1"), "n"));
    store("/mail/v1/blocks?cursor=n", page(blocked("s2")));
    // The new first page names no cursor, so the second list is complete with n1 alone and does
    // not pick up the stored s2.
    serve({{"/mail/v1/blocks", json(page(blocked("n1")))}, {"/mail/v1/blocks?cursor=n", json(page({}))}});

    const auto watched = awaitTask(collect(api().watchBlocks()));
    ASSERT_FALSE(watched.error) << describe(watched.error).toStdString();
    ASSERT_EQ(watched.events.size(), 2);
    // The stored list comes first and whole, then the list from the revalidation, because its
    // first page differs from the stored one.
    EXPECT_EQ(idsOf(watched.events[0]), QStringList({"s1", "s2"}));
    EXPECT_EQ(idsOf(watched.events[1]), QStringList({"n1"}));
    // The stored list's second page was asked of the store, not past it.
    for (const QString& request : sent())
        EXPECT_FALSE(request.endsWith(" !")) << request.toStdString();
}

// Bytes that are no JSON, the same every run.
QByteArray noise(qsizetype size)
{
    // The fixed seed makes a failing run repeatable.
    QRandomGenerator random(88);
    // The buffer starts with undefined contents, so the loop below has to write each byte;
    // bounded(256) covers 0 to 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// A stored first page that cannot be decoded is no answer at all: the back end's is the one shown.
TEST_F(Core, AStoredPageThatDoesNotDecodeIsAMissAndIsRemoved)
{
    const QString key = QStringLiteral("GET:") + kBase + "/mail/v1/blocks";
    const struct {
        const char* name;
        QByteArray stored;
        QString reason;
    } cases[] = {
        {"cut short", R"({"items":[{"id":)", "FormatError: "},
        {"random bytes", noise(64 * 1024), "FormatError: Invalid UTF-8 bytes in the response body"},
        {"29 MB", page(blocked("s1")) + QByteArray(29 * 1024 * 1024, ' '), "ответ больше 16 МиБ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one warning is expected below, so those of the previous case must go first.
        log.clear();
        store("/mail/v1/blocks", c.stored);
        serve({{"/mail/v1/blocks", json(page(blocked("n1")))}});
        const auto shown = awaitTask(collect(api().watchBlocks()));
        ASSERT_FALSE(shown.error) << describe(shown.error).toStdString();
        // A single event shows that the unreadable row produced neither a list nor an error of its
        // own; the watch acts as if nothing had been stored.
        ASSERT_EQ(shown.events.size(), 1);
        EXPECT_EQ(idsOf(shown.events[0]), QStringList{"n1"});
        // The back end's body has taken the place of the bad row, so the next read finds a usable
        // page.
        EXPECT_EQ(cache->entries.value(key).body, page(blocked("n1")));
        const QStringList warnings = log.lines(LogLevel::warning);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith("[SwrMiddleware] Dropped an unreadable cached answer for GET " + kBase +
                                           "/mail/v1/blocks, fetching instead: "))
            << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(c.reason)) << warnings[0].toStdString();

        // Without the back end, the row is gone all the same, and the failure is the network's own.
        store("/mail/v1/blocks", c.stored);
        // The first half left a good row behind, hence the fresh seeding above. Now each request
        // gets a 404, so nothing can overwrite the bad row, and its absence at the end means that
        // it was removed rather than replaced.
        serve({});
        const auto failed = awaitTask(collect(api().watchBlocks()));
        EXPECT_TRUE(failed.events.isEmpty());
        ASSERT_TRUE(failed.error);
        // The caller sees the 404 and not the decoding failure of the stored page, which appears
        // in the log instead.
        EXPECT_FALSE(errorAs<MalformedResponseException>(failed.error)) << describe(failed.error).toStdString();
        EXPECT_FALSE(cache->entries.contains(key));
    }
}

// A stored page is taken apart and its items read in runs at once: it shows the items in their order, and
// one it cannot use is refused for the very reason a reader of the whole page in order gives.
TEST_F(Core, AStoredPageReadInRunsIsReadOrRefusedAsAReaderInOrderReadsIt)
{
    const QString path = QStringLiteral("/mail/v1/blocks");
    QByteArrayList many;
    for (int i = 0; i < 300; ++i)
        many << blocked(QByteArray::number(i).constData());
    // Two items lack a username. A reader in order stops at index 70 and does not get to index
    // 200, whichever of the two a parallel run meets first.
    QByteArrayList twoBad = many;
    twoBad[200] = R"({"id":"late"})";
    twoBad[70] = R"({"id":"early"})";
    QByteArrayList notAnObject = many;
    notAnObject[150] = "7";
    QByteArrayList cut = many;
    // The cut object is followed by the joining comma, which breaks the syntax of the whole page
    // at item 250, after many good items.
    cut[250] = R"({"id":"c",)";
    const struct {
        const char* name;
        QByteArray stored;
    } cases[] = {
        {"well formed", page(many.join(','))},
        {"two items a reader refuses", page(twoBad.join(','))},
        {"an item that is not an object", page(notAnObject.join(','))},
        {"a late item cut short", page(cut.join(','))},
        {"a cursor of the wrong type before a bad item", R"({"nextCursor":5,"items":[)" + twoBad.join(',') + "]}"},
        {"a trailing comma", R"({"items":[)" + blocked("a") + ",]}"},
        {"the items twice", R"({"items":[)" + blocked("a") + R"(],"items":[)" + blocked("b") + "]}"},
        {"an escaped key", R"({"it\u0065ms":[)" + blocked("a") + R"(],"nextCursor":null})"},
        {"a member after the object", page(blocked("a")) + " 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What a reader of the whole page in order makes of it.
        std::optional<QStringList> ids;
        QString refusal;
        try {
            // The expectation is computed rather than typed in: the same bytes go through
            // decodeObject and parsePage in one pass, and the watch must agree with the outcome,
            // down to the text of the error.
            const CachedResponse response{.statusCode = 200,
                                          .body = c.stored,
                                          .headers = {{"Content-Type", "application/json"}},
                                          .reasonPhrase = {},
                                          .contentLength = {}};
            const std::optional<JsonValue> object = JsonAnswer::decodeObject(response, QStringLiteral("GET"), path);
            ids = idsOf(RestCore::parsePage<BlockedUser>(*object, path, BlockedUser::fromJson).items);
        } catch (const AppException& e) {
            refusal = e.toString();
        }
        log.clear();
        // Each case leaves the back end's page in the cache, so the rows are dropped before the
        // next one is seeded.
        cache->entries.clear();
        store(path, c.stored);
        // The answer is held so that whatever the reader shows after the flush can only come from
        // the stored page.
        serve({{path, held(page(blocked("n1")))}});
        StreamReader<QList<BlockedUser>> reader(api().watchBlocks());
        time.flush();
        if (ids) {
            ASSERT_EQ(reader.seen().items.size(), 1);
            EXPECT_EQ(idsOf(reader.seen().items[0]), *ids);
            EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
        } else {
            EXPECT_TRUE(reader.seen().items.isEmpty());
            const QStringList warnings = log.lines(LogLevel::warning);
            ASSERT_EQ(warnings.size(), 1);
            // The warning has to end with the exact text of the reference error, so a different
            // reason, or the same one with additions, fails the test.
            EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("fetching instead: ") + refusal))
                << warnings[0].toStdString() << "\n"
                << refusal.toStdString();
        }
        // Lets the held answer arrive before the reader goes out of scope; in both outcomes the
        // stream must take it without an error.
        time.advance(100ms);
        EXPECT_FALSE(reader.seen().error) << describe(reader.seen().error).toStdString();
    }
}

// A stored page that does not decode gives way to the back end's wherever it is read.
TEST_F(Core, AStoredPageThatDoesNotDecodeGivesWayToTheBackEndWhereverItIsRead)
{
    const QByteArray cut = R"({"items":[{"id":)";
    {
        SCOPED_TRACE("a later page of a stored list");
        store("/mail/v1/blocks", page(blocked("s1"), "n"));
        store("/mail/v1/blocks?cursor=n", cut);
        // The back end repeats the stored first page and differs only in the second, so n2 in the
        // result can only have come over the network.
        serve({{"/mail/v1/blocks", json(page(blocked("s1"), "n"))},
               {"/mail/v1/blocks?cursor=n", json(page(blocked("n2")))}});
        const auto shown = awaitTask(collect(api().watchBlocks()));
        ASSERT_FALSE(shown.error) << describe(shown.error).toStdString();
        // No list made of s1 alone is shown: the stored list counts as unreadable as a whole once
        // one of its later pages fails.
        ASSERT_EQ(shown.events.size(), 1);
        EXPECT_EQ(idsOf(shown.events[0]), QStringList({"s1", "n2"}));
        const QStringList warnings = log.lines(LogLevel::warning);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith("[SwrMiddleware] Dropped an unreadable cached answer for GET " + kBase +
                                           "/mail/v1/blocks, fetching instead: "))
            << warnings[0].toStdString();
        // The warning names the first page as the dropped row, while its reason names the later
        // page that did not decode.
        EXPECT_TRUE(warnings[0].contains("GET /mail/v1/blocks?cursor=n")) << warnings[0].toStdString();
    }
    {
        SCOPED_TRACE("a first page read while another read revalidates it");
        // The previous block has logged its own warning, and the count at the end of this one
        // expects a single entry.
        log.clear();
        const QByteArray invite = R"({"id":"i1","link":"https://q/i/a"})";
        store("/invites/v1", cut);
        serve({{"/invites/v1", held(page(invite))}});
        // The fresh watch does not read the stored page; its revalidation is the one in flight.
        StreamReader<QList<PendingInvite>> revalidating(api().watchPendingInvites(true));
        StreamReader<QList<PendingInvite>> reading(api().watchPendingInvites());
        time.flush();
        // The cut row yields nothing, and the second watch waits for the back end instead of
        // failing.
        EXPECT_TRUE(reading.seen().items.isEmpty());
        time.advance(100ms);
        ASSERT_TRUE(reading.seen().ended);
        ASSERT_FALSE(reading.seen().error) << describe(reading.seen().error).toStdString();
        ASSERT_EQ(reading.seen().items.size(), 1);
        EXPECT_EQ(reading.seen().items[0].size(), 1);
        EXPECT_EQ(revalidating.seen().items.size(), 1);
        EXPECT_EQ(log.lines(LogLevel::warning).size(), 1);
    }
}

TEST_F(Core, AFreshWatchYieldsOnlyAListWhoseFirstPageCameFromTheBackEnd)
{
    const QByteArray invite = R"({"id":"i1","link":"https://q/i/a"})";
    // The stored list is empty and the back end's has one invite, so the size of an emitted list
    // tells where it came from.
    store("/invites/v1", page({}));
    serve({{"/invites/v1", json(page(invite))}});
    const auto changed = awaitTask(collect(api().watchPendingInvites(true)));
    // A plain watch would show the stored empty list first; the fresh one leaves it out and emits
    // just the new list.
    ASSERT_EQ(changed.events.size(), 1) << describe(changed.error).toStdString();
    EXPECT_EQ(changed.events[0].size(), 1);
    EXPECT_TRUE(log.contains("[LarkMoorAPI] WATCH /invites/v1 (fresh)"));

    // The store now holds what the back end says: nothing new, so nothing at all.
    const auto same = awaitTask(collect(api().watchPendingInvites(true)));
    EXPECT_TRUE(same.events.isEmpty());
    EXPECT_FALSE(same.error);
}

TEST_F(Core, ARepeatingCursorEndsTheListInsteadOfLooping)
{
    const struct {
        const char* name;
        QHash<QString, FakeHttpClient::Reply> answers;
        QString failingPage;
    } cases[] = {
        {"the same cursor again",
         {{"/mail/v1/blocks", json(page(blocked("b1"), "x"))},
          {"/mail/v1/blocks?cursor=x", json(page(blocked("b2"), "x"))}},
         "/mail/v1/blocks?cursor=x"},
        {"a cycle",
         {{"/mail/v1/blocks", json(page(blocked("b1"), "x"))},
          {"/mail/v1/blocks?cursor=x", json(page(blocked("b2"), "y"))},
          {"/mail/v1/blocks?cursor=y", json(page(blocked("b3"), "x"))}},
         "/mail/v1/blocks?cursor=y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.answers);
        // The cases share their first path, so without this the second would start from the stored
        // page of the first.
        cache->entries.clear();
        const auto watched = awaitTask(collect(api().watchBlocks()));
        // The pages gathered before the repeat are discarded; no partial list is shown.
        EXPECT_TRUE(watched.events.isEmpty());
        // The error names the page that carried the repeated cursor, not the one it points to. Its
        // text says "the page cursor repeated".
        EXPECT_EQ(describe(watched.error),
                  QStringLiteral("MalformedResponseException(GET %1: курсор страницы повторился)").arg(c.failingPage));
    }
    // Two requests for the first case and three for the second: the repeated cursor itself is not
    // requested again.
    EXPECT_EQ(fake->requests().size(), 5);
}

TEST_F(Core, AChainOfFreshCursorsEndsAtThePageLimit)
{
    limits.maxPages = 3;
    fake->answer = [](const HttpRequest& request) {
        // Every page names a cursor never seen before.
        const QString target = request.url.toString(QUrl::FullyEncoded).mid(kBase.size());
        // The first request has no "=", so the section is empty, reads as 0 and gives cursor 1;
        // "?cursor=1" then gives 2 and "?cursor=2" gives 3.
        const QByteArray next = QByteArray::number(target.section(QLatin1Char('='), 1).toInt() + 1);
        return json(page(blocked("b"), next.constData()));
    };
    const auto watched = awaitTask(collect(api().watchBlocks()));
    EXPECT_TRUE(watched.events.isEmpty());
    // The third page, "?cursor=2", still names a successor, so the limit of 3 is exceeded there
    // and a fourth request is not sent. The text says "more than 3 pages".
    EXPECT_EQ(describe(watched.error), "MalformedResponseException(GET /mail/v1/blocks?cursor=2: страниц больше 3)");
    EXPECT_EQ(fake->requests().size(), 3);
}

TEST_F(Core, AnswersThatCannotBeUsedFailWithTheirOwnError)
{
    const struct {
        const char* name;
        FakeHttpClient::Reply reply;
        QString error;
    } cases[] = {
        {"no body", json({}, 201),
         "EmptyResponseException(POST /mail/v1/blocks: ответ без тела там, где ожидался ресурс)"},
        {"an array", json("[1]"),
         "MalformedResponseException(POST /mail/v1/blocks: ожидался объект, пришёл List<dynamic>)"},
        {"a model that does not read", json(R"({"id":"b1"})"),
         "MalformedResponseException(POST /mail/v1/blocks: Invalid argument (username): Invalid type of key "
         "\"username\" "
         "— "
         "Null, expected String)"},
        {"bytes that are not UTF-8", json("{\"id\":\"\xff\"}"),
         "FormatError: Invalid UTF-8 bytes in the response body"},
        {"an HTML error page",
         {.status = 502, .body = "<html>", .headers = {{"Content-Type", "text/html"}}},
         "HTTP 502 for POST https://api.test/api/mail/v1/blocks\n<html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->enqueue(c.reply);
        // The cases end in different exception types, so everything is caught and the described
        // text is compared.
        try {
            awaitTask(api().blockUser("b1"));
            ADD_FAILURE() << "no failure";
        } catch (...) {
            EXPECT_EQ(describe(std::current_exception()), c.error);
        }
    }
    // The model failure is also logged as an error under its method and path, with the reader's
    // own reason.
    EXPECT_TRUE(log.lines(LogLevel::error)
                    .contains("[LarkMoorAPI] POST /mail/v1/blocks: ответ не разобрался (Invalid argument (username): "
                              "Invalid type of key \"username\" — Null, expected String)"));
}

// A view lets go of a watched list wherever it waits: the held answer that comes later must touch
// nothing of the stream (AddressSanitizer catches a freed frame resumed).
TEST_F(Core, AWatchedListDroppedWhileARequestIsHeldIsLeftAlone)
{
    const QString listKey = QStringLiteral("GET:") + kBase + "/mail/v1/blocks";
    const struct {
        const char* name;
        bool stored;
        QHash<QString, FakeHttpClient::Reply> answers;
        qsizetype listsBeforeDrop;
    } cases[] = {
        {"the first request", false, {{"/mail/v1/blocks", held(page(blocked("n1")))}}, 0},
        {"a later page",
         false,
         {{"/mail/v1/blocks", json(page(blocked("n1"), "2"))}, {"/mail/v1/blocks?cursor=2", held(page({}))}},
         0},
        {"the revalidation", true, {{"/mail/v1/blocks", held(page(blocked("n1")))}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cache->entries.clear();
        if (c.stored)
            store("/mail/v1/blocks", page(blocked("s1")));
        serve(c.answers);
        {
            // The inner scope destroys the reader while its request is still open; the clock moves
            // on only after that.
            StreamReader<QList<BlockedUser>> reader(api().watchBlocks());
            time.flush();
            EXPECT_EQ(reader.seen().items.size(), c.listsBeforeDrop);
            EXPECT_FALSE(reader.seen().ended);
        }
        time.advance(100ms);
        // The dropped stream's request still ran to its end.
        EXPECT_EQ(cache->entries.value(listKey).body, c.answers.value("/mail/v1/blocks").body);
    }
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

TEST_F(Core, OnlyAReadersFailureIsAMalformedResponse)
{
    const JsonValue object = JsonValue::object();
    // Builds a parser that ignores its input and throws the given error. An exception_ptr keeps
    // the concrete type, so one helper serves all four kinds.
    const auto failing = [](std::exception_ptr error) {
        return JsonParser<int>([error](const JsonValue&) -> int { std::rethrow_exception(error); });
    };
    const auto parse = [&object](const JsonParser<int>& parser) {
        return RestCore::parse<int>(object, parser, QStringLiteral("GET"), QStringLiteral("/x"));
    };
    EXPECT_THROW(parse(failing(std::make_exception_ptr(ArgumentError(QStringLiteral("id"), QStringLiteral("no"))))),
                 MalformedResponseException);
    EXPECT_THROW(parse(failing(std::make_exception_ptr(FormatError(QStringLiteral("no"))))),
                 MalformedResponseException);
    // An error that does not speak about the data passes through unchanged, so a programming
    // mistake is not reported as a bad answer from the back end.
    EXPECT_THROW(parse(failing(std::make_exception_ptr(std::logic_error("bug")))), std::logic_error);
    EXPECT_THROW(parse(failing(std::make_exception_ptr(ApiError()))), ApiError);
}

// A send result padded to `bytes` with a key nobody reads.
QByteArray answerOfSize(qsizetype bytes)
{
    // The frame is 22 bytes long, and inserting at size - 2 lands between the quotes of "x".
    // Adding bytes - 22 letters gives exactly the requested size, so bytes must be at least 22.
    const QByteArray frame = R"({"shareIds":[],"x":""})";
    return QByteArray(frame).insert(frame.size() - 2, QByteArray(bytes - frame.size(), 'x'));
}

TEST_F(Core, AnswersThatWouldBreakTheDecoderFailAsMalformed)
{
    // Up to the cap an answer still reads.
    fake->enqueue(json(answerOfSize(16 * 1024 * 1024)));
    // The cap is inclusive: 16 * 1024 * 1024 = 16777216 bytes still read, and the last case below
    // fails with one byte more.
    EXPECT_NO_THROW(awaitTask(api().sendShares(ComposerSubmission{})));

    const struct {
        QByteArray body;
        QString error;
    } cases[] = {
        {nestedUnder("shareIds", kStackBreakingDepth),
         "MalformedResponseException(POST /shares/v2: FormatError: JSON nested deeper than 128 levels)"},
        {R"({"shareIds":[],"x":1e999})", "MalformedResponseException(POST /shares/v2: FormatError: "
                                         "[json.exception.out_of_range.406] number overflow parsing '1e999')"},
        {answerOfSize(16 * 1024 * 1024 + 1), "MalformedResponseException(POST /shares/v2: ответ больше 16 МиБ)"},
    };
    for (const auto& c : cases) {
        fake->enqueue(json(c.body));
        try {
            awaitTask(api().sendShares(ComposerSubmission{}));
            ADD_FAILURE() << "no failure";
        } catch (const MalformedResponseException& error) {
            EXPECT_EQ(error.toString(), c.error);
        }
    }
}

TEST_F(Core, AnItemThatIsNotAnObjectFailsForThePageThatHoldsIt)
{
    // The second page is well-formed JSON whose single item is the number 1, so the failure comes
    // from reading the item and not from decoding the page.
    serve({{"/mail/v1/blocks", json(page(blocked("b1"), "2"))}, {"/mail/v1/blocks?cursor=2", json(page("1"))}});
    const auto watched = awaitTask(collect(api().watchBlocks()));
    const auto* error = errorAs<MalformedResponseException>(watched.error);
    ASSERT_TRUE(error) << describe(watched.error).toStdString();
    // The path includes the cursor, which tells the broken page from the good one before it.
    EXPECT_EQ(error->path, "/mail/v1/blocks?cursor=2");
}

TEST_F(Core, IdsThatAreDotSegmentsAreRefusedBeforeAnythingIsSent)
{
    // URL normalisation resolves "." and ".." as steps in the path, so such an id would address a
    // different resource; an empty id would leave its segment blank.
    EXPECT_THROW(awaitTask(api().getMedia("..")), ArgumentError);
    EXPECT_THROW(awaitTask(api().revokeInvite(".")), ArgumentError);
    EXPECT_THROW(awaitTask(api().updateShare("")), ArgumentError);
    // A watch reports the refusal as the error of its stream, while the calls above throw it from
    // the awaited task.
    EXPECT_TRUE(errorAs<ArgumentError>(awaitTask(collect(api().watchConversation(".."))).error));
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(Core, ABookWithoutTheOwnRowFailsWithTheFormatError)
{
    serve({{"/mail/v2/correspondents", json(page(R"({"id":"p1","username":"pat","name":"Pat"})"))}});
    const auto watched = awaitTask(collect(api().watchCorrespondents()));
    // The page decodes and its row reads, but the own row is missing from the list. That fails
    // with a bare FormatError, not as a malformed response.
    const auto* error = errorAs<FormatError>(watched.error);
    ASSERT_TRUE(error) << describe(watched.error).toStdString();
    EXPECT_EQ(error->message(), "correspondents items must contain the self row");
}

TEST_F(Core, IntrospectionRegistersOnceForAnUnknownUserOnly)
{
    const QByteArray introspection =
        R"({"uid":"u2","user":{"id":"u2","username":"bo","name":"Bo","createdAt":"2024-03-10T12:34:56.000Z",)"
        R"("updatedAt":"2024-03-10T12:34:56.000Z"}})";
    // The queued replies are used in order: the 401 with this code triggers the registration, 204
    // confirms it without a body, and the repeated introspection succeeds.
    fake->enqueue(json(problem(401, "USER_NOT_REGISTERED"), 401));
    fake->enqueue(json({}, 204));
    fake->enqueue(json(introspection));
    EXPECT_EQ(awaitTask(api().authIntrospectWithAutoRegister()).uid, "u2");
    EXPECT_EQ(sent(), QStringList({"POST /auth/v1/introspect", "POST /auth/v1/register", "POST /auth/v1/introspect"}));
    EXPECT_TRUE(log.contains("[LarkMoorAPI] User not registered, registering..."));

    // Another refusal must not lead to a registration. One more request makes four in total, and
    // the error reaches the caller with its own code.
    fake->enqueue(json(problem(403, "ACCOUNT_SUSPENDED"), 403));
    try {
        awaitTask(api().authIntrospectWithAutoRegister());
        ADD_FAILURE() << "no failure";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.code, ApiErrorCode::accountSuspended);
    }
    EXPECT_EQ(fake->requests().size(), 4);
}

TEST_F(Core, PlatformsAreTheFirstListAndTheRevalidationStillUpdatesTheStore)
{
    const QByteArray stored = R"({"items":[{"id":"SPOTIFY","name":"Spotify","logoUrl":"l","order":0}]})";
    const QByteArray fresh = R"({"items":[{"id":"DEEZER","name":"Deezer","logoUrl":"l","order":1}]})";
    store("/platforms/v1", stored);
    serve({{"/platforms/v1", json(fresh)}});

    // The stored list is returned without waiting for the back end, although the revalidation has
    // different content.
    const QList<Platform> platforms = awaitTask(api().getPlatforms());
    ASSERT_EQ(platforms.size(), 1);
    EXPECT_EQ(platforms[0].id, "SPOTIFY");
    // The task is already finished here, so the revalidation still under way needs time to run to
    // its end before the cache is checked.
    settle(time);
    EXPECT_EQ(cache->entries.value(QStringLiteral("GET:") + kBase + "/platforms/v1").body, fresh);
}

// Pending media: fetched after each wait of the schedule, past the store, until it is no longer pending.
class Polling : public Core {
protected:
    // The id contains a space, so the path has to be encoded: the fetch goes to "/media/v1/t%201".
    static Media media(const char* status)
    {
        return Media::fromJson(
            JsonValue::parse(QStringLiteral(R"({"kind":"track","track":{"id":"t 1","status":"%1","links":[]}})")
                                 .arg(status)
                                 .toStdString()));
    }
    // Runs the poll to its end on virtual time; the virtual times of the fetches, in ms.
    Media poll(std::function<bool()> abandoned, QList<qint64>& fetchedAt, int readyAt = 0)
    {
        // The handler keeps a reference to fetchedAt and stays installed after poll returns, so
        // the caller's list must outlive any later request.
        fake->answer = [this, &fetchedAt, readyAt](const HttpRequest&) {
            fetchedAt << time.elapsed() / 1000;
            // readyAt counts from 1, and 0 means never ready. The fetch is recorded first, so with
            // readyAt 3 the third fetch is the one that answers "ready".
            const bool ready = readyAt > 0 && fetchedAt.size() >= readyAt;
            return json(QByteArray(R"({"kind":"track","track":{"id":"t 1","status":")") +
                        (ready ? "ready" : "pending") + R"(","links":[]}})");
        };
        auto polling = api().awaitMediaReady(media("pending"), std::move(abandoned));
        // 30 seconds exceed the whole schedule of 20.3, so the poll has finished by the time it is
        // awaited.
        time.advance(30s);
        return awaitTask(std::move(polling));
    }
};

TEST_F(Polling, SevenFetchesOverTwentyPointThreeSecondsThenTheLastMedia)
{
    QList<qint64> fetchedAt;
    const Media last = poll([] { return false; }, fetchedAt);
    // Running sums of the waits 500, 800, 1000, 2000, 3000, 5000 and 8000 ms; the replies
    // themselves take no virtual time.
    EXPECT_EQ(fetchedAt, QList<qint64>({500, 1300, 2300, 4300, 7300, 12300, 20300}));
    // Running out of attempts is not an error: the caller gets the last media, still pending, and
    // a warning is logged.
    EXPECT_EQ(last.status(), MediaStatus::pending);
    EXPECT_EQ(sent().first(), "GET /media/v1/t%201 !");
    EXPECT_TRUE(log.lines(LogLevel::warning).contains("[LarkMoorAPI] Media t 1 still pending after polling"));
}

TEST_F(Polling, StopsAtTheFirstMediaThatIsNoLongerPending)
{
    QList<qint64> fetchedAt;
    EXPECT_EQ(poll([] { return false; }, fetchedAt, 3).status(), MediaStatus::ready);
    // The clock ran for the full 30 seconds, so the four remaining waits of the schedule were
    // really dropped and not just still ahead.
    EXPECT_EQ(fetchedAt.size(), 3);
}

TEST_F(Polling, AnAbandonedPollReturnsTheMediaItKnowsWithoutFetching)
{
    QList<qint64> fetchedAt;
    // The condition holds from the start, so the poll gives back the media it was started with and
    // sends nothing.
    EXPECT_EQ(poll([] { return true; }, fetchedAt), media("pending"));
    EXPECT_TRUE(fetchedAt.isEmpty());
    EXPECT_TRUE(log.contains("[LarkMoorAPI] Media t 1 polling abandoned"));

    // Ready media needs no poll at all.
    EXPECT_EQ(awaitTask(api().awaitMediaReady(media("ready"), [] { return false; })), media("ready"));
    EXPECT_TRUE(fake->requests().isEmpty());
}

} // namespace
} // namespace qb
