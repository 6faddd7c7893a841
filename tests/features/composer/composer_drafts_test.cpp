/*
 * Tests how a composer's contents are saved as a draft and restored by the next composer opened
 * the same way. The tests change a composer, move virtual time forward, then count the store's
 * writes or read the stored JSON. A change is written once 400 ms pass without another, and
 * disposing writes a waiting change at once. The key made from the intent picks the slot, so
 * composers share a draft when their keys are equal. Results that arrive later are awaited with
 * until.
 */
#include "composer_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(ComposerDraftKeys, EachWayOfOpeningHasItsOwnSlot)
{
    Track track;
    track.id = QStringLiteral("m1");
    // A key takes at most one id. The reply leaves out p1 and the forward leaves out the track's
    // m1; both keep s1, and the word before it holds them apart.
    const struct {
        ComposerIntent intent;
        const char* key;
    } cases[] = {
        {ComposerIntent::blank(), "composer:blank"},
        {ComposerIntent::toCorrespondent(QStringLiteral("p1")), "composer:to:p1"},
        {ComposerIntent::toYourself(), "composer:self"},
        {ComposerIntent::reply(QStringLiteral("p1"), QStringLiteral("s1"), std::nullopt), "composer:reply:s1"},
        {ComposerIntent::forward(track, QStringLiteral("s1")), "composer:forward:s1"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ComposerDrafts::keyFor(row.intent), row.key);
}

class ComposerDraftSlots : public ComposerStack {
protected:
    void seed(const ComposerIntent& intent, const std::string& payload)
    {
        // Uses the same key function as the composer and waits for the save, so the draft is in
        // place before one is opened. The payload must be valid JSON, but its fields may be wrong,
        // which the test of unreadable drafts relies on.
        awaitTask(drafts->save(ComposerDrafts::keyFor(intent), JsonValue::parse(payload)));
    }
};

TEST_F(ComposerDraftSlots, OneWriteFourHundredMillisecondsAfterTheLastChange)
{
    const auto composer = opened();
    composer->setNote(QStringLiteral("a"));
    time.advance(399ms);
    EXPECT_EQ(store->writes(), 0);
    time.advance(1ms);
    EXPECT_EQ(store->saves, 1);

    // Fifty changes 50 ms apart take 2.5 seconds, yet each restarts the wait, so nothing is
    // written in between.
    for (int i = 0; i < 50; ++i) {
        composer->setNote(QStringLiteral("note %1").arg(i));
        time.advance(50ms);
    }
    EXPECT_EQ(store->saves, 1);
    // The loop already let 50 ms pass after the last change: 349 more make 399, and the next
    // millisecond is the 400th.
    time.advance(349ms);
    EXPECT_EQ(store->saves, 1);
    time.advance(1ms);
    EXPECT_EQ(store->saves, 2);
    until([&] { return stored(ComposerIntent::blank()).value_or(JsonValue()).value("note", "") == "note 49"; });
}

TEST_F(ComposerDraftSlots, ANoteTypedAndDeletedAgainLeavesNothing)
{
    const auto composer = opened();
    composer->setNote(QStringLiteral("x"));
    // The note is empty again before the wait ends and nothing was stored before, so there is
    // neither a save nor a clear.
    composer->setNote(QString());
    time.advance(400ms);
    EXPECT_EQ(store->writes(), 0);

    composer->setNote(QStringLiteral("x"));
    time.advance(400ms);
    // This time a draft is stored, so emptying the note clears the slot instead of saving an empty
    // draft.
    composer->setNote(QString());
    time.advance(400ms);
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(store->clears, 1);
    until([&] { return !stored(ComposerIntent::blank()); });
}

TEST_F(ComposerDraftSlots, WhatTheIntentLocksIsNeverStored)
{
    const ComposerIntent toFriend = ComposerIntent::toCorrespondent(friendTwo());
    for (const ComposerIntent& intent : {forward(), toFriend}) {
        const auto composer = opened(intent);
        composer->setNote(QStringLiteral("kept"));
        // No time is advanced in this test, so the save comes from dispose.
        composer->dispose();
    }
    until([&] { return stored(forward()) && stored(toFriend); });
    // The forwarded media and the fixed recipient come with the intent on the next opening, so
    // they are stored as null and as an empty list. Without them both drafts have the same text.
    EXPECT_EQ(
        stored(forward())->dump(),
        R"({"media":null,"vibe":null,"note":"kept","recipientIds":[],"selfSelected":false,"newPersonSelected":false})");
    EXPECT_EQ(stored(toFriend)->dump(), stored(forward())->dump());
}

TEST_F(ComposerDraftSlots, ClosingSoonAfterTheLastKeystrokeStillSaves)
{
    const auto composer = opened();
    composer->setNote(QStringLiteral("quick"));
    time.advance(100ms);
    // The change has waited just 100 ms, so dispose has to save it. It must also end the wait:
    // another 400 ms bring no second save, and no sleeper is left.
    composer->dispose();
    EXPECT_EQ(store->saves, 1);
    time.advance(400ms);
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(time.pendingSleepers(), 0);
}

TEST_F(ComposerDraftSlots, ClosingBeforeTheDraftIsRestoredWritesNothing)
{
    const std::string payload =
        R"({"media":null,"vibe":"joy","note":"earlier","recipientIds":[],"selfSelected":true,"newPersonSelected":false})";
    seed(ComposerIntent::blank(), payload);
    // The gate keeps the restore waiting while the note is typed and the composer is disposed. It
    // is set once the seed's own save is complete.
    store->gate = SharedResult<void>::create();
    const auto composer = open();
    auto starting = composer->init();
    composer->setNote(QStringLiteral("typed while loading"));
    composer->dispose();
    // Lets init finish on a composer that is already disposed. Saving the typed note now would
    // replace an earlier draft that this composer had not yet taken in.
    store->gate->resolve();
    awaitTask(std::move(starting));
    time.advance(400ms);
    EXPECT_EQ(store->writes(), 0);
    EXPECT_EQ(stored(ComposerIntent::blank())->dump(), payload);
}

TEST_F(ComposerDraftSlots, AStoredDraftComesBackAsItWas)
{
    // A key holding a quote.
    const ComposerIntent intent = ComposerIntent::toCorrespondent(QStringLiteral("it's \"x\""));
    const ComposerIntent blank = ComposerIntent::blank();
    seed(blank, R"({"media":)" + sentMedia().toJson().dump() + R"(,"vibe":"tension","note":"back","recipientIds":[")" +
                    friendTwo().toStdString() + R"("],"selfSelected":true,"newPersonSelected":true})");
    const auto restored = opened(blank);
    const ComposerState& state = restored->state();
    EXPECT_EQ(state.media, sentMedia());
    EXPECT_EQ(state.vibe, Vibe::tension);
    EXPECT_EQ(state.note, "back");
    EXPECT_EQ(state.selectedRecipientIds.ids(), QList<QString>{friendTwo()});
    EXPECT_TRUE(state.selfSelected);
    EXPECT_TRUE(state.newPersonSelected);
    // The restored media's earlier sends are fetched after "init".
    until([&] { return !restored->state().previousSends.isEmpty(); });
    // Filling the state from a draft must not count as a change, or each opening would write the
    // same draft again.
    time.advance(400ms);
    EXPECT_EQ(store->writes(), 0);

    // The id becomes part of the slot key, so both kinds of quote must pass through the store
    // unaltered for the second opening to find the note.
    const auto quoted = opened(intent);
    quoted->setNote(QStringLiteral("quoted"));
    quoted->dispose();
    until([&] { return stored(intent).has_value(); });
    EXPECT_EQ(opened(intent)->state().note, "quoted");
}

// Someone blocked or removed since the draft was saved is shown nowhere, so could not be taken out, and
// would fail every send.
TEST_F(ComposerDraftSlots, RestoredRecipientsWhoAreNoLongerFriendsAreDropped)
{
    const QString friendId = friendTwo();
    const struct {
        QList<QString> stored;
        QList<QString> kept;
        // Counts distinct ids: in the second row "user-gone" is listed twice beside
        // "user-blocked", which makes 2 and not 3.
        int dropped;
    } cases[] = {
        {{"user-gone", friendId}, {friendId}, 1},
        {{"user-gone", "user-blocked", "user-gone"}, {}, 2},
        {{friendId}, {friendId}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.join(u',').toStdString());
        JsonValue payload = JsonValue::parse(R"({"note":"to them","recipientIds":[]})");
        for (const QString& id : c.stored)
            payload["recipientIds"].push_back(id.toStdString());
        seed(ComposerIntent::blank(), payload.dump());
        log.clear();
        const auto composer = opened();
        EXPECT_EQ(composer->state().selectedRecipientIds.ids(), c.kept);
        const QStringList expected =
            c.dropped == 0
                ? QStringList()
                : QStringList{
                      QStringLiteral("[ComposerStateController] Dropped %1 draft recipients who are not friends")
                          .arg(c.dropped)};
        // Other info lines are filtered out, so further logging while a composer opens does not
        // disturb the comparison.
        QStringList dropLines = log.lines(LogLevel::info);
        dropLines.removeIf([](const QString& line) { return !line.contains(u"draft recipients"); });
        EXPECT_EQ(dropLines, expected);
        // The next open finds the draft as it was left.
        composer->dispose();
        // Disposing may leave a write under way. It has to finish before the slot is read, and
        // before the next row seeds the same slot.
        until([&] { return store->idle(); });
        const std::optional<JsonValue> left = stored(ComposerIntent::blank());
        // The second row keeps no recipient, but its note still makes a draft worth storing.
        ASSERT_TRUE(left);
        QList<QString> storedIds;
        for (const JsonValue& id : left->at("recipientIds"))
            storedIds.append(QString::fromStdString(id.get<std::string>()));
        EXPECT_EQ(storedIds, c.kept);
    }
}

TEST_F(ComposerDraftSlots, AnUnreadableDraftIsDroppedAndInitGoesOn)
{
    // The first payload fails inside a nested value, an unknown media kind, the second on the type
    // of a plain field. The draft is dropped whole either way: the readable note "lost" is not
    // rescued.
    for (const std::string payload : {R"({"media":{"kind":"podcast"},"note":"lost"})", R"({"note":3})"}) {
        SCOPED_TRACE(payload);
        seed(ComposerIntent::blank(), payload);
        log.clear();
        const auto composer = opened();
        EXPECT_EQ(composer->state().stateType, StateType::success);
        EXPECT_EQ(composer->state().note, "");
        const QStringList warnings = log.lines(LogLevel::warning);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().startsWith("[ComposerDrafts] Dropped an unreadable draft: "));
        // The entry leaves the store too, so the next opening does not meet the same draft and
        // warn again.
        EXPECT_FALSE(stored(ComposerIntent::blank()));
    }
}

} // namespace
} // namespace qb
