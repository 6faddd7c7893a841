/*
 * Opens the invites feature from a widget: it starts a refresh of the list in the background,
 * shows the home card and, if a door is given, puts that door's card on top.
 */
#include "features/invites/screens/open_invites_sheet.h"

#include "core/utils/async/spawn_detached.h"
#include "features/invites/scope/invites_scope.h"
#include "features/invites/screens/invite_accept_card.h"
#include "features/invites/screens/invite_card_sheet.h"
#include "features/invites/screens/invite_create_card.h"
#include "features/invites/screens/invites_home_card.h"
#include "json/app_exception.h"

namespace qb {

namespace {

// The sheets show what the scope holds until the refresh lands; its failure changes nothing for them.
QCoro::Task<> refreshQuietly(QCoro::Task<> refresh)
{
    // Only AppException is swallowed; an exception of another type still leaves the coroutine.
    try {
        co_await std::move(refresh);
    } catch (const AppException&) {
    }
}

} // namespace

void openInvitesSheet(QWidget* context, std::optional<InviteDoor> door, std::function<void()> onAccepted)
{
    // Started but not awaited, so the cards open without waiting for the network.
    spawnDetached(refreshQuietly(InvitesScope::scopeControllerOf(context).refresh()),
                  QStringLiteral("invites refresh"));
    showInviteCard(context, false, [onAccepted](std::function<void()>) { return new InvitesHomeCard(onAccepted); });
    // An empty door equals neither value, so the home card then stays alone.
    if (door == InviteDoor::create)
        showInviteCard(context, false, [](std::function<void()>) { return new InviteCreateCard; });
    else if (door == InviteDoor::accept)
        showInviteCard(context, false,
                       [onAccepted](std::function<void()>) { return new InviteAcceptCard(onAccepted); });
}

} // namespace qb
