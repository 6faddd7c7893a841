// One conversation over the mock back end: the whole chain, the SQLite response store, virtual time.
#include "core/utils/controllers/app_controller_observer.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "features/library/models/library_share.h"
#include "features/mail/conversation/state/conversation_state_controller.h"
#include "features/mail/state/items_by_id.h"
#include "mail_stack.h"
#include "support/await_task.h"
#include "support/http/problem_answer.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

// kReaction spells out the id held in kLetter, so the two have to change together. The scripted
// answers and the search in lastReactionBody() match on these paths.
const QString kThread = QStringLiteral("/api/mail/v2/correspondents/user-theo/shares");
const QString kLetter = QStringLiteral("lib-album-001"); // from Theo, no reaction yet
const QString kReaction = QStringLiteral("/api/shares/v2/lib-album-001/reaction");

class Conversation : public MailStack {
protected:
    std::shared_ptr<ConversationStateController> make(QString id = kTheo)
    {
        return makeController<ConversationStateController>(sharedApi(), std::move(id));
    }
    // A failed load does not raise, so a test that gets no items here learns of it only through
    // its own checks.
    std::shared_ptr<ConversationStateController> loaded()
    {
        auto controller = make();
        awaitTask(controller->loadConversation());
        return controller;
    }
    // The result is a reference, so the state passed in has to outlive its use.
    static const ConversationItem& letterIn(const ConversationState& state) { return itemWithId(state.items, kLetter); }
    // The body of the last reaction sent.
    JsonValue lastReactionBody() const
    {
        // Both iterators must come from the same list, so the requests are held in a local for the
        // whole loop.
        const QList<HttpRequest> all = received();
        // Walks from the newest request back, so after several reactions the latest PUT wins. A
        // DELETE on the same path is passed over.
        for (auto sent = all.crbegin(); sent != all.crend(); ++sent) {
            if (sent->method == u"PUT" && sent->url.path() == kReaction)
                return JsonValue::parse(sent->body.toStdString());
        }
        // With no reaction sent, the default value makes the caller's comparison with an expected
        // body fail.
        return {};
    }
};

TEST_F(Conversation, LoadsNewestFirstAndAnEmptyThreadEndsWithoutData)
{
    const auto theo = loaded();
    const ConversationState& state = theo->state();
    EXPECT_EQ(state.stateType, StateType::success);
    // With fewer than two items the loop below would compare nothing and the order would go
    // unchecked.
    ASSERT_GT(state.items.size(), 1);
    for (qsizetype i = 1; i < state.items.size(); ++i)
        EXPECT_FALSE(state.items.at(i).timestamp.isAfter(state.items.at(i - 1).timestamp)) << i;
    EXPECT_TRUE(log.contains(QStringLiteral("[ConversationStateController] Loaded %1 items").arg(state.items.size())));
    EXPECT_EQ(theo->displayName(), QStringLiteral("ConversationStateController(user-theo)"));

    const auto kai = make(QStringLiteral("user-kai")); // friend 10: no letters yet
    awaitTask(kai->loadConversation());
    // An empty thread still counts as a success; hasData() is what tells it from a filled one.
    EXPECT_EQ(kai->state().stateType, StateType::success);
    EXPECT_FALSE(kai->state().hasData());
}

TEST_F(Conversation, FailuresOfLoadAndRefreshKeepTheItemsAndOnlyARefreshRaises)
{
    struct Case {
        const char* name;
        bool refresh;
        bool withItems;
        // The state type expected after the failure. Only a load without items turns to failure; a
        // refresh keeps what was there, idle for a new controller and success for a loaded one.
        StateType phase;
    };
    const Case cases[] = {
        // Those without items first, while the response store holds nothing.
        {"load without items", false, false, StateType::failure},
        {"refresh without items", true, false, StateType::idle},
        {"load with items", false, true, StateType::success},
        {"refresh with items", true, true, StateType::success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // loaded() has to finish before the 404 is scripted, so that only the call under test
        // meets it.
        const auto controller = c.withItems ? loaded() : make();
        const QList<ConversationItem> before = controller->state().items;
        script(QStringLiteral("GET"), kThread, 404, problem(404, "NOT_FOUND"), Times::untilRemoved);
        std::exception_ptr raised;
        try {
            awaitTask(c.refresh ? controller->refresh() : controller->loadConversation());
        } catch (const AppException&) {
            raised = std::current_exception();
        }
        // The script lasts until removed, so without this the loaded() of a later case would get
        // the 404 too.
        unscript(QStringLiteral("GET"), kThread);
        const ConversationState& after = controller->state();
        EXPECT_EQ(after.stateType, c.phase);
        EXPECT_EQ(after.items, before);
        EXPECT_NE(errorAs<ApiError>(after.error), nullptr);
        // Two exception pointers are equal when both are null or both refer to the same exception
        // object. A refresh must therefore raise the very error it put in the state, and a load
        // must leave raised null.
        EXPECT_EQ(raised, c.refresh ? after.error : nullptr);
    }
}

TEST_F(Conversation, ARefreshWithoutItemsTakesTheCachedListAndAnEqualAnswerStoresNothing)
{
    const auto first = loaded();
    // Has no items of its own, but shares the API with the first controller, whose load has filled
    // the response store.
    const auto second = make();
    // Holding the delays keeps the back end's answer away, so the items seen below can only be the
    // cached ones.
    delays.hold = true;
    auto refresh = second->refresh();
    // Waits for both conditions: the cached list is in the state while the request is still
    // pending.
    waitUntil([&] { return second->state().hasData() && !delays.pending().isEmpty(); });
    EXPECT_EQ(second->state().items, first->state().items);
    // The hold is lifted before the pending delays end, so that the refresh can run to its end.
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(refresh));

    // This script answers one request only: the first refresh fails on it and the next reaches the
    // mock back end.
    script(QStringLiteral("GET"), kThread, 404, problem(404, "NOT_FOUND"));
    EXPECT_THROW(awaitTask(first->refresh()), ApiError);
    // This copy is taken after the failed refresh, so it includes the error that refresh left. The
    // equal answer that follows stores no state, so that error stays as well.
    const ConversationState before = first->state();
    StateTrail trail(*first);
    // The refresh of the second controller may have logged the same line, so the log is emptied to
    // let only the next one count.
    log.clear();
    awaitTask(first->refresh());
    EXPECT_EQ(trail.count(), 0);
    EXPECT_EQ(first->state(), before);
    EXPECT_TRUE(
        log.contains(QStringLiteral("[ConversationStateController] Refreshed %1 items").arg(before.items.size())));
}

TEST_F(Conversation, AReactionShowsAtOnceThenTakesTheBackEndsValues)
{
    const auto controller = loaded();
    const QList<LibraryShare> library = world().library();
    LibraryShare answered = itemWithId(library, kLetter);
    // The answer differs on purpose from the fire that is sent, and carries no message, so the
    // final state shows whose values were taken.
    answered.reaction = Reaction::good;
    script(QStringLiteral("PUT"), kReaction, 200, QByteArray::fromStdString(answered.toJson().dump()));

    StateTrail trail(*controller);
    awaitTask(controller->react(kLetter, Reaction::fire, QStringLiteral("so good")));
    // One state for the reaction shown at once and one for the answer. The assertion also guards
    // the at(0) below.
    ASSERT_EQ(trail.count(), 2);
    EXPECT_EQ(letterIn(trail.states().at(0)).reaction, Reaction::fire);
    EXPECT_EQ(letterIn(trail.states().at(0)).reactionMessage, QStringLiteral("so good"));
    EXPECT_EQ(letterIn(controller->state()).reaction, Reaction::good);
    EXPECT_EQ(letterIn(controller->state()).reactionMessage, std::nullopt);
    EXPECT_EQ(lastReactionBody(), (JsonValue{{"reaction", "fire"}, {"message", "so good"}}));
    EXPECT_TRUE(log.contains(QStringLiteral("[ConversationStateController] Reacted Reaction.fire on lib-album-001")));

    // Without a message the letter's own is sent again; an empty one is sent as it is.
    awaitTask(controller->react(kLetter, Reaction::fire, QStringLiteral("twice")));
    awaitTask(controller->react(kLetter, Reaction::good));
    EXPECT_EQ(lastReactionBody(), (JsonValue{{"reaction", "good"}, {"message", "twice"}}));
    // A null QString still counts as a given message, unlike an argument left out, so the body
    // carries "" and not the earlier "twice".
    awaitTask(controller->react(kLetter, Reaction::skip, QString()));
    EXPECT_EQ(lastReactionBody(), (JsonValue{{"reaction", "skip"}, {"message", ""}}));
}

TEST_F(Conversation, ARefusedReactionRestoresTheLetterExactly)
{
    const auto controller = loaded();
    // Gives the letter a reaction and a message first, so that the restore has both to bring back.
    awaitTask(controller->react(kLetter, Reaction::good, QStringLiteral("nice")));
    const ConversationState before = controller->state();

    StateTrail trail(*controller);
    awaitTask(controller->react(kLetter, Reaction::fire, QStringLiteral("NSFW take"))); // completes normally
    ASSERT_EQ(trail.count(), 2);
    EXPECT_EQ(letterIn(trail.states().at(0)).reaction, Reaction::fire);
    // Only the items are compared, since the state now also carries the error of the refusal.
    EXPECT_EQ(controller->state().items, before.items);
    const ApiError* refused = errorAs<ApiError>(controller->state().error);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->status, 422);
    EXPECT_EQ(refused->code, ApiErrorCode::contentRejected);
}

TEST_F(Conversation, AResetClearsReactionAndMessageInOneState)
{
    const auto controller = loaded();
    awaitTask(controller->react(kLetter, Reaction::good, QStringLiteral("nice")));
    StateTrail trail(*controller);
    awaitTask(controller->resetReaction(kLetter));
    // A single state means that nobody sees the reaction gone while its message is still there,
    // and that the answer to the DELETE adds no second one.
    ASSERT_EQ(trail.count(), 1);
    EXPECT_EQ(letterIn(controller->state()).reaction, std::nullopt);
    EXPECT_EQ(letterIn(controller->state()).reactionMessage, std::nullopt);
    EXPECT_EQ(sentTo(QStringLiteral("DELETE"), kReaction), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("[ConversationStateController] Reaction reset on lib-album-001")));
}

// A letter a sync took away meanwhile: the operation fails before it changes or sends anything, also with
// a message of its own to send, and the observer reports it.
TEST_F(Conversation, AReactionToALetterThatIsNotThereFailsBeforeChangingOrSendingAnything)
{
    // Declared before the controller, so the observer is in place when the controller is made.
    ServiceOverride<ControllerObserver> observer{AppControllerObserver::instance()};
    const auto controller = loaded();
    StateTrail trail(*controller);
    // The load has already sent requests, so the check below compares with this count and not with
    // zero.
    const int sent = int(received().size());
    // None of the three calls raises; their failures show up only as error lines in the log.
    awaitTask(controller->react(QStringLiteral("nope"), Reaction::fire));
    awaitTask(controller->react(QStringLiteral("nope"), Reaction::good, QStringLiteral("so good")));
    awaitTask(controller->resetReaction(QStringLiteral("nope")));
    EXPECT_EQ(trail.count(), 0);
    EXPECT_EQ(received().size(), sent);
    const QStringList errors = log.lines(LogLevel::error);
    // One line for each of the three calls; on a mismatch the joined lines are printed.
    EXPECT_EQ(errors.size(), 3) << errors.join(u'\n').toStdString();
    for (const QString& line : errors)
        EXPECT_TRUE(line.contains(QStringLiteral("no item nope"))) << line.toStdString();
}

} // namespace
} // namespace qb
