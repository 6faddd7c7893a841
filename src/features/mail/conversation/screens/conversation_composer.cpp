#include "features/mail/conversation/screens/conversation_composer.h"

#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "features/composer/screens/open_composer.h"
#include "features/mail/conversation/scope/conversation_scope.h"

#include <QPointer>

namespace qb {

namespace {

QCoro::Task<> composeThenRefreshTask(QPointer<QWidget> from, ComposerIntent intent)
{
    QCoro::Task<> closed = openComposer(from, std::move(intent));
    co_await std::move(closed);
    if (!from)
        co_return;
    refreshConversation(from);
}

} // namespace

void composeThenRefresh(QWidget* from, ComposerIntent intent)
{
    spawnDetached(composeThenRefreshTask(from, std::move(intent)), QStringLiteral("conversation composer"));
}

void refreshConversation(QWidget* from)
{
    if (ConversationScope* scope = maybeScopeOf<ConversationScope>(from))
        spawnDetached(quietly(scope->refresh()), QStringLiteral("refresh conversation"));
}

} // namespace qb
