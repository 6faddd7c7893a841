/*
 * Drives the composer's state controller against a mock back end and an SQLite draft store, and
 * checks what it shows, sends and saves. A test opens a composer through the fixture, changes it
 * with toggles and setters, then reads the state, the recorded requests, the log and the store's
 * write counters. Time moves only when a test advances the clock, and held delays freeze the back
 * end's answers so that the state in between can be checked. A scripted answer has to be set
 * before the call that should meet it. Draft writes finish on the database's thread, so stored
 * drafts are polled for.
 */
#include "composer_stack.h"
#include "core/utils/errors/api_error.h"
#include "features/composer/state/composer_init_error.h"
#include "features/mail/models/correspondents_response.h"
#include "support/http/problem_answer.h"
#include "support/ids_of.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

// Used both to pick the sends out of the recorded requests and to script a refusal, so the two
// must name the same path.
const QString kShares = QStringLiteral("/api/shares/v2");

class ComposerLived : public ComposerStack {
protected:
    // The bodies of the sends, as written.
    QStringList sentBodies() const
    {
        QStringList bodies;
        for (const HttpRequest& request : sentRequests(QStringLiteral("POST"), kShares))
            bodies.append(QString::fromUtf8(request.body));
        return bodies;
    }
};

class ComposerQuiet : public ComposerStack {
protected:
    // The base keeps the scenario and applies it in SetUp, after the mock stack is up. The tests
    // rely on this one having Last.fm connected.
    ComposerQuiet() : ComposerStack(MockScenario::quiet) {}
};

TEST_F(ComposerLived, InitShowsFriendsThenTheOwnRowTheLibraryAndThePlatformsWhateverTheIntent)
{
    // One intent of each kind, so that locked and unlocked media and recipients, a reply and a
    // forward all go through the same checks.
    const ComposerIntent intents[] = {
        ComposerIntent::blank(),
        ComposerIntent::toCorrespondent(friendTwo()),
        ComposerIntent::toYourself(),
        ComposerIntent::reply(friendTwo(), QStringLiteral("lib-reply-001"), QStringLiteral("Reply song")),
        forward(),
    };
    for (const ComposerIntent& intent : intents) {
        SCOPED_TRACE(ComposerDrafts::keyFor(intent).toStdString());
        // The log is shared by all passes; without clearing it, the "Initialized" line of an
        // earlier intent would satisfy the check further down.
        log.clear();
        const auto composer = opened(intent);
        const ComposerState& state = composer->state();

        const CorrespondentsResponse book = world().correspondents();
        // Order matters here: friends as the back end lists them, then the own row. Ten rows
        // therefore mean nine friends and yourself.
        QStringList expected = idsOf(book.friends);
        expected.append(book.self.id);
        EXPECT_EQ(idsOf(state.recipients), expected);
        EXPECT_EQ(state.recipients.size(), 10);
        EXPECT_TRUE(state.recipients.last().isSelf);
        EXPECT_EQ(state.stateType, StateType::success);

        QList<LibraryShare> live = world().library();
        // Archived shares go before the cut to 12, so they don't use up places. The scenario needs
        // at least 12 live shares, since first(12) must not ask for more than the list holds.
        live.removeIf([](const LibraryShare& share) { return share.archived; });
        EXPECT_EQ(idsOf(state.libraryPicks), idsOf(live.first(12)));

        EXPECT_EQ(state.platformNames.size(), 6);
        EXPECT_EQ(state.platformNames.value(QStringLiteral("SPOTIFY")), "Spotify");
        EXPECT_FALSE(state.lastfmConnected);
        EXPECT_TRUE(log.contains(QStringLiteral("[ComposerStateController] Initialized with 10 recipients")));

        // What the intent gives.
        EXPECT_EQ(state.media, intent.media);
        EXPECT_EQ(state.mediaLocked, intent.mediaLocked);
        EXPECT_EQ(state.recipientsLocked, intent.recipientsLocked);
        EXPECT_EQ(state.selfSelected, intent.selfSelected);
        // An intent without a recipient must leave the selection empty, not holding an empty id.
        EXPECT_EQ(state.selectedRecipientIds.ids(), intent.recipientId ? QList{*intent.recipientId} : QList<QString>());
        EXPECT_EQ(state.replyToShareId, intent.replyToShareId);
        EXPECT_EQ(state.replyToMediaName, intent.replyToMediaName);
        EXPECT_EQ(state.originShareId, intent.originShareId);
    }
}

TEST_F(ComposerQuiet, InitShowsTheRecentLastfmPlays)
{
    const auto composer = opened();
    EXPECT_TRUE(composer->state().lastfmConnected);
    const auto pages = [](const QList<LastfmRecentTrack>& tracks) {
        QStringList urls;
        for (const LastfmRecentTrack& track : tracks)
            urls.append(track.url);
        return urls;
    };
    // The dereference needs a scenario that has recent plays; the size check below also keeps two
    // empty lists from passing as equal.
    EXPECT_EQ(pages(composer->state().recentTracks), pages(*world().recentTracks()));
    EXPECT_EQ(composer->state().recentTracks.size(), 10);
}

TEST_F(ComposerLived, LockedRecipientsIgnoreEveryToggleAndTheIntentsChoiceShowsAtOnce)
{
    // With answers held, neither init can finish, so whatever the states show now comes from the
    // intents alone.
    delays.hold = true;
    const auto toSelf = open(ComposerIntent::toYourself());
    const auto toFriend = open(ComposerIntent::toCorrespondent(friendTwo()));
    // Started without waiting: awaiting an init whose answers are held would never end. TearDown
    // releases the delays later.
    spawnDetached(toSelf->init(), QStringLiteral("test"));
    spawnDetached(toFriend->init(), QStringLiteral("test"));

    // Before any correspondent arrived.
    EXPECT_TRUE(toSelf->state().selfSelected);
    EXPECT_EQ(toFriend->state().selectedRecipientIds.ids(), QList{friendTwo()});
    EXPECT_TRUE(toFriend->state().recipients.isEmpty());

    for (const auto& composer : {toSelf, toFriend}) {
        // A copy of the whole state, so that a toggle changing any compared part is noticed. For
        // the friend's composer the friendTwo() toggle would remove the chosen id, for the other
        // it would add one.
        const ComposerState before = composer->state();
        composer->toggleSelf();
        composer->toggleNewPerson();
        composer->toggleRecipient(friendTwo());
        composer->toggleRecipient(QStringLiteral("user-other"));
        EXPECT_EQ(composer->state(), before);
    }

    // Unlocked, the same toggles choose and unchoose, in the order chosen.
    const auto blank = open();
    blank->toggleRecipient(QStringLiteral("b"));
    blank->toggleRecipient(QStringLiteral("a"));
    blank->toggleRecipient(QStringLiteral("c"));
    // The second toggle of "a" takes it out again: b, a, c becomes b, c, with the order of the
    // rest kept.
    blank->toggleRecipient(QStringLiteral("a"));
    blank->toggleSelf();
    blank->toggleNewPerson();
    EXPECT_EQ(blank->state().selectedRecipientIds.ids(), (QList<QString>{"b", "c"}));
    EXPECT_TRUE(blank->state().selfSelected);
    EXPECT_TRUE(blank->state().newPersonSelected);
}

TEST_F(ComposerLived, SubmitSendsTheChoiceOnceAndClearsTheDraftAfterTheAnswer)
{
    const auto composer = opened(forward());
    composer->toggleRecipient(friendTwo());
    composer->toggleNewPerson();
    composer->setVibe(Vibe::joy);
    composer->setNote(QStringLiteral("  hi there  "));
    // Lets the autosave fall due. The four changes above came without any time passing between
    // them, so they make one save, which the count at the end confirms.
    time.advance(400ms);
    until([&] { return stored(forward()).has_value(); });

    // Held only after the draft is stored, so the send stays unanswered while the draft is checked
    // to be still there.
    delays.hold = true;
    auto sending = composer->submit();
    // Another read may be held first; the send is under way once the state says so.
    until([&] { return composer->state().isSubmitting && !delays.pending().isEmpty(); });
    EXPECT_FALSE(composer->state().canSend());
    EXPECT_EQ(store->clears, 0);
    EXPECT_TRUE(stored(forward()).has_value());

    // The hold is lifted before the waiting delays are ended, so that delays begun afterwards
    // aren't held as well.
    delays.hold = false;
    delays.endAll();
    const SubmitOutcome sent = awaitTask(std::move(sending));
    EXPECT_FALSE(sent.failed);
    const std::optional<SendResult>& result = sent.result;
    ASSERT_TRUE(result);
    // One share for the friend and one for the new person; the latter also brings the invite.
    EXPECT_EQ(result->shareIds.size(), 2);
    ASSERT_TRUE(result->invite);
    EXPECT_FALSE(composer->state().isSubmitting);
    // Compared as text, so key order counts too. The note is sent trimmed: "  hi there  " becomes
    // "hi there".
    EXPECT_EQ(sentBodies(), QStringList{QStringLiteral(R"({"mediaId":"%1","recipientIds":["%2"],"toSelf":false,)"
                                                       R"("toNewPerson":true,"vibe":"joy","note":"hi there",)"
                                                       R"("originShareId":"sent-001"})")
                                            .arg(sentMedia().id(), friendTwo())});
    EXPECT_TRUE(log.contains(QStringLiteral("[ComposerStateController] Sent 2 shares")));
    until([&] { return !stored(forward()).has_value(); });

    // Sent once: a second press sends nothing and is no failure, and later changes write no draft.
    EXPECT_EQ(awaitTask(composer->submit()), SubmitOutcome{});
    composer->setNote(QStringLiteral("after"));
    time.advance(400ms);
    // Neither the 400 ms that passed nor the closing may write the later note: the counts stay at
    // one save and one clear.
    composer->dispose();
    EXPECT_EQ(sentBodies().size(), 1);
    EXPECT_EQ(store->clears, 1);
    EXPECT_EQ(store->saves, 1);
}

TEST_F(ComposerLived, ANoteOfSpacesIsLeftOut)
{
    const auto composer = opened(forward());
    composer->toggleSelf();
    composer->setNote(QStringLiteral("   "));
    ASSERT_TRUE(awaitTask(composer->submit()).result);
    // Neither "note" nor "vibe" appears as a key: a blank note is dropped rather than sent empty,
    // and no vibe was chosen.
    EXPECT_EQ(sentBodies(), QStringList{QStringLiteral(R"({"mediaId":"%1","recipientIds":[],"toSelf":true,)"
                                                       R"("toNewPerson":false,"originShareId":"sent-001"})")
                                            .arg(sentMedia().id())});
}

TEST_F(ComposerLived, ASubmitQueuedBehindAHeldInitSendsOnce)
{
    delays.hold = true;
    const auto composer = open(forward());
    auto starting = composer->init();
    composer->toggleSelf();
    // QCoro tasks start running when called, so this submit is made while init is still waiting
    // for its answers.
    auto sending = composer->submit();
    until([&] { return !delays.pending().isEmpty(); });
    // Something is held by now, yet no send has gone out: the submit waits for init.
    EXPECT_EQ(sentBodies().size(), 0);

    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(starting));
    EXPECT_TRUE(awaitTask(std::move(sending)).result);
    EXPECT_EQ(sentBodies().size(), 1);
}

TEST_F(ComposerLived, ARefusedSendKeepsTheDraftAndTheAutosave)
{
    const auto composer = opened(forward());
    composer->toggleSelf();
    composer->setNote(QStringLiteral("kept"));
    time.advance(400ms);
    // Scripted just before the submit, after the draft has fallen due for saving, so only the send
    // is refused.
    script(QStringLiteral("POST"), kShares, 422, problem(422, "CONTENT_REJECTED"));

    EXPECT_EQ(awaitTask(composer->submit()), SubmitOutcome{.failed = true});
    EXPECT_FALSE(composer->state().isSubmitting);
    const ApiError* refused = errorAs<ApiError>(composer->state().error);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 422);
    EXPECT_EQ(store->clears, 0);
    // The draft is written on the database's thread: read it once it is there.
    until([&] { return stored(forward()).has_value(); });
    EXPECT_EQ(stored(forward()).value().value("note", ""), "kept");

    composer->setNote(QStringLiteral("kept, and more"));
    time.advance(400ms);
    // The second save shows that autosave goes on after a refusal, unlike after a successful send.
    EXPECT_EQ(store->saves, 2);
}

TEST_F(ComposerLived, CorrespondentsFailingBeforeAnyArrivedFailTheLoad)
{
    script(QStringLiteral("GET"), QStringLiteral("/api/mail/v2/correspondents"), 403, problem(403, "FORBIDDEN"));
    const auto composer = opened();
    EXPECT_EQ(composer->state().stateType, StateType::failure);
    const auto* failed = errorAs<ComposerInitError>(composer->state().error);
    ASSERT_TRUE(failed);
    // Asserted rather than expected, because first() below needs a list that isn't empty.
    ASSERT_EQ(failed->failures().size(), 1);
    EXPECT_TRUE(errorAs<ApiError>(failed->failures().first()));
    // The other follows still filled their parts.
    EXPECT_EQ(composer->state().platformNames.size(), 6);
    EXPECT_FALSE(log.contains(QStringLiteral("[ComposerStateController] Initialized with 0 recipients")));
}

TEST_F(ComposerQuiet, ALastfmFailureIsAWarningAndInitSucceeds)
{
    script(QStringLiteral("GET"), QStringLiteral("/api/lastfm/v1/recent-tracks"), 403, problem(403, "FORBIDDEN"));
    const auto composer = opened();
    EXPECT_EQ(composer->state().stateType, StateType::success);
    // Unlike a correspondents failure, this one leaves no error in the state; a single warning in
    // the log is its only trace.
    EXPECT_EQ(composer->state().error, nullptr);
    EXPECT_TRUE(composer->state().recentTracks.isEmpty());
    const QStringList warnings = log.lines(LogLevel::warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith("[ComposerStateController] Last.fm shelf unavailable: "));
    EXPECT_TRUE(log.contains(QStringLiteral("[ComposerStateController] Initialized with 10 recipients")));
}

TEST_F(ComposerLived, TwoFailingFollowsGiveOneErrorNamingBoth)
{
    script(QStringLiteral("GET"), QStringLiteral("/api/mail/v2/correspondents"), 403, problem(403, "FORBIDDEN"));
    script(QStringLiteral("GET"), QStringLiteral("/api/platforms/v1"), 404, problem(404, "NOT_FOUND"));
    const auto composer = opened();
    const auto* failed = errorAs<ComposerInitError>(composer->state().error);
    ASSERT_TRUE(failed);
    // Both failures are gathered into one error, so the first doesn't hide the second, and its
    // text carries both statuses.
    EXPECT_EQ(failed->failures().size(), 2);
    const QString text = failed->toString();
    EXPECT_TRUE(text.contains(u"403")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"404")) << text.toStdString();
}

TEST_F(ComposerLived, ARetryAfterAFailedLoadKeepsTheChoices)
{
    script(QStringLiteral("GET"), QStringLiteral("/api/mail/v2/correspondents"), 403, problem(403, "FORBIDDEN"));
    const auto composer = opened(forward());
    ASSERT_EQ(composer->state().stateType, StateType::failure);
    // Chosen while the state is a failure: toggles work without a loaded list, and the retry must
    // not reset them.
    composer->toggleRecipient(friendTwo());
    composer->toggleSelf();

    // The scripted 403 was used up by the first load, so this one gets the ordinary answer.
    awaitTask(composer->init());
    EXPECT_EQ(composer->state().stateType, StateType::success) << describe(composer->state().error).toStdString();
    EXPECT_EQ(composer->state().error, nullptr) << "the failed run's error goes with the retry";
    EXPECT_EQ(composer->state().selectedRecipientIds.ids(), QList{friendTwo()});
    EXPECT_TRUE(composer->state().selfSelected);
    EXPECT_EQ(composer->state().media, sentMedia());
    EXPECT_EQ(composer->state().recipients.size(), 10);
}

TEST_F(ComposerLived, ASecondLoadFailingLeavesTheShownRecipientsAlone)
{
    const auto composer = opened();
    // Scripted after the first load, so recipients are already shown when the platforms answer
    // 404. The state then stays a success without an error.
    script(QStringLiteral("GET"), QStringLiteral("/api/platforms/v1"), 404, problem(404, "NOT_FOUND"));
    awaitTask(composer->init());
    EXPECT_EQ(composer->state().stateType, StateType::success);
    EXPECT_EQ(composer->state().error, nullptr);
}

} // namespace
} // namespace qb
