/*
 * Drives a composer over a mock backend in virtual time and checks which media it ends up with
 * when links, library picks, searches and recent plays compete. A typical race starts a task,
 * keeps its answer back with `delays.hold`, acts while it waits, then releases the answers and
 * awaits the task. The wait for `delays.pending()` to fill comes before that action, since a
 * request not yet made could not be overtaken. Outcomes are read from `state()`, from the log and
 * from the number of requests sent, which shows where nothing more was asked.
 */
#include "composer_stack.h"
#include "composer_values.h"
#include "core/data/models/no_link_error.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/utils/errors/api_error.h"
#include "features/composer/models/track_not_in_catalog_exception.h"
#include "features/composer/scope/composer_scope.h"
#include "support/http/problem_answer.h"
#include "support/qt_printers.h"

#include <QWidget>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString kSearch = QStringLiteral("/api/tracks/v1/search");

QString mediaPath(const QString& id)
{
    return QStringLiteral("/api/media/v1/") + id;
}

// The scenario is a constructor argument so that a derived fixture can use the same helpers over
// another world.
class ComposerMedia : public ComposerStack {
protected:
    explicit ComposerMedia(MockScenario chosen = MockScenario::lived) : ComposerStack(chosen) {}

    // The first catalogue track that neither the library nor the outbox holds: it resolves pending.
    QString freshTrackUrl() const
    {
        // The ids to skip come from the lived seeds, even in a fixture that runs over another
        // scenario. A track without links is passed over as well, since it has no url to resolve.
        const MockSeeds seeds = MockSeeds::of(MockScenario::lived, time);
        QSet<QString> held;
        for (const LibraryShare& share : seeds.libraryShares)
            held.insert(share.media.id());
        for (const MockOutboxLetter& letter : seeds.outbox)
            held.insert(letter.media.id());
        for (const Track& track : MockCatalog::tracks()) {
            if (!held.contains(track.id) && !track.links.isEmpty())
                return track.links.first().url;
        }
        // If the mock data leaves no such track, the test ends here with the reason instead of
        // going on with an empty url.
        throw std::logic_error("every catalogue track is held");
    }
    // No media gives an empty string, so comparing it with an expected id fails as a plain
    // mismatch and does not read an empty optional.
    static QString idOf(const std::optional<Media>& media) { return media ? media->id() : QString(); }
    // The caller's failure of a task that should fail.
    template <class E> static const E* failureAs(QCoro::Task<> task, std::exception_ptr& kept)
    {
        // `kept` belongs to the caller because the returned pointer is used after the catch block
        // is left, and the exception object has to live that long. A task that succeeds leaves
        // `kept` as it was passed in.
        try {
            awaitTask(std::move(task));
        } catch (...) {
            kept = std::current_exception();
        }
        return errorAs<E>(kept);
    }
    // Page through virtual time until `done`, letting the database answer between steps.
    void advanceUntil(const std::function<bool()>& done)
    {
        // The condition is tried before the clock moves, so one that already holds costs no time,
        // and again after the step, so the walk ends as soon as it is met. Steps of 100 ms are
        // shorter than the gaps between polls (0.8 s and more), which lets a test stop between two
        // of them.
        until([&] {
            if (!done())
                time.advance(100ms);
            return done();
        });
    }
};

TEST_F(ComposerMedia, APendingLinkIsPolledUntilReadyAndNoLongerOnceAnotherMediaIsChosen)
{
    const auto composer = opened();
    awaitTask(composer->setUrl(freshTrackUrl()));
    const Media pending = *composer->state().media;
    // The task ends when the link is answered, not when the media is ready: resolving is already
    // over while the status is still pending, and the polling goes on without a task to await.
    EXPECT_EQ(pending.status(), MediaStatus::pending);
    EXPECT_FALSE(composer->state().isResolvingMedia);
    EXPECT_TRUE(log.contains(QStringLiteral("[ComposerStateController] Resolved media from url (pending)")));

    // Polled after 0.5, 1.3, 2.3 and 4.3 s; ready from 4 s on.
    advanceUntil([&] { return sentTo("GET", mediaPath(pending.id())) == 3; });
    // The third poll falls at 2.3 s, before the media turns ready at 4 s, so its answer still says
    // pending.
    EXPECT_EQ(composer->state().media->status(), MediaStatus::pending);
    advanceUntil([&] { return composer->state().media->status() == MediaStatus::ready; });
    // Of the poll times, 4.3 s is the first past 4 s, so the fourth request is the one that finds
    // the media ready.
    EXPECT_EQ(sentTo("GET", mediaPath(pending.id())), 4);
    EXPECT_TRUE(log.contains(QStringLiteral("[ComposerStateController] Media %1 resolved to ready").arg(pending.id())));

    // Another composer follows the same link until a library pick replaces it.
    const auto other = opened();
    awaitTask(other->setUrl(freshTrackUrl()));
    other->pickFromLibrary(other->state().libraryPicks.first());
    // 21 s goes well past the poll times above, so a poll still running for the replaced media
    // would show as a fifth request.
    time.advance(21s);
    EXPECT_EQ(sentTo("GET", mediaPath(pending.id())), 4);
    EXPECT_EQ(idOf(other->state().media), other->state().libraryPicks.first().media.id());
}

TEST_F(ComposerMedia, AFailedLinkIsResolvedAgainOnlyWhenItsMediaFailed)
{
    const auto composer = opened();
    // With no media chosen there is nothing to retry, and the call ends without a request.
    awaitTask(composer->retryMediaResolve());
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 0);

    const QString broken = QStringLiteral("https://open.spotify.com/track/broken-1");
    awaitTask(composer->setUrl(broken));
    // This link is answered with a media whose status is failed, so the task ends normally. A
    // refused link, in the next test, throws to its caller instead.
    EXPECT_EQ(composer->state().media->status(), MediaStatus::failed);
    EXPECT_FALSE(composer->state().canSend());

    awaitTask(composer->retryMediaResolve());
    // One request from `setUrl` and one from the retry of the failed media make 2.
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 2);
    EXPECT_EQ(composer->state().media->status(), MediaStatus::pending);
    awaitTask(composer->retryMediaResolve());
    advanceUntil([&] { return composer->state().media->status() == MediaStatus::ready; });
    awaitTask(composer->retryMediaResolve());
    // The retries made while the media was pending and once it was ready sent nothing, so the
    // count is still 2.
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 2);
}

TEST_F(ComposerMedia, ARefusedLinkKeepsThePreviousMediaAndFailsTheCaller)
{
    const auto composer = opened();
    const LibraryShare pick = composer->state().libraryPicks.first();
    composer->pickFromLibrary(pick);

    std::exception_ptr failure;
    const ApiError* refused =
        failureAs<ApiError>(composer->setUrl(QStringLiteral("https://music.youtube.com/album/mock")), failure);
    // An assertion, because the next line reads through the pointer.
    ASSERT_TRUE(refused) << describe(failure).toStdString();
    EXPECT_EQ(refused->status, 422);
    // Equal exception pointers mean the same exception object: the state shows the very error that
    // the caller received, not a second one of its kind.
    EXPECT_EQ(composer->state().error, failure);
    EXPECT_FALSE(composer->state().isResolvingMedia);
    EXPECT_EQ(composer->state().media, pick.media);

    composer->dismissTrackError();
    EXPECT_EQ(composer->state().error, nullptr);
}

TEST_F(ComposerMedia, OnlyTheLatestSearchCounts)
{
    const auto composer = opened();
    script(QStringLiteral("GET"), kSearch, 200, R"({"items":[{"name":"Old","artistName":"A","links":[]}]})");
    awaitTask(composer->search(QStringLiteral("ol")));
    EXPECT_TRUE(composer->state().searchSettled);
    ASSERT_EQ(composer->state().searchResults.size(), 1);

    // One character: the results go and nothing is asked.
    awaitTask(composer->search(QStringLiteral(" o ")));
    // The query is kept trimmed, so the three characters typed count as one.
    EXPECT_EQ(composer->state().query, "o");
    EXPECT_TRUE(composer->state().searchResults.isEmpty());
    EXPECT_FALSE(composer->state().searchSettled);
    EXPECT_EQ(sentTo("GET", kSearch), 1);

    // Answered in reverse order, the earlier answer is dropped.
    delays.hold = true;
    // Held requests are numbered in the order they were made: 0 is "blue" and 1 is "blue hour".
    // Ending 1 before 0 is what turns the answers round.
    auto first = composer->search(QStringLiteral("blue"));
    auto second = composer->search(QStringLiteral("blue hour"));
    until([&] { return delays.pending().size() == 2; });
    EXPECT_TRUE(composer->state().isSearching);
    delays.end(1);
    awaitTask(std::move(second));
    // Kept so that the comparison below can show that the late answer to "blue" changed nothing.
    const QList<TrackSearchResult> later = composer->state().searchResults;
    delays.end(0);
    awaitTask(std::move(first));
    EXPECT_EQ(composer->state().searchResults, later);
    EXPECT_EQ(composer->state().query, "blue hour");
    EXPECT_TRUE(composer->state().searchSettled);
    // A search that is overtaken has still been sent: 1 from before and 2 from here make 3.
    EXPECT_EQ(sentTo("GET", kSearch), 3);

    // A cleared search and a library pick drop what was asked before them.
    auto cleared = composer->search(QStringLiteral("night"));
    composer->clearSearch();
    auto picked = composer->search(QStringLiteral("drive"));
    composer->pickFromLibrary(composer->state().libraryPicks.first());
    // Holding ends before the release, so that requests following from the released answers are
    // not held in their turn.
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(cleared));
    awaitTask(std::move(picked));
    // "drive" was the query when the library pick came, so the pick itself empties the query along
    // with the results.
    EXPECT_EQ(composer->state().query, "");
    EXPECT_TRUE(composer->state().searchResults.isEmpty());
    EXPECT_FALSE(composer->state().isSearching);
    EXPECT_FALSE(composer->state().searchSettled);
}

TEST_F(ComposerMedia, AFailedSearchSettlesEmpty)
{
    const auto composer = opened();
    script(QStringLiteral("GET"), kSearch, 403, problem(403, "FORBIDDEN"));
    // The task ends normally although the request was refused: a failed search goes to the log as
    // one warning and otherwise looks like a search that found nothing.
    awaitTask(composer->search(QStringLiteral("anything")));
    EXPECT_TRUE(composer->state().searchSettled);
    EXPECT_FALSE(composer->state().isSearching);
    EXPECT_TRUE(composer->state().searchResults.isEmpty());
    EXPECT_TRUE(composer->state().searchMissed());
    EXPECT_EQ(log.lines(LogLevel::warning).filter(QStringLiteral("[ComposerStateController] Search failed: ")).size(),
              1)
        << log.lines(LogLevel::warning).join('\n').toStdString();
}

TEST_F(ComposerMedia, ALibraryPickWhileALinkResolvesWins)
{
    const auto composer = opened();
    const LibraryShare pick = composer->state().libraryPicks.first();
    delays.hold = true;
    auto resolving = composer->setUrl(freshTrackUrl());
    // The pick has to come while the request is under way; made earlier or later it would not
    // compete with the answer.
    until([&] { return !delays.pending().isEmpty(); });
    EXPECT_TRUE(composer->state().isResolvingMedia);
    composer->pickFromLibrary(pick);
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(resolving));
    EXPECT_EQ(composer->state().media, pick.media);
    // The late answer is dropped before the resolved line is logged, so the log too shows that it
    // was not taken.
    EXPECT_FALSE(log.contains(QStringLiteral("[ComposerStateController] Resolved media from url (pending)")));

    // Cleared while resolving: the answer fills the media.
    delays.hold = true;
    auto again = composer->setUrl(freshTrackUrl());
    until([&] { return !delays.pending().isEmpty(); });
    // Clearing empties the media at once but does not cancel the link, unlike the library pick
    // above, which does.
    composer->clearTrack();
    EXPECT_FALSE(composer->state().media);
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(again));
    ASSERT_TRUE(composer->state().media);
    // Being different from the pick shows that the media came from the link and was not restored
    // from before the clear.
    EXPECT_NE(composer->state().media, pick.media);
}

TEST_F(ComposerMedia, ALinkGivenWhileInitRunsReplacesAPickMadeMeanwhile)
{
    const auto warm = opened();
    // The pick is borrowed from a composer that has finished opening, because the one under test
    // is held in `init`.
    const LibraryShare pick = warm->state().libraryPicks.first();

    delays.hold = true;
    const auto composer = open();
    auto starting = composer->init();
    auto resolving = composer->setUrl(freshTrackUrl());
    until([&] { return !delays.pending().isEmpty(); });
    composer->pickFromLibrary(pick);
    EXPECT_EQ(composer->state().media, pick.media);
    // While `init` is held, `setUrl` waits as well and has sent no resolve request, although it
    // was called before the pick.
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 0);

    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(starting));
    awaitTask(std::move(resolving));
    // The resolve starts only after the pick was made, so here the link wins, whereas a pick made
    // during a running resolve overrides it.
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 1);
    ASSERT_TRUE(composer->state().media);
    EXPECT_EQ(composer->state().media->status(), MediaStatus::pending);
}

TEST_F(ComposerMedia, ALockedMediaStaysWhateverIsPicked)
{
    const auto composer = opened(forward());
    // The send history has to be in before the snapshot is taken; arriving later, it would change
    // the state and look like an effect of the calls below.
    until([&] { return !composer->state().previousSends.isEmpty(); });
    const ComposerState before = composer->state();
    const int requests = int(received().size());

    awaitTask(composer->setUrl(freshTrackUrl()));
    composer->pickFromLibrary(before.libraryPicks.first());
    EXPECT_EQ(awaitTask(composer->pickRecentTrack(played("x", "y"))), std::nullopt);
    composer->clearTrack();
    // The whole state is compared, so a call that changed the query, the error or a busy mark
    // would fail here too, not just one that changed the media.
    EXPECT_EQ(composer->state(), before);
    EXPECT_EQ(received().size(), requests);
}

TEST_F(ComposerMedia, AHitWithoutLinksFailsBeforeAnythingIsQueued)
{
    const auto composer = opened();
    const ComposerState before = composer->state();
    std::exception_ptr failure;
    // The missing link is reported to the caller alone: the state stays equal to the snapshot, its
    // `error` included, and nothing is logged as an error.
    EXPECT_TRUE(failureAs<NoLinkError>(composer->pickSearchResult(hit("No", "Links")), failure));
    EXPECT_EQ(composer->state(), before);
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 0);
    EXPECT_TRUE(log.lines(LogLevel::error).isEmpty());
}

TEST_F(ComposerMedia, ChoosingAnotherMediaStopsTheFormerSendHistory)
{
    const auto composer = opened();
    const LibraryShare other = composer->state().libraryPicks.first();
    const LibraryShare sentBefore = other.copyWith({.media = sentMedia()});
    // Without a history for the first media, the empty list expected at the end would prove
    // nothing.
    ASSERT_FALSE(world().sendHistory(sentMedia().id()).isEmpty());

    delays.hold = true;
    composer->pickFromLibrary(sentBefore);
    until([&] { return delays.pending().size() == 1; });
    composer->pickFromLibrary(other);
    delays.end(0);
    // The first answer arrives while the second media is shown: the second one's history is asked next.
    until([&] { return delays.pending().size() == 1 && sentTo("GET", mediaPath(other.media.id()) + "/sends") == 1; });
    // The first answer, which is not empty, has been released and the second is still held, so an
    // empty list means that the former media's sends were not shown under the new one.
    EXPECT_TRUE(composer->state().previousSends.isEmpty());
    EXPECT_EQ(idOf(composer->state().media), other.media.id());
    delays.hold = false;
    delays.endAll();
}

class ComposerRecent : public ComposerMedia {
protected:
    ComposerRecent() : ComposerMedia(MockScenario::quiet) {}

    // A recent play that the catalogue knows exactly once.
    LastfmRecentTrack playWithOneHit() const
    {
        const QList<LastfmRecentTrack> plays = world().recentTracks().value();
        for (const LastfmRecentTrack& track : plays) {
            // Exactly one hit lets a recent play become the media directly. None sets an error,
            // and several hand over to the search, as the first test below shows.
            if (MockCatalog::searchTracks(track.searchQuery()).size() == 1)
                return track;
        }
        throw std::logic_error("no recent play with one hit");
    }
};

TEST_F(ComposerRecent, ARecentPlayBecomesTheMediaOrSaysWhyNot)
{
    const auto composer = opened();
    const LastfmRecentTrack one = playWithOneHit();
    // An empty result means that the caller has no search to show. It is returned for a play that
    // was chosen and for one that failed, so the two are told apart by the state.
    EXPECT_EQ(awaitTask(composer->pickRecentTrack(one)), std::nullopt);
    ASSERT_TRUE(composer->state().media);
    const QList<HttpRequest> resolved = sentRequests("POST", "/api/media/v1/resolve");
    ASSERT_EQ(resolved.size(), 1);
    // A body without a url yields an empty string here, which fails the comparison instead of
    // throwing.
    EXPECT_EQ(JsonValue::parse(resolved.first().body.toStdString()).value("url", ""),
              MockCatalog::searchTracks(one.searchQuery()).first().resolveUrl().toStdString());
    EXPECT_FALSE(composer->state().busyRecentUrl);

    EXPECT_EQ(awaitTask(composer->pickRecentTrack(played("Nowhere", "Nobody"))), std::nullopt);
    EXPECT_TRUE(errorAs<TrackNotInCatalogException>(composer->state().error));

    const QList<TrackSearchResult> three{hit("A", "B"), hit("C", "D"), hit("E", "F")};
    // The page is built from the same hits that are expected back, so the results can be compared
    // as whole values.
    JsonValue page = {{"items", JsonValue::array()}};
    for (const TrackSearchResult& each : three)
        page["items"].push_back(each.toJson());
    script(QStringLiteral("GET"), kSearch, 200, QByteArray::fromStdString(page.dump()));
    // The same play as at the start, now with three hits: the query is returned, and the search is
    // already filled and settled under it.
    EXPECT_EQ(awaitTask(composer->pickRecentTrack(one)), one.searchQuery());
    EXPECT_EQ(composer->state().query, one.searchQuery());
    EXPECT_EQ(composer->state().searchResults, three);
    EXPECT_TRUE(composer->state().searchSettled);
    EXPECT_FALSE(composer->state().isSearching);
    // The error left by the unknown play above is gone once another lookup has run.
    EXPECT_EQ(composer->state().error, nullptr);
}

TEST_F(ComposerRecent, OneLookupAtATimeAndAFailedOneShowsItsError)
{
    const auto composer = opened();
    const LastfmRecentTrack one = playWithOneHit();
    delays.hold = true;
    auto looking = composer->pickRecentTrack(one);
    // The mark is set as soon as the call is made, before an answer can come, and this is what
    // turns the second lookup away.
    EXPECT_EQ(composer->state().busyRecentUrl, one.url);
    EXPECT_EQ(awaitTask(composer->pickRecentTrack(played("Other", "Track"))), std::nullopt);
    EXPECT_EQ(composer->state().busyRecentUrl, one.url);
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(looking));
    // The lookup turned away sent no search of its own, or this would be 2.
    EXPECT_EQ(sentTo("GET", kSearch), 1);

    script(QStringLiteral("GET"), kSearch, 403, problem(403, "FORBIDDEN"));
    // A failed lookup does not throw: it returns empty, puts the error in the state and takes the
    // busy mark off, so that the next play can be looked up.
    EXPECT_EQ(awaitTask(composer->pickRecentTrack(one)), std::nullopt);
    EXPECT_TRUE(errorAs<ApiError>(composer->state().error));
    EXPECT_FALSE(composer->state().busyRecentUrl);
    EXPECT_TRUE(
        log.lines(LogLevel::warning).last().startsWith("[ComposerStateController] Recent track lookup failed: "));
}

TEST_F(ComposerRecent, WorkStillRunningWhenTheComposerCloses)
{
    // Owned by a pointer so that the test can destroy the sheet, and the scope with it, while work
    // is still running.
    auto sheet = std::make_unique<QWidget>();
    auto* scope = new ComposerScope(sheet.get(), ComposerIntent::blank(), sharedApi(), store);
    until([&] { return scope->state().stateType == StateType::success && !scope->state().recentTracks.isEmpty(); });

    awaitTask(scope->setUrl(freshTrackUrl()));
    const QString polled = mediaPath(scope->state().media->id());
    time.advance(500ms);
    // At 500 ms the first poll is due, so polling is known to be running when the sheet closes.
    until([&] { return sentTo("GET", polled) == 1; });

    delays.hold = true;
    auto searching = scope->search(QStringLiteral("blue"));
    auto looking = scope->pickRecentTrack(playWithOneHit());
    until([&] { return delays.pending().size() == 2; });
    // A weak pointer watches the controller without keeping it alive, which the last check depends
    // on.
    const std::weak_ptr<ControllerBase> controller = scope->controller().weak_from_this();
    sheet.reset();
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(searching));
    // The lookup ends empty and without an exception, and the resolve count below stays at 1: its
    // single hit is no longer turned into a media.
    EXPECT_EQ(awaitTask(std::move(looking)), std::nullopt);
    time.advance(21s);
    EXPECT_EQ(sentTo("GET", polled), 1);
    EXPECT_EQ(sentTo("POST", "/api/media/v1/resolve"), 1);
    // Waited for and not checked at once, since running work may let go of the controller a little
    // later.
    until([&] { return controller.expired(); });
}

} // namespace
} // namespace qb
