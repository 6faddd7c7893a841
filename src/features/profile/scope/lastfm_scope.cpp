#include "features/profile/scope/lastfm_scope.h"

#include "platform/app_lifecycle.h"

namespace qb {

namespace {

QCoro::Task<> ignoringResult(QCoro::Task<LastfmCheck> check)
{
    co_await std::move(check);
}

} // namespace

LastfmScope::LastfmScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api, LastfmStateController::Opener opener)
    : ControllerScope(host, std::in_place, std::move(api), std::move(opener))
{
    // The connection goes with the scope, so a resume after it is gone starts nothing.
    QObject::connect(&AppLifecycle::current(), &AppLifecycle::resumed, this, &LastfmScope::_onResume);
    start(&LastfmStateController::load);
}

// The check's outcome is in the state; the controller's queue keeps it running if the scope goes.
void LastfmScope::_onResume()
{
    if (state().awaiting)
        spawnDetached(ignoringResult(controller().check()), QStringLiteral("lastfm scope resume"));
}

} // namespace qb
