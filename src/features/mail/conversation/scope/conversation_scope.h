#pragma once

#include "features/mail/conversation/state/conversation_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

class LarkMoorAPI;

// Publishes one conversation to the views of its page: the state (`stateChanged`), the controller and
// itself as the object that starts loads and refreshes. It makes the controller for the correspondent,
// starts "load conversation" and disposes of the controller when it goes. Each correspondent's page
// makes its own.
class ConversationScope : public ControllerScope<ConversationScope, ConversationStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "conversation";

    ConversationScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api, QString correspondentId);

    // The controller's operations, their Tasks handed back unawaited.
    [[nodiscard]] QCoro::Task<> refresh();
    [[nodiscard]] QCoro::Task<> loadConversation();
};

} // namespace qb
