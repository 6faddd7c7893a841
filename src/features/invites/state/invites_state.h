#pragma once

#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"
#include "features/invites/models/pending_invite.h"

#include <QList>
#include <QString>
#include <exception>
#include <optional>

namespace qb {

// The user's pending invites and what runs on them.
struct InvitesState {
    StateType stateType = StateType::idle;  // of the list
    QList<PendingInvite> invites = {};      // in the back end's order; created ones are appended
    bool isCreating = false;                // a create runs
    std::optional<QString> revokingId = {}; // the invite a running revoke removes
    std::exception_ptr error = {};          // the last failure of loading, refreshing or accepting

    struct Changes {
        std::optional<StateType> stateType = {};
        std::optional<QList<PendingInvite>> invites = {};
        std::optional<bool> isCreating = {};
        Patch<std::optional<QString>> revokingId = {};
        Patch<std::exception_ptr> error = {};
    };
    InvitesState copyWith(const Changes& changes) const;

    bool operator==(const InvitesState&) const = default;
};

// Errors compare by identity, so only their presence is hashed.
size_t qHash(const InvitesState& state, size_t seed = 0) noexcept;

} // namespace qb
