#pragma once

#include "core/utils/controllers/state_controller.h"
#include "features/mail/conversation/state/conversation_state.h"

#include <functional>
#include <memory>

namespace qb {

class LarkMoorAPI;

// One conversation: its letters kept live from the watched thread, and the user's reaction to a letter
// set or cleared optimistically, undone when the back end refuses. Made by makeController;
// ConversationScope owns it.
class ConversationStateController : public StateController<ConversationState> {
public:
    ConversationStateController(std::shared_ptr<LarkMoorAPI> api, QString correspondentId);

    // "ConversationStateController(<id>)"
    QString displayName() const override;

    // "load conversation": loading, then the cached and the network lists. A failure is kept in the
    // state (failure without items, success with them) and does not reach the caller.
    [[nodiscard]] QCoro::Task<> loadConversation();
    // "refresh": a network sync once there are items; a failure is kept in `error` and raised to the
    // caller too.
    [[nodiscard]] QCoro::Task<> refresh();
    // "react": without a message the letter's current one is sent again.
    [[nodiscard]] QCoro::Task<> react(QString id, Reaction reaction, std::optional<QString> message = std::nullopt);
    // "reset reaction": clears reaction and message together.
    [[nodiscard]] QCoro::Task<> resetReaction(QString id);

private:
    using Change = std::function<ConversationItem(const ConversationItem&)>;

    OpTask<> _loadConversation();
    OpTask<> _refresh();
    OpTask<> _react(QString id, Reaction reaction, std::optional<QString> message);
    OpTask<> _resetReaction(QString id);
    OpTask<> _syncConversation(bool fresh = false);
    // The current items with `change` applied to every letter of the id.
    QList<ConversationItem> _map(const QString& id, const Change& change) const;
    // Puts back the reaction of the letter as it was before a refused change.
    void _restore(const ConversationItem& before, std::exception_ptr error);

    std::shared_ptr<LarkMoorAPI> _api;
    QString _correspondentId;
};

} // namespace qb
