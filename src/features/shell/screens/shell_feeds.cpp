/*
 * Ties the shell to its feeds: places their scopes on one host, starts their refreshes and reduces
 * two of their states to yes-or-no dots. Badges hands no values to its callback; the listener asks
 * library() and mail() again.
 */
#include "features/shell/screens/shell_feeds.h"

#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "features/invites/link/invite_link_handler.h"
#include "features/invites/scope/invites_scope.h"

namespace qb {

void ShellFeeds::place(QWidget* host, const std::shared_ptr<LarkMoorAPI>& api)
{
    new LibraryScope(host, api);
    new MailScope(host, api);
    new InvitesScope(host, api);
    new InviteLinkHandler(host);
}

void ShellFeeds::refreshAll(const QWidget* from)
{
    // Each feed shows its own failure.
    spawnDetached(quietly(LibraryScope::scopeControllerOf(from).refresh()), QStringLiteral("library refresh"));
    spawnDetached(quietly(MailScope::scopeControllerOf(from).refresh()), QStringLiteral("mail refresh"));
    spawnDetached(quietly(InvitesScope::scopeControllerOf(from).refresh()), QStringLiteral("invites refresh"));
}

// Both links hold their own copy of `onChange`.
ShellFeeds::Badges::Badges(QWidget* owner, std::function<void()> onChange)
    : _library(owner, &ControllerScopeBase::stateChanged, [onChange](LibraryScope&) { onChange(); }),
      _mail(owner, &ControllerScopeBase::stateChanged, [onChange](MailScope&) { onChange(); })
{
}

bool ShellFeeds::Badges::library() const
{
    // No scope found means no dot, the same as a count of 0.
    const LibraryScope* scope = _library.get();
    return scope && scope->state().freshCount() > 0;
}

bool ShellFeeds::Badges::mail() const
{
    const MailScope* scope = _mail.get();
    return scope && scope->state().newEventsTotal() > 0;
}

} // namespace qb
