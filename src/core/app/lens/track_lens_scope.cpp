#include "core/app/lens/track_lens_scope.h"

namespace qb {

TrackLensScope::TrackLensScope(QWidget* host, std::shared_ptr<TrackLensController> controller, AccountPlatform* account)
    : Scope(host, scopeName), _controller(std::move(controller)), _account(account)
{
    connect(_controller.get(), &ControllerBase::stateChanged, this, &TrackLensScope::_update);
    if (account)
        connect(account, &Notifier::changed, this, &TrackLensScope::_update);
    _override = _controller->state().platformId;
    _platform = _shown(_override);
}

std::optional<QString> TrackLensScope::_shown(const std::optional<QString>& platformOverride) const
{
    if (platformOverride)
        return platformOverride;
    return _account ? _account->value() : std::nullopt;
}

void TrackLensScope::_update()
{
    const std::optional<QString> nextOverride = _controller->state().platformId;
    const std::optional<QString> nextPlatform = _shown(nextOverride);
    const bool overrideMoved = nextOverride != _override;
    const bool platformMoved = nextPlatform != _platform;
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
