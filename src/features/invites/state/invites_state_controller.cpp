/*
 * Runs the invite operations against the API and publishes their progress as InvitesState. Each
 * public method hands a private coroutine and a failure handler to a runner of the base class. The
 * private coroutine sets the state as it goes, and the handler puts right what a failure leaves
 * behind, such as a flag still raised.
 */
#include "features/invites/state/invites_state_controller.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/logging/log.h"

namespace qb {

namespace {

// Turns an outcome without a value into false, so callers of revoke() and accept() have a plain
// bool to test.
QCoro::Task<bool> falseWhenFailed(QCoro::Task<std::optional<bool>> outcome)
{
    const std::optional<bool> done = co_await std::move(outcome);
    co_return done.value_or(false);
}

} // namespace

InvitesStateController::InvitesStateController(std::shared_ptr<LarkMoorAPI> api)
    : StateController(InvitesState{}), _api(std::move(api))
{
}

QCoro::Task<> InvitesStateController::load()
{
    return run(
        QStringLiteral("load"), [this] { return _load(); },
        [this](std::exception_ptr error) {
            // Also ends the loading state set by _load(). If one list arrived before the failure,
            // the invites are no longer empty and the result is success with the error beside it.
            const StateType kept = state().invites.isEmpty() ? StateType::failure : StateType::success;
            setState(state().copyWith({.stateType = kept, .error = error}));
        });
}

QCoro::Task<> InvitesStateController::refresh()
{
    return rethrowing(
        QStringLiteral("refresh"), [this] { return _syncInvites(true); },
        [this](std::exception_ptr error) { storeError(error); });
}

QCoro::Task<std::optional<PendingInvite>> InvitesStateController::create(std::optional<qint64> usageLimit)
{
    // Without this reset a failed create would leave the state saying that one is still running.
    return outcome<PendingInvite>(
        QStringLiteral("create"), [this, usageLimit] { return _create(usageLimit); },
        [this](std::exception_ptr) { setState(state().copyWith({.isCreating = false})); });
}

QCoro::Task<bool> InvitesStateController::revoke(QString id)
{
    // The id has to be cleared explicitly: a field left out of the changes keeps its value, and
    // the invite's Revoke button would stay disabled.
    return falseWhenFailed(outcome<bool>(
        QStringLiteral("revoke"), [this, id] { return _revoke(id); },
        [this](std::exception_ptr) { setState(state().copyWith({.revokingId = clear})); }));
}

QCoro::Task<bool> InvitesStateController::accept(QString token)
{
    return falseWhenFailed(outcome<bool>(
        QStringLiteral("accept"), [this, token] { return _accept(token); },
        [this](std::exception_ptr error) { storeError(error); }));
}

OpTask<> InvitesStateController::_load()
{
    setState(state().copyWith({.stateType = StateType::loading}));
    co_await _syncInvites();
    Log::info(QStringLiteral("[InvitesStateController] Loaded %1 invites").arg(state().invites.size()));
}

OpTask<> InvitesStateController::_syncInvites(bool fresh)
{
    // An empty list takes the stored answer too: anything beats an empty sheet.
    auto lists = _api->watchPendingInvites(fresh && !state().invites.isEmpty());
    // The stream may give several lists. Each replaces the one held and clears the last error, so
    // an early answer is shown until a later one comes.
    QCORO_FOREACH(const QList<PendingInvite>& invites, lists)
    {
        setState(state().copyWith({.stateType = StateType::success, .invites = invites, .error = clear}));
    }
}

OpTask<PendingInvite> InvitesStateController::_create(std::optional<qint64> usageLimit)
{
    setState(state().copyWith({.isCreating = true}));
    PendingInvite invite = co_await _api->createInvite(usageLimit);
    // The list is read after the request, so changes made to it meanwhile are kept. Both fields
    // change in one step, so no state shows the new invite with the create still running.
    setState(state().copyWith({.invites = state().invites + QList{invite}, .isCreating = false}));
    Log::info(QStringLiteral("[InvitesStateController] Created invite: ") + invite.id);
    co_return invite;
}

OpTask<bool> InvitesStateController::_revoke(QString id)
{
    setState(state().copyWith({.revokingId = id}));
    co_await _api->revokeInvite(id);
    // Taken after the request for the same reason. If the id has already left the list, nothing is
    // removed and the revoke still succeeds.
    QList<PendingInvite> kept = state().invites;
    kept.removeIf([&id](const PendingInvite& invite) { return invite.id == id; });
    setState(state().copyWith({.invites = kept, .revokingId = clear}));
    Log::info(QStringLiteral("[InvitesStateController] Revoked invite: ") + id);
    co_return true;
}

OpTask<bool> InvitesStateController::_accept(QString token)
{
    // Clears an earlier error first, so that one found after a failed accept belongs to this
    // attempt.
    setState(state().copyWith({.error = clear}));
    co_await _api->acceptInvite(token);
    Log::info(QStringLiteral("[InvitesStateController] Accepted invite"));
    co_return true;
}

void InvitesStateController::storeError(std::exception_ptr error)
{
    setState(state().copyWith({.error = error}));
}

} // namespace qb
