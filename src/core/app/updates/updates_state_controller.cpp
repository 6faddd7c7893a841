#include "core/app/updates/updates_state_controller.h"

#include "core/app/updates/app_updater.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/errors/describe.h"
#include "core/utils/logging/log.h"
#include "json/app_exception.h"

namespace qb {

namespace {

// An ordinary failure is a warning; anything else is a fault of ours, reported but not fatal, since the
// failure state already tells the user.
void reportFailure(const QString& operation, const std::exception_ptr& error)
{
    if (const auto* known = errorAs<AppException>(error))
        Log::warning(QStringLiteral("[UpdatesStateController] ") + operation + QStringLiteral(" failed: ") +
                     known->toString());
    else
        CrashReporter::report(error, QStringLiteral("UpdatesStateController | ") + operation, false);
}

UpdatesState initialState(const AppUpdater* updater)
{
    UpdatesState state;
    if (updater)
        state.currentVersion = updater->currentVersion();
    return state;
}

} // namespace

UpdatesStateController::UpdatesStateController(std::shared_ptr<AppUpdater> updater)
    : StateController(initialState(updater.get())), _updater(std::move(updater))
{
}

// The conditions hold when the operation is asked for, not when its turn comes.
QCoro::Task<> UpdatesStateController::sync()
{
    if (!_updater || state().ready)
        co_return;
    co_await run(QStringLiteral("updates.sync"), [this] { return _sync(); });
}

QCoro::Task<> UpdatesStateController::restart()
{
    if (!_updater || !state().ready)
        co_return;
    co_await run(QStringLiteral("updates.restart"), [this] { return _restart(); });
}

OpTask<> UpdatesStateController::_sync()
{
    setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
    try {
        const std::optional<UpdateOffer> offer = co_await _updater->check();
        if (!offer) {
            setState(state().copyWith({.stateType = StateType::success, .offer = clear}));
            co_return;
        }
        setState(state().copyWith({.offer = offer, .progress = 0}));
        QCORO_FOREACH(int percent, _updater->download())
        {
            setState(state().copyWith({.progress = percent}));
        }
        setState(state().copyWith({.stateType = StateType::success, .progress = clear, .ready = true}));
    } catch (...) {
        reportFailure(QStringLiteral("Sync"), std::current_exception());
        setState(
            state().copyWith({.stateType = StateType::failure, .progress = clear, .error = std::current_exception()}));
    }
}

OpTask<> UpdatesStateController::_restart()
{
    setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
    try {
        co_await _updater->updateAndRestart();
    } catch (...) {
        reportFailure(QStringLiteral("Restart"), std::current_exception());
        setState(state().copyWith({.stateType = StateType::failure, .error = std::current_exception()}));
    }
}

} // namespace qb
