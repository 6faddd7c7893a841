// The mail and conversation scopes on a widget tree over the mock back end.
#include "book_rows.h"
#include "core/utils/controllers/operation_cancelled.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/scope/mail_scope.h"
#include "mail_stack.h"
#include "support/await_task.h"
#include "support/qt_printers.h"
#include "support/signal_counter.h"

#include <QWidget>

namespace qb {
namespace {

// The tests put a MailScope on the host and a ConversationScope on a child widget, then read them
// back through static lookups that start from the child. One test counts what the links of a mail
// scope are told, and one asks for scopes that are not there. The last two hold the back end's
// delays so that a scope can be deleted while its requests are pending. Their order is hold,
// start, wait until pending, delete, release; releasing before the delete would let the work
// finish normally.
class MailScopes : public MailStack {
protected:
    void scriptBook()
    {
        // The answer stays scripted for later reads too, so a refresh gets the same book as the
        // first load.
        script(QStringLiteral("GET"), kBook, 200, bookBody(selfRow(), {friendRow("a", "A", "a", 1)}),
               Times::untilRemoved);
    }

    QWidget host;
    QWidget* view = new QWidget(&host);
};

TEST_F(MailScopes, TheMailScopeLoadsAtOnceAndNotifiesOnlyWhatChanged)
{
    scriptBook();
    auto* scope = new MailScope(&host, sharedApi());
    EXPECT_EQ(MailScope::stateOf(view).stateType, StateType::loading);
    EXPECT_EQ(&MailScope::scopeControllerOf(view), scope);

    int controllerCalls = 0;
    int stateCalls = 0;
    ScopeLink<MailScope> controllerLink(view, &MailScope::controllerChanged, [&](MailScope&) { ++controllerCalls; });
    ScopeLink<MailScope> stateLink(view, &MailScope::stateChanged, [&](MailScope&) { ++stateCalls; });
    // Both links are resolved before the load is awaited, so its state changes reach links that
    // are already listening.
    controllerLink.get();
    stateLink.get();
    awaitTask(scope->loadMail());
    QCoreApplication::processEvents(); // the state aspect calls back at the end of the turn
    EXPECT_EQ(controllerCalls, 1);     // only its first resolution
    EXPECT_GT(stateCalls, 1);
    EXPECT_EQ(MailScope::stateOf(view).friends.size(), 1);

    // The same book again, and a search cleared while empty, notify nobody.
    stateCalls = 0;
    awaitTask(scope->refresh());
    scope->clearSearch();
    // The callbacks come at the end of the turn, so without this the zero below would hold even if
    // a change were on its way.
    QCoreApplication::processEvents();
    EXPECT_EQ(stateCalls, 0);
    scope->search(QStringLiteral(" a"));
    QCoreApplication::processEvents();
    EXPECT_EQ(stateCalls, 1);
    // The query is kept as typed, with its leading blank.
    EXPECT_EQ(MailScope::stateOf(view).query, QStringLiteral(" a"));
    EXPECT_EQ(controllerCalls, 1);
}

TEST_F(MailScopes, MissingScopesNameThemselves)
{
    const struct {
        std::function<void()> ask;
        QString summary;
    } cases[] = {
        {[this] { MailScope::stateOf(view); }, QStringLiteral("No MailScope widget ancestor found.")},
        {[this] { MailScope::scopeControllerOf(view); }, QStringLiteral("No MailScope widget ancestor found.")},
        {[this] { ConversationScope::stateOf(view); }, QStringLiteral("No ConversationScope widget ancestor found.")},
        {[this] { ConversationScope::controllerOf(view); },
         QStringLiteral("No ConversationScope widget ancestor found.")},
    };
    for (const auto& c : cases) {
        try {
            c.ask();
            // Reached only when the lookup throws nothing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no scope error";
        } catch (const ScopeError& error) {
            EXPECT_EQ(error.summary(), c.summary);
        }
    }
}

TEST_F(MailScopes, ARefreshQueuedBeforeTheScopeWentFailsAsCancelledAndSendsNothing)
{
    delays.hold = true;
    auto* scope = new MailScope(&host, sharedApi());
    auto refresh = scope->refresh();
    // The first load must already be waiting at the back end; the refresh queues behind it.
    waitUntil([this] { return !delays.pending().isEmpty(); });
    delete scope; // with the load still held
    // The hold is lifted before the pending delays end, or a later delay would be held afresh and
    // the wait below would not finish.
    delays.hold = false;
    delays.endAll();
    EXPECT_THROW(awaitTask(std::move(refresh)), OperationCancelled);
    // The one request is the scope's first load; the refresh was cancelled before it sent its own.
    EXPECT_EQ(sentTo(QStringLiteral("GET"), kBook), 1);
}

TEST_F(MailScopes, ScopesGoingWhileTheirOperationsAreHeldLeaveNothingBehind)
{
    delays.hold = true;
    auto* mail = new MailScope(&host, sharedApi());
    auto* conversation = new ConversationScope(view, sharedApi(), QStringLiteral("user-theo"));
    EXPECT_EQ(ConversationScope::stateOf(view).stateType, StateType::loading);
    // One held request belongs to each scope.
    waitUntil([this] { return delays.pending().size() == 2; });
    delete mail;
    delays.endAll(); // the mail book's later requests are held again
    waitUntil([this] { return ConversationScope::stateOf(view).stateType == StateType::success; });

    // A reaction held at the back end while its scope goes.
    const QList<ConversationItem>& items = ConversationScope::stateOf(view).items;
    const auto received = std::find_if(items.cbegin(), items.cend(), [](const ConversationItem& item) {
        return item.direction == ConversationDirection::received;
    });
    ASSERT_NE(received, items.cend());
    // The id is copied, because the list it comes from belongs to the conversation's state, which
    // goes with the scope.
    const QString letter = received->id;
    // Other requests may still be held here, so the reaction is recognised by the count growing
    // past this number, not by the list being non-empty.
    const int held = int(delays.pending().size());
    auto react = ConversationScope::controllerOf(view).react(letter, Reaction::fire);
    waitUntil([&] { return delays.pending().size() > held; });
    delete conversation;
    delays.hold = false;
    delays.endAll();
    // This has to end without throwing, unlike the queued refresh of a deleted mail scope, which
    // fails as cancelled.
    awaitTask(std::move(react));
}

} // namespace
} // namespace qb
