#include "features/mail/conversation/scope/conversation_scope.h"

namespace qb {

ConversationScope::ConversationScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api, QString correspondentId)
    : ControllerScope(host, std::in_place, std::move(api), std::move(correspondentId))
{
    start(&ConversationStateController::loadConversation);
}

QCoro::Task<> ConversationScope::refresh()
{
    return controller().refresh();
}

QCoro::Task<> ConversationScope::loadConversation()
{
    return controller().loadConversation();
}

} // namespace qb
