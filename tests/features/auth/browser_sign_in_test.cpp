/*
 * Exercises browser sign-in over real loopback sockets: an attempt opens a page in a fake browser,
 * the test reads port and state from that page, sends a callback, and compares the browser's
 * answer with the attempt's outcome. A callback that carries a credential yields an arrival, and
 * the browser's connection stays unanswered until finish() is called on it. The later tests talk
 * to the listener through raw sockets to reach its limits on connections, sizes and time. Their
 * deadlines follow a fake clock, while the socket traffic itself needs the event loop to run.
 */
#include "features/auth/data/browser_sign_in.h"
#include "features/auth/fakes/fake_browser.h"
#include "features/auth/models/auth_failure.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "test_site.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <ostream>

namespace qb {
namespace {

using Answer = FakeBrowser::Answer;
using Call = FakeBrowser::Call;

// How a finished attempt ended, as a short text.
QString outcomeOf(QCoro::Task<std::optional<BrowserArrival>> attempt)
{
    // Three endings are told apart: an arrival with its provider, "none" for an attempt that ended
    // without a credential, and the text of an AppException. Other exceptions pass through and
    // fail the test.
    try {
        const std::optional<BrowserArrival> arrival = awaitTask(std::move(attempt));
        return arrival ? QStringLiteral("arrival from ") + arrival->credential().providerId : QStringLiteral("none");
    } catch (const AppException& error) {
        return error.toString();
    }
}

class BrowserCallback : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Ends an attempt that a test left waiting. The log is read only after this, so lines
        // written while ending are checked as well.
        signIn.abandon();
        // Objects given to deleteLater() are removed now instead of waiting for a later event
        // loop, so whatever they log is included too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Neither a state, a token nor the callback's address reaches the log.
        for (const QString& line : log.lines()) {
            for (const QUrl& page : browser.pages)
                EXPECT_FALSE(line.contains(QUrlQuery(page).queryItemValue("state"))) << line.toStdString();
            // The tokens sent in this fixture's tests begin with "tok-", so one search covers them
            // all. A new test has to keep that prefix for the check to mean anything.
            EXPECT_FALSE(line.contains("tok-")) << line.toStdString();
            EXPECT_FALSE(line.contains("/callback")) << line.toStdString();
        }
    }

    QCoro::Task<std::optional<BrowserArrival>> attempt(SignInMethod method = SignInMethod::google,
                                                       BrowserIntent intent = BrowserIntent::signIn)
    {
        return signIn.awaitCredential(method, intent);
    }

    LogCapture log;
    FakeBrowser browser;
    TestSite site;
    // Declared last and so destroyed first, while the browser and the site it was built from still
    // exist.
    BrowserSignIn signIn{browser.launcher(), site.pages()};
};

TEST_F(BrowserCallback, EachAttemptOpensThePageWithAFreshStateOnOneLoopbackPort)
{
    auto first = attempt();
    // The attempt runs up to its first wait as soon as it is called, so the page is already open
    // although nothing has been awaited.
    ASSERT_EQ(browser.pages.size(), 1);
    const quint16 port = browser.port();
    const QByteArray firstState = browser.state();
    EXPECT_EQ(browser.pages[0].toString(QUrl::FullyEncoded),
              "https://quillbay.test/auth/desktop?provider=google&intent=signIn&port=" + QString::number(port) +
                  "&state=" + firstState);
    // In unpadded base64url 22 characters carry 16 bytes: 128 bits at 6 per character make 21.3,
    // rounded up.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{22}$").match(QString::fromLatin1(firstState)).hasMatch());
    EXPECT_TRUE(log.contains("[BrowserSignIn] Waiting for google on 127.0.0.1:" + QString::number(port)));

    // A new attempt ends the waiting one with none, on the same listener, with another state.
    auto second = attempt(SignInMethod::apple, BrowserIntent::reauth);
    EXPECT_EQ(outcomeOf(std::move(first)), "none");
    EXPECT_EQ(browser.port(), port);
    EXPECT_NE(browser.state(), firstState);
    EXPECT_TRUE(browser.pages[1].query().startsWith("provider=apple&intent=reauth&"));

    // The first attempt's state is stale now; the second one still waits for its own.
    EXPECT_EQ(awaitTask(browser.callBack("cancel=1", Call{.state = firstState})), redirect(donePage + "?error=stale"));
    // Without an explicit state the fake browser uses the one from the latest page, so this cancel
    // belongs to the second attempt and ends it.
    EXPECT_EQ(awaitTask(browser.callBack("cancel=1")), redirect(donePage + "?error=cancelled"));
    EXPECT_EQ(outcomeOf(std::move(second)), "none");
}

TEST_F(BrowserCallback, ACredentialHoldsTheBrowserUntilFinish)
{
    auto waiting = attempt();
    // The escaped %2B has to come out as a plus sign in the nonce, and the empty access_token has
    // to count as absent: the expected credential leaves it out.
    auto answer =
        browser.callBack("provider=google.com&id_token=tok-id&nonce=n%2B1&access_token=", Call{.method = "POST"});
    const std::optional<BrowserArrival> arrival = awaitTask(std::move(waiting));
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->credential(),
              (ProviderCredential{.providerId = "google.com", .idToken = "tok-id", .nonce = "n+1"}));
    // The attempt has its credential, yet the browser is still waiting. This leaves the app time
    // to try the credential before the browser is told how it went.
    EXPECT_FALSE(answer.isReady());

    arrival->finish();
    arrival->finish(QStringLiteral("failed")); // answers nobody: the browser has its answer
    EXPECT_EQ(awaitTask(std::move(answer)), redirect(donePage));

    // The attempt is used up.
    EXPECT_EQ(awaitTask(browser.callBack("provider=google.com&id_token=tok-again")),
              redirect(donePage + "?error=stale"));
    EXPECT_TRUE(log.contains("[BrowserSignIn] Callback with a stale or foreign state ignored"));
}

// One callback with the answer it must get and what it does to the attempt. An outcome of
// "waiting" marks a callback that is turned away without using up the attempt.
struct CallbackCase {
    const char* name;
    QByteArray query;
    Call call;
    Answer answer;
    QString outcome; // "waiting": the attempt still waits after the answer
};

// Found by the test library through the type's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const CallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

class Callbacks : public BrowserCallback, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(Callbacks, AreAnsweredAndEndTheAttemptOrNot)
{
    const CallbackCase& c = GetParam();
    auto waiting = attempt();
    Call call = c.call;
    // The port is chosen when the listener starts, long after the table is built. A host that ends
    // in a colon therefore gets it here: "localhost:" turns into "localhost:" and the actual port,
    // while a host without the colon is sent as it stands.
    if (call.host && call.host->endsWith(':'))
        *call.host += QByteArray::number(browser.port());
    EXPECT_EQ(awaitTask(browser.callBack(c.query, call)), c.answer);

    if (c.outcome == "waiting") {
        EXPECT_FALSE(waiting.isReady());
        // Not being ready is weak proof by itself, so a proper callback follows and must still be
        // accepted. It carries only a pending token, which is enough for a credential, and
        // finish("failed") shows how a later failure reaches the browser.
        auto held = browser.callBack("provider=apple.com&pending_token=tok-p");
        const std::optional<BrowserArrival> arrival = awaitTask(std::move(waiting));
        ASSERT_TRUE(arrival);
        EXPECT_EQ(arrival->credential(), (ProviderCredential{.providerId = "apple.com", .pendingToken = "tok-p"}));
        arrival->finish(QStringLiteral("failed"));
        EXPECT_EQ(awaitTask(std::move(held)), redirect(donePage + "?error=failed"));
    } else {
        EXPECT_EQ(outcomeOf(std::move(waiting)), c.outcome);
    }
}

// A wrong path, host or state leaves the attempt waiting, so a stray request cannot end it. With
// the right state it ends: cancel wins even when tokens come along, and a provider without a token
// fails the attempt. The name "localhost" is refused with 400 even with the right port. The names
// become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Callbacks,
    ::testing::Values(
        CallbackCase{"OtherPath", "cancel=1", Call{.path = "/"}, Answer{.status = 404}, "waiting"},
        CallbackCase{"ForeignState", "cancel=1", Call{.state = "AAAAAAAAAAAAAAAAAAAAAA"},
                     redirect(donePage + "?error=stale"), "waiting"},
        CallbackCase{"NoState", "cancel=1", Call{.state = ""}, redirect(donePage + "?error=stale"), "waiting"},
        CallbackCase{"HostByName", "cancel=1", Call{.host = "localhost:"}, Answer{.status = 400}, "waiting"},
        CallbackCase{"ForeignHost", "cancel=1", Call{.host = "attacker.test"}, Answer{.status = 400}, "waiting"},
        CallbackCase{"AnyMethod", "cancel=1", Call{.method = "PUT"}, redirect(donePage + "?error=cancelled"), "none"},
        CallbackCase{"Cancel",
                     "cancel=1&provider=google.com&id_token=tok-x",
                     {},
                     redirect(donePage + "?error=cancelled"),
                     "none"},
        CallbackCase{"ProviderWithoutToken",
                     "provider=google.com",
                     {},
                     redirect(donePage + "?error=failed"),
                     "AuthFailure(invalid-credential: callback without tokens)"},
        CallbackCase{"NonceAlone",
                     "provider=google.com&nonce=n&id_token=",
                     {},
                     redirect(donePage + "?error=failed"),
                     "AuthFailure(invalid-credential: callback without tokens)"}),
    [](const ::testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.name); });

TEST_F(BrowserCallback, AnAbandonedAttemptGivesNoneAndItsCallbackIsStale)
{
    signIn.abandon(); // nothing waits: nothing happens
    EXPECT_FALSE(log.contains("[BrowserSignIn] Attempt abandoned"));

    auto waiting = attempt();
    signIn.abandon();
    EXPECT_EQ(outcomeOf(std::move(waiting)), "none");
    EXPECT_TRUE(log.contains("[BrowserSignIn] Attempt abandoned"));
    // The listener goes on answering after the attempt is gone, so a late browser is sent to a
    // page instead of meeting a closed port.
    EXPECT_EQ(awaitTask(browser.callBack("provider=google.com&id_token=tok-late")),
              redirect(donePage + "?error=stale"));
}

TEST_F(BrowserCallback, ABrowserThatCannotOpenDropsTheAttempt)
{
    // The settings are not reset between the cases: the second runs with opens still false and
    // adds a failure, whose text then appears inside the reported one.
    const QList<std::pair<std::function<void()>, QString>> cases{
        {[this] { browser.opens = false; }, "AuthFailure(browser-unavailable)"},
        {[this] { browser.failure = "no-display"; }, "AuthFailure(browser-unavailable: AuthFailure(no-display))"},
    };
    for (const auto& [arrange, expected] : cases) {
        arrange();
        EXPECT_EQ(outcomeOf(attempt()), expected);
        // A failed opening leaves no attempt behind, so even a callback with that page's state is
        // stale.
        EXPECT_EQ(awaitTask(browser.callBack("cancel=1")), redirect(donePage + "?error=stale"));
    }
}

TEST_F(BrowserCallback, ABrowserThatLeavesBeforeTheAnswerGetsNothingWritten)
{
    auto waiting = attempt();
    // The browser closes its connection after sending, yet the credential still arrives: the
    // attempt needs the request, not the connection.
    awaitTask(browser.callBackAndLeave("provider=google.com&id_token=tok-gone"));
    const std::optional<BrowserArrival> arrival = awaitTask(std::move(waiting));
    ASSERT_TRUE(arrival);
    arrival->finish();
    // Removes the closed connection's objects before the second finish(), which then has to cope
    // with their absence. Both calls together leave only one line in the log.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    arrival->finish(QStringLiteral("failed"));
    const QStringList left = log.lines().filter("[BrowserSignIn] Browser left before the answer: ");
    EXPECT_EQ(left.size(), 1) << log.lines().join('\n').toStdString();
}

TEST(BrowserListener, AFailedBindIsForgottenAndTriedAgain)
{
    LogCapture log;
    FakeBrowser browser;
    TestSite site;
    QTcpServer occupant;
    // Takes a free port and keeps it, so that the listener, told to use the same one, cannot bind.
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const quint16 port = occupant.serverPort();
    BrowserSignIn signIn(browser.launcher(), site.pages(), port);

    const QString failure = outcomeOf(signIn.awaitCredential(SignInMethod::google, BrowserIntent::signIn));
    EXPECT_TRUE(failure.startsWith("AuthFailure(browser-unavailable: loopback listener failed: "))
        << failure.toStdString();
    // The listener is tried before the page is opened: without a port there is no address for the
    // browser to come back to.
    EXPECT_TRUE(browser.pages.isEmpty());

    occupant.close();
    // The same object is used again. It must bind afresh now that the port is free, not repeat the
    // earlier failure.
    auto waiting = signIn.awaitCredential(SignInMethod::google, BrowserIntent::signIn);
    EXPECT_EQ(browser.port(), port);
    EXPECT_EQ(awaitTask(browser.callBack("cancel=1")), redirect(donePage + "?error=cancelled"));
    EXPECT_EQ(outcomeOf(std::move(waiting)), "none");
}

// Runs the event loop until `done` holds; a loopback exchange needs the loop, not time.
template <class F> bool eventually(F done)
{
    // Gives up after 500 rounds, so a condition that never comes true fails the test instead of
    // hanging it. The result asks once more, which lets a change made in the last round count.
    for (int round = 0; round < 500 && !done(); ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// A sign-in attempt waiting on a listener whose deadlines move only with the test's time.
class ListenerLimits : public ::testing::Test {
protected:
    void listen(LoopbackListenerLimits limits = {})
    {
        // Built here and not with the fixture because the limits differ between tests. Port 0 asks
        // the system for any free port, and the tests read the actual one from the browser.
        signIn.emplace(browser.launcher(), site.pages(), 0, time, limits);
        waiting.emplace(signIn->awaitCredential(SignInMethod::google, BrowserIntent::signIn));
    }
    std::optional<BrowserArrival> arrival()
    {
        // Gives nothing both when the attempt does not end in time and when it ends without a
        // credential. The task is moved out below, so this can be used once for each listen().
        if (!eventually([this] { return waiting->isReady(); }))
            return std::nullopt;
        return awaitTask(std::move(*waiting));
    }
    // A whole request head for `target` ("GET /x"), with `more` header lines.
    QByteArray head(const QByteArray& target, const QByteArray& more = {}) const
    {
        // The blank line at the end completes the head, so lines passed in more must each bring
        // their own line ending. For "GET /x" without extras the result is the request line, the
        // host line and the blank line.
        return target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(browser.port()) + "\r\n" + more + "\r\n";
    }
    // The callback that `socket` sent arrives; once it is finished, the browser gets the done page.
    void expectAnswered(QTcpSocket& socket)
    {
        // The local variable hides the method of the same name, hence the explicit this. The
        // assertion below leaves only this helper, so callers wrap the call to stop the test as
        // well.
        const std::optional<BrowserArrival> arrival = this->arrival();
        ASSERT_TRUE(arrival);
        arrival->finish();
        EXPECT_TRUE(eventually([&] { return socket.bytesAvailable() > 0; }));
        EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 302"));
    }
    // The head of the page's callback with a token.
    QByteArray tokenCallback(const QByteArray& method, const QByteArray& more = {}) const
    {
        return head(method + " /callback?state=" + browser.state() + "&provider=google.com&id_token=tok-id", more);
    }

    FakeTime time;
    LogCapture log;
    FakeBrowser browser;
    TestSite site;
    // Declared after the clock, browser and site that it uses, and the waiting task after it, so
    // destruction runs from the task back to the clock.
    std::optional<BrowserSignIn> signIn;
    std::optional<QCoro::Task<std::optional<BrowserArrival>>> waiting;
};

TEST_F(ListenerLimits, IdleAndHalfSentConnectionsCannotStarveTheCallback)
{
    listen();

    // 40 connections that say nothing, then one that stops inside its request head.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    // 41 connections are nine more than the 32 that may stay open.
    for (int i = 0; i < 41; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QHostAddress::LocalHost, browser.port());
        ASSERT_TRUE(held.back()->waitForConnected(5000));
    }
    // No blank line follows, so the head stays incomplete and the listener has to keep waiting for
    // the rest.
    held.back()->write("GET /callback?state=" + browser.state() +
                       " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(browser.port()) + "\r\n");
    const auto open = [&held] {
        return std::count_if(held.begin(), held.end(),
                             [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; });
    };
    // The oldest idle ones make room: no more than the cap stay open.
    EXPECT_TRUE(eventually([&] { return open() <= 32; })) << open();
    // The half-sent connection is the newest and has said something, so it must outlive the silent
    // ones closed to make room.
    EXPECT_EQ(held.back()->state(), QAbstractSocket::ConnectedState);

    // The real callback still gets through while the rest are held, before any time passes.
    auto answer = browser.callBack("provider=google.com&id_token=tok-id");
    const std::optional<BrowserArrival> arrival = awaitTask(std::move(*waiting));
    ASSERT_TRUE(arrival);
    arrival->finish();
    EXPECT_EQ(awaitTask(std::move(answer)), redirect(donePage));
    // Only the connections still open wait for their deadline: a close disarms it.
    EXPECT_TRUE(eventually([&] { return time.pendingSleepers() == open(); }))
        << time.pendingSleepers() << " armed for " << open();

    // Ten seconds on, nothing that never sent a whole head is left open.
    time.advance(std::chrono::seconds(10));
    // The connections that survived the cap, the half-sent one included, are closed by their
    // deadline and not by anything the client did.
    EXPECT_TRUE(eventually([&] { return open() == 0; })) << open();
    signIn->abandon();
}

TEST_F(ListenerLimits, AnEndlessRequestHeadIsCutOff)
{
    listen({.maxHeadBytes = 1024});
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, browser.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // More than 2048 bytes without the blank line that would end the head, against a cap of 1024.
    // Waiting for the end of such a head would mean storing without limit.
    socket.write("GET /callback HTTP/1.1\r\nX-Filler: " + QByteArray(2048, 'x'));
    EXPECT_TRUE(eventually([&] { return socket.state() != QAbstractSocket::ConnectedState; }));
    // The closed connection took its deadline with it.
    EXPECT_EQ(time.pendingSleepers(), 0);
    signIn->abandon();
    // Cutting off the connection did not end the attempt with an error; it was still waiting until
    // abandon() ended it with none.
    EXPECT_EQ(outcomeOf(std::move(*waiting)), "none");
}

// A raw connection to the listener.
std::unique_ptr<QTcpSocket> connected(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    // A plain expectation, because a fatal assertion needs a function that returns nothing. The
    // wait completes the connection without running the event loop, so the listener has not yet
    // taken it in.
    EXPECT_TRUE(socket->waitForConnected(5000));
    return socket;
}

// A raw connection to the listener that has sent `bytes`.
std::unique_ptr<QTcpSocket> sending(quint16 port, const QByteArray& bytes)
{
    auto socket = connected(port);
    socket->write(bytes);
    // Hands the bytes to the system without running the event loop: they have been sent, but the
    // listener has not read them. The burst test depends on this.
    EXPECT_TRUE(socket->waitForBytesWritten(5000));
    return socket;
}

TEST_F(ListenerLimits, AFloodOfWholeRequestsCannotStarveTheCallback)
{
    listen({.maxConnections = 8});

    // 200 connections that each send a whole request and would stay open for more, ten at a time.
    const QByteArray flood = head("GET /x");
    std::vector<std::unique_ptr<QTcpSocket>> held;
    // Looks only at the connections from the given position on, that is the group just sent. Being
    // closed counts as well as being answered, since a group of ten is larger than the cap of
    // eight.
    const auto answeredOrClosed = [&held](std::size_t from) {
        return std::all_of(held.begin() + qsizetype(from), held.end(), [](const auto& socket) {
            return socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState;
        });
    };
    for (int group = 0; group < 20; ++group) {
        const std::size_t from = held.size();
        for (int i = 0; i < 10; ++i)
            held.push_back(sending(browser.port(), flood));
        // Each group is dealt with before the next is sent, so the flood goes on through many
        // rounds of accepting and closing instead of piling up in the system's queue.
        ASSERT_TRUE(eventually([&] { return answeredOrClosed(from); })) << "group " << group;
    }

    // The callback comes amid more of them, and the listener takes it in together with them.
    const auto callback = sending(browser.port(), tokenCallback("GET"));
    for (int i = 0; i < 5; ++i)
        held.push_back(sending(browser.port(), flood));
    ASSERT_NO_FATAL_FAILURE(expectAnswered(*callback));

    // Each got its one answer and was closed: none waits for a deadline.
    EXPECT_TRUE(eventually([&] {
        return std::none_of(held.begin(), held.end(),
                            [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; }) &&
               callback->state() != QAbstractSocket::ConnectedState;
    }));
    // Deadlines that stayed armed after an answer would add up with every request of such a flood.
    EXPECT_EQ(time.pendingSleepers(), 0);
}

// One burst of accepts can take in more connections than the cap before any of them is read: the
// callback among them, its request still unread, must not be the one closed to make room.
TEST_F(ListenerLimits, ACallbackAmongABurstOfIdleConnectionsIsNotClosedUnread)
{
    listen();
    // All connected before the listener runs once, the callback first: it is the longest waiting.
    const auto callback = sending(browser.port(), tokenCallback("GET"));
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i)
        idle.push_back(connected(browser.port()));

    ASSERT_NO_FATAL_FAILURE(expectAnswered(*callback));
    // Room was made among those that sent nothing.
    EXPECT_TRUE(eventually([&] {
        // One less than the cap, because the callback needed a place among the open connections
        // too.
        return std::count_if(idle.begin(), idle.end(), [](const auto& socket) {
                   return socket->state() == QAbstractSocket::ConnectedState;
               }) <= LoopbackListenerLimits{}.maxConnections - 1;
    }));
    signIn->abandon();
}

TEST_F(ListenerLimits, ABodyPastTheCapIsCutOffWhileItStreams)
{
    listen();
    const qsizetype cap = LoopbackListenerLimits{}.maxBodyBytes;

    // The first framing announces 1 GiB, so its size is known from the head; the second announces
    // no length, so the excess can only show while the bytes come in.
    for (const QByteArray& framing :
         {QByteArray("Content-Length: 1073741824\r\n"), QByteArray("Transfer-Encoding: chunked\r\n")}) {
        SCOPED_TRACE(framing.toStdString());
        const auto socket = sending(browser.port(), tokenCallback("POST", framing));
        // Each piece reaches the listener before the next is sent, so the bytes sent are the bytes it saw.
        const QByteArray piece(4096, 'x');
        qsizetype sent = 0;
        // The second condition ends the loop at 64 times the cap if the connection is never cut,
        // and the checks below then fail instead of the test running on.
        while (socket->state() == QAbstractSocket::ConnectedState && sent < 64 * cap) {
            socket->write(piece);
            socket->waitForBytesWritten(1000);
            sent += piece.size();
            // Several rounds, so that the listener can read the piece and its closing can travel
            // back to this socket before the state is looked at again.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        EXPECT_NE(socket->state(), QAbstractSocket::ConnectedState);
        // Four pieces, 16384 bytes, are allowed beyond the cap for what was sent before the
        // closing was noticed.
        EXPECT_LE(sent, cap + 4 * piece.size());
        EXPECT_TRUE(log.contains("[BrowserSignIn] Request body too large; connection closed"));
    }
    // Neither oversized request delivered its credential, although both carried the right state
    // and a token in the address.
    EXPECT_FALSE(waiting->isReady());

    // A small body is no reason to refuse the callback.
    const auto socket = sending(browser.port(), tokenCallback("POST", "Content-Length: 5\r\n") + "hello");
    const std::optional<BrowserArrival> arrival = this->arrival();
    ASSERT_TRUE(arrival);
    arrival->finish();
    EXPECT_TRUE(eventually([&] { return socket->bytesAvailable() > 0; }));
}

TEST_F(ListenerLimits, ACallbackNeverAnsweredIsClosedAtItsDeadline)
{
    listen();
    const auto socket = sending(browser.port(), tokenCallback("GET"));
    const std::optional<BrowserArrival> arrival = this->arrival();
    ASSERT_TRUE(arrival);

    // Stops one second short of the deadline, then goes exactly to it: the connection must survive
    // the first step and not the second.
    time.advance(LoopbackListenerLimits{}.answerDeadline - std::chrono::seconds(1));
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    time.advance(std::chrono::seconds(1));
    EXPECT_TRUE(eventually([&] { return socket->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_TRUE(log.contains("[BrowserSignIn] No answer in time; connection closed"));
    arrival->finish(); // too late: nobody is written to
    // The late finish() is treated as if the browser had left: one log line and no write.
    EXPECT_EQ(log.lines().filter("[BrowserSignIn] Browser left before the answer: ").size(), 1);
    EXPECT_EQ(time.pendingSleepers(), 0);
}

TEST(ProviderCredentialQuery, NeedsAProviderAndAToken)
{
    using Query = QHash<QString, QString>;
    // A credential needs a provider and at least one of id_token, access_token and pending_token.
    // A nonce alone is not a token, an empty value counts as absent, and other keys such as state
    // are ignored. So apple.com with access_token "code" and an empty nonce gives a credential
    // with just those two fields.
    const QList<std::pair<Query, std::optional<ProviderCredential>>> cases{
        {{}, std::nullopt},
        {{{"provider", ""}, {"id_token", "t"}}, std::nullopt},
        {{{"provider", "google.com"}}, std::nullopt},
        {{{"provider", "google.com"}, {"nonce", "n"}, {"id_token", ""}}, std::nullopt},
        {{{"provider", "apple.com"}, {"access_token", "code"}, {"nonce", ""}},
         ProviderCredential{.providerId = "apple.com", .accessToken = "code"}},
        {{{"provider", "google.com"}, {"pending_token", "p"}, {"state", "s"}},
         ProviderCredential{.providerId = "google.com", .pendingToken = "p"}},
        {{{"provider", "google.com"}, {"id_token", "i"}, {"access_token", "a"}, {"nonce", "n"}, {"pending_token", "p"}},
         ProviderCredential{
             .providerId = "google.com", .idToken = "i", .accessToken = "a", .nonce = "n", .pendingToken = "p"}},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(ProviderCredential::fromQuery(query), expected) << QStringList(query.keys()).join(',').toStdString();
}

} // namespace
} // namespace qb
