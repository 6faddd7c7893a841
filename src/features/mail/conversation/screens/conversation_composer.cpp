#include "features/mail/conversation/screens/conversation_composer.h"

#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "features/composer/screens/open_composer.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/conversation_ui.h"

#include <QPointer>

namespace qb {

namespace {

// The conversation's page that `from` lies in, if any.
ConversationUI* pageOf(QWidget* from)
{
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* page = qobject_cast<ConversationUI*>(widget))
            return page;
    }
    return nullptr;
}

QCoro::Task<> composeThenRefreshTask(QPointer<QWidget> from, ComposerIntent intent)
{
    // The newest letter as the composer opens: one of the user's newer than it once the composer has closed
    // and the thread is refreshed is the letter just sent.
    ConversationUI* page = pageOf(from);
    const std::optional<QString> newest = page ? page->newestLetterId() : std::nullopt;
    QCoro::Task<> closed = openComposer(from, std::move(intent));
    co_await std::move(closed);
    if (!from)
        co_return;
    ConversationScope* scope = maybeScopeOf<ConversationScope>(from);
    if (!scope)
        co_return;
    QCoro::Task<> refreshed = quietly(scope->refresh());
    co_await std::move(refreshed);
    if (!from)
        co_return;
    if (ConversationUI* shown = pageOf(from))
        shown->showOwnLetterAfter(newest);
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
