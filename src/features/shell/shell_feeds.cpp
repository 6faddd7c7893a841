/*
 * Creates the three feed scopes, starts their refreshes without waiting for them, and turns two of
 * their counts into yes-or-no badges.
 */
#include "features/shell/shell_feeds.h"

#include "core/utils/async/spawn_detached.h"

namespace qb {

void ShellFeeds::place(QWidget* host)
{
    new LibraryStandInScope(host);
    new MailStandInScope(host);
    new InvitesStandInScope(host);
}

void ShellFeeds::refreshAll(const QWidget* from)
{
    // The scopes are used without a null check, so all three are expected to be found from `from`.
    spawnDetached(scopeOf<LibraryStandInScope>(from).refresh(), QStringLiteral("library refresh"));
    spawnDetached(scopeOf<MailStandInScope>(from).refresh(), QStringLiteral("mail refresh"));
    spawnDetached(scopeOf<InvitesStandInScope>(from).refresh(), QStringLiteral("invites refresh"));
}

ShellFeeds::Badges::Badges(QWidget* owner, std::function<void()> onChange)
    : _library(owner, &FeedStandInScope::stateChanged, [onChange](FeedStandInScope&) { onChange(); }),
      _mail(owner, &FeedStandInScope::stateChanged, [onChange](FeedStandInScope&) { onChange(); })
{
}

bool ShellFeeds::Badges::library() const
{
    const LibraryStandInScope* scope = _library.get();
    // No scope for the owner counts as no badge, the same as a count of zero.
    return scope && scope->count() > 0;
}

bool ShellFeeds::Badges::mail() const
{
    const MailStandInScope* scope = _mail.get();
    return scope && scope->count() > 0;
}

} // namespace qb
