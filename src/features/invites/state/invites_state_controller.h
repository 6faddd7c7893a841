#pragma once

#include "core/utils/controllers/state_controller.h"
#include "features/invites/state/invites_state.h"

#include <memory>
#include <optional>

namespace qb {

class LarkMoorAPI;

// The user's invite links: lists, creates and revokes them, and accepts someone else's. Made by
// makeController.
class InvitesStateController : public StateController<InvitesState> {
public:
    explicit InvitesStateController(std::shared_ptr<LarkMoorAPI> api);

    // "load": the list to its end. A failure keeps what is held (success), or ends in failure.
    [[nodiscard]] QCoro::Task<> load();
    // "refresh": network answers only once invites are held. A failure is stored and reaches the caller.
    [[nodiscard]] QCoro::Task<> refresh();
    // "create": the new invite, appended; none on failure, which leaves `error` alone. Without a limit
    // anybody may accept it.
    [[nodiscard]] QCoro::Task<std::optional<PendingInvite>> create(std::optional<qint64> usageLimit);
    // "revoke": false on failure, which keeps the list.
    [[nodiscard]] QCoro::Task<bool> revoke(QString id);
    // "accept": false on failure, which is stored. The list is not touched: the new friendship shows
    // elsewhere.
    [[nodiscard]] QCoro::Task<bool> accept(QString token);

private:
    OpTask<> _load();
    OpTask<> _syncInvites(bool fresh = false);
    OpTask<PendingInvite> _create(std::optional<qint64> usageLimit);
    OpTask<bool> _revoke(QString id);
    OpTask<bool> _accept(QString token);

    void storeError(std::exception_ptr error);

    std::shared_ptr<LarkMoorAPI> _api;
};

} // namespace qb
