// The invites scope: what it publishes, to whom, and how it ends.
#include "features/invites/scope/invites_scope.h"
#include "invites_stack.h"
#include "support/http/settle.h"
#include "support/ids_of.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace qb {
namespace {

// Checks the scope from its users' side: lookups through the view tree and through a sheet's
// opener, the error when no scope is found, and the controller's life once the scope is deleted.
// The fixture builds just a shell and its child view; a test that wants a scope hangs one on the
// shell and waits for the first success state before it acts. Held delays then keep a request open
// for as long as a test needs it.
class InvitesScopeTest : public InvitesStack {
protected:
    // The controller hands itself out as its base type, hence the cast. The caller becomes a
    // co-owner, so a test that keeps the result keeps the controller alive.
    std::shared_ptr<InvitesStateController> controllerOf(const QWidget* view)
    {
        return std::static_pointer_cast<InvitesStateController>(
            InvitesScope::scopeControllerOf(view).controller().shared_from_this());
    }

    QWidget shell;
    QWidget* content = new QWidget(&shell);
};

TEST_F(InvitesScopeTest, ASheetOpenedFromTheShellSeesTheSameStateAndReachesTheSameController)
{
    new InvitesScope(&shell, sharedApi());
    const auto controller = controllerOf(content);
    waitFor(controller, [](const InvitesState& state) { return state.stateType == StateType::success; });

    // The sheet is an overlay entry: outside the shell's view tree, looking up through its opener.
    QWidget sheet;
    auto* card = new QWidget(&sheet);
    // The sheet has no parent, so without this link a lookup from the card would find no scope and
    // throw.
    Scope::setOpener(&sheet, content);
    int cardStates = 0;
    ScopeLink<InvitesScope> cardLink(card, &InvitesScope::stateChanged, [&](InvitesScope&) { ++cardStates; });
    int controllerChanges = 0;
    ScopeLink<InvitesScope> controllerLink(content, &InvitesScope::controllerChanged,
                                           [&](InvitesScope&) { ++controllerChanges; });
    ASSERT_TRUE(cardLink.get());
    ASSERT_TRUE(controllerLink.get());

    const std::optional<PendingInvite> invite = awaitTask(InvitesScope::scopeControllerOf(card).createInvite(4));
    QCoreApplication::processEvents(); // the state aspect calls back at the end of the turn
    ASSERT_TRUE(invite);
    EXPECT_EQ(controllerOf(card), controller);
    EXPECT_EQ(idsOf(InvitesScope::stateOf(card).invites), QStringList{invite->id});
    EXPECT_EQ(InvitesScope::stateOf(card), InvitesScope::stateOf(content));
    // Found, then at most once a turn: creating and created may share one.
    EXPECT_GE(cardStates, 2);
    EXPECT_LE(cardStates, 3);
    EXPECT_EQ(controllerChanges, 1) << "only when the link found the scope";

    EXPECT_TRUE(awaitTask(InvitesScope::scopeControllerOf(card).revokeInvite(invite->id)));
    EXPECT_TRUE(InvitesScope::stateOf(content).invites.isEmpty());
    // A revoke changes the state but not which controller serves the scope, so the count stays at
    // the one call made on finding it.
    EXPECT_EQ(controllerChanges, 1);
}

TEST_F(InvitesScopeTest, AMissingScopeNamesItself)
{
    for (const auto& lookup : std::initializer_list<std::function<void()>>{
             [&] { InvitesScope::stateOf(content); }, [&] { InvitesScope::scopeControllerOf(content); }}) {
        try {
            lookup();
            ADD_FAILURE() << "no scope";
        } catch (const ScopeError& error) {
            EXPECT_EQ(error.summary(), QStringLiteral("No InvitesScope widget ancestor found."));
        }
    }
}

TEST_F(InvitesScopeTest, GoingWhileAnAcceptIsHeldDisposesAndLetsTheControllerGo)
{
    auto* scope = new InvitesScope(&shell, sharedApi());
    // A strong pointer kept here would itself hold the controller, and the last check could not
    // pass.
    std::weak_ptr<InvitesStateController> controller = controllerOf(content);
    waitFor(controller.lock(), [](const InvitesState& state) { return state.stateType == StateType::success; });

    delays.hold = true;
    auto accepting = InvitesScope::scopeControllerOf(content).acceptInvite(QStringLiteral("tok-late"));
    time.flush();
    ASSERT_FALSE(delays.pending().isEmpty());
    delete scope;
    // The lock must still give a controller here: it is disposed with the scope, yet lives on
    // until the held accept has ended.
    EXPECT_TRUE(controller.lock()->isDisposed());

    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(accepting));
    settle(time);
    EXPECT_TRUE(controller.expired());
}

} // namespace
} // namespace qb
