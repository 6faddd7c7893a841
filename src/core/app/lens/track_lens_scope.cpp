/*
 * Combines the device's override with the account's platform and remembers the last result of
 * both. Changes from the controller and from the account meet in _update, which recomputes the
 * pair and signals only what moved.
 */
#include "core/app/lens/track_lens_scope.h"

namespace qb {

TrackLensScope::TrackLensScope(QWidget* host, std::shared_ptr<TrackLensController> controller, AccountPlatform* account)
    : ControllerScope(host, std::move(controller)), _account(account)
{
    connect(this, &ControllerScopeBase::stateChanged, this, &TrackLensScope::_update);
    if (account)
        connect(account, &Notifier::changed, this, &TrackLensScope::_update);
    // The first values are set without a signal, since nobody can be connected yet.
    _override = state().platformId;
    _platform = _shown(_override);
}

std::optional<QString> TrackLensScope::_shown(const std::optional<QString>& platformOverride) const
{
    if (platformOverride)
        return platformOverride;
    // The QPointer turns null when the account notifier is destroyed, and the platform then falls
    // back to none.
    return _account ? _account->value() : std::nullopt;
}

void TrackLensScope::_update()
{
    const std::optional<QString> nextOverride = state().platformId;
    const std::optional<QString> nextPlatform = _shown(nextOverride);
    const bool overrideMoved = nextOverride != _override;
    const bool platformMoved = nextPlatform != _platform;
    // Both fields are stored before either signal, so a slot reading the two sees a matching pair.
    // If the account has "SPOTIFY" and the override goes from none to "SPOTIFY", only
    // overrideChanged is sent.
    _override = nextOverride;
    _platform = nextPlatform;
    if (overrideMoved)
        Q_EMIT overrideChanged();
    if (platformMoved)
        Q_EMIT platformChanged();
}

std::optional<QString> TrackLensScope::overrideOf(const QWidget* from)
{
    return scopeOf<TrackLensScope>(from).platformOverride();
}

std::optional<QString> TrackLensScope::platformOf(const QWidget* from)
{
    return scopeOf<TrackLensScope>(from).platform();
}

} // namespace qb
