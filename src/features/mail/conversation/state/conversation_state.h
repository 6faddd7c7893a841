#pragma once

#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"
#include "features/mail/models/conversation_item.h"

#include <QList>
#include <exception>
#include <optional>

namespace qb {

// One conversation's letters, newest first as the back end sends them.
struct ConversationState {
    StateType stateType = StateType::idle;
    QList<ConversationItem> items = {};
    std::exception_ptr error = {}; // cleared by every list a sync stores

    struct Changes {
        std::optional<StateType> stateType = {};
        std::optional<QList<ConversationItem>> items = {};
        Patch<std::exception_ptr> error = {};
    };
    ConversationState copyWith(const Changes& changes) const
    {
        return {keepOr(changes.stateType, stateType), keepOr(changes.items, items), changes.error.or_(error)};
    }

    bool hasData() const { return !items.isEmpty(); }

    bool operator==(const ConversationState&) const = default;
};

} // namespace qb
