/*
 * Checks how an intake turns incoming links into one pending invite, offered directly or read from
 * an attached stream. LinkFeed plays the system's side: a push queues a link and resumes the
 * waiting coroutine on the spot, so the tests can look at the result right after the push without
 * an event loop. The feed also tells whether its stream is still alive, which shows when the
 * intake lets go of it. The fixture's member order matters, because the stream writes to its feed
 * while it is being destroyed.
 */
#include "core/app/links/link_intake.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include "support/signal_counter.h"
#include "json/app_exception.h"

#include <QList>
#include <QScopeGuard>
#include <coroutine>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Its text ends up in the log line the failing stream test expects, after "Link stream failed: ".
class FeedBroke : public AppException {
public:
    QString toString() const override { return QStringLiteral("FeedBroke: gone"); }
};

// A stream of links the test pushes, as the system would hand them over. It may be destroyed wherever
// it waits, and says whether it is still read.
class LinkFeed {
public:
    // The generator starts lazily: nothing in read() runs, and isRead() stays false, until a
    // reader asks for the first link.
    QCoro::AsyncGenerator<QUrl> stream() { return read(this); }

    // Queues before waking, since the resumed stream looks at the queue at once. With no stream
    // waiting, the link stays queued for a later reader.
    void push(const QString& uri)
    {
        _queued.append(QUrl(uri));
        wake();
    }
    void breakDown()
    {
        _broken = true;
        wake();
    }
    bool isRead() const { return _reading; }

private:
    // Parks the stream by leaving its handle in the feed, where wake() finds it.
    struct Arrival {
        LinkFeed* feed;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { feed->_waiting = handle; }
        void await_resume() const noexcept {}
    };

    // Static with the feed as a parameter, so the coroutine frame holds its own copy of the
    // pointer; the feed must outlive the stream.
    static QCoro::AsyncGenerator<QUrl> read(LinkFeed* feed)
    {
        feed->_reading = true;
        // Runs when the reader lets go, wherever the stream waits.
        const auto stopped = qScopeGuard([feed] {
            feed->_reading = false;
            // Without this a later push would resume a coroutine frame that is already destroyed.
            feed->_waiting = nullptr;
        });
        while (true) {
            // A loop, so that the stream goes on only when there is a link to take or a break to
            // report.
            while (feed->_queued.isEmpty() && !feed->_broken)
                co_await Arrival{feed};
            // Tested before the queue is read, so a break takes precedence over links still
            // queued. The throw also runs the guard above.
            if (feed->_broken)
                throw FeedBroke();
            QUrl next = feed->_queued.takeFirst();
            co_yield next;
        }
    }

    void wake()
    {
        // The handle is cleared before resuming, because the stream may wait again and store a new
        // handle before resume() returns; clearing afterwards would lose that one.
        if (_waiting)
            std::exchange(_waiting, nullptr).resume();
    }

    QList<QUrl> _queued;
    bool _broken = false;
    bool _reading = false;
    std::coroutine_handle<> _waiting;
};

class LinkIntakeTest : public ::testing::Test {
protected:
    // Looks at the pending invite without taking it.
    std::optional<QString> pendingToken() const
    {
        const auto& pending = intake.pending().value();
        return pending ? std::optional(pending->token) : std::nullopt;
    }

    LogCapture log;
    // Before the intake, which reads them until it goes.
    LinkFeed feed;
    LinkFeed other;
    LinkIntake intake;
    // Declared after the intake, so it is gone before the notifier it listens to.
    testing::SignalCounter notified{&intake.pending(), &Notifier::changed};
};

TEST_F(LinkIntakeTest, KeepsTheLatestInviteUntilTaken)
{
    EXPECT_EQ(intake.takeInvite(), std::nullopt);
    intake.offer(QUrl(QStringLiteral("quillbay://invite/first")));
    // Another address but the same token, so the pending value is equal and no one is notified.
    intake.offer(QUrl(QStringLiteral("https://quillbay.example/i/first")));
    EXPECT_EQ(notified.count(), 1);
    intake.offer(QUrl(QStringLiteral("quillbay://i/second")));
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(pendingToken(), QStringLiteral("second"));

    EXPECT_EQ(intake.takeInvite(), InviteLink{QStringLiteral("second")});
    EXPECT_EQ(notified.count(), 3);
    // Taking from an empty intake changes nothing and so notifies no one.
    EXPECT_EQ(intake.takeInvite(), std::nullopt);
    EXPECT_EQ(notified.count(), 3);

    // Taken, the same token is news again.
    intake.offer(QUrl(QStringLiteral("quillbay://i/second")));
    EXPECT_EQ(notified.count(), 4);
    // Every one of the four offers is logged, even the repeated "first" that notified no one.
    EXPECT_EQ(log.lines(LogLevel::info).count(QStringLiteral("[LinkIntake] Invite link received")), 4);
}

TEST_F(LinkIntakeTest, OtherLinksAreLoggedWithoutWhatMayCarryCredentialsAndChangeNothing)
{
    intake.offer(QUrl(QStringLiteral("quillbay://i/kept")));
    // User name, password, query and fragment must all be absent from the logged address.
    intake.offer(QUrl(QStringLiteral("https://ann:pw@quillbay.example/profile?token=secret#frag")));
    EXPECT_EQ(pendingToken(), QStringLiteral("kept"));
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[LinkIntake] Not an invite link: https://quillbay.example/profile")});
}

TEST_F(LinkIntakeTest, ReadsTheAttachedStream)
{
    // Nothing reads the feed yet, so the link waits in the queue until attach() starts the stream.
    feed.push(QStringLiteral("quillbay://i/early"));
    intake.attach(feed.stream());
    EXPECT_EQ(pendingToken(), QStringLiteral("early"));

    feed.push(QStringLiteral("ftp://x.test/i/foreign"));
    feed.push(QStringLiteral("https://quillbay.example/invite/later"));
    EXPECT_EQ(pendingToken(), QStringLiteral("later"));
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[LinkIntake] Not an invite link: ftp://x.test/i/foreign")});
}

TEST_F(LinkIntakeTest, ANewStreamEndsTheOldOneAtOnce)
{
    LinkFeed& first = feed;
    LinkFeed& second = other;
    intake.attach(first.stream());
    EXPECT_TRUE(first.isRead());
    intake.attach(second.stream());
    EXPECT_FALSE(first.isRead());
    EXPECT_TRUE(second.isRead());

    // The ended stream cleared its handle, so this push only fills a queue that no one reads.
    first.push(QStringLiteral("quillbay://i/stale"));
    EXPECT_EQ(pendingToken(), std::nullopt);
    second.push(QStringLiteral("quillbay://i/fresh"));
    EXPECT_EQ(pendingToken(), QStringLiteral("fresh"));
}

TEST_F(LinkIntakeTest, AFailingStreamIsLoggedAndWhatCameKept)
{
    intake.attach(feed.stream());
    feed.push(QStringLiteral("quillbay://i/kept"));
    // Resumes the waiting stream, which throws into the intake's reading loop; the failure must
    // stop there and not reach the test.
    feed.breakDown();
    EXPECT_FALSE(feed.isRead());
    EXPECT_EQ(pendingToken(), QStringLiteral("kept"));
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[LinkIntake] Link stream failed: FeedBroke: gone")});
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

TEST(LinkIntake, ReleasesItsStreamWhenItGoes)
{
    LinkFeed feed;
    {
        LinkIntake intake;
        intake.attach(feed.stream());
        EXPECT_TRUE(feed.isRead());
    }
    EXPECT_FALSE(feed.isRead());
}

} // namespace
} // namespace qb
