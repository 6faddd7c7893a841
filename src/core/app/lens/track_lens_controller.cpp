/*
 * Reads and writes the device's platform override. Both public methods hand a private coroutine to
 * runSetting, which runs it under the given operation name; the coroutine touches the preferences
 * and then publishes the new state.
 */
#include "core/app/lens/track_lens_controller.h"

#include "core/app/config/preference_reads.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kPlatformPreference = QStringLiteral("app.trackLensPlatform");

} // namespace

TrackLensController::TrackLensController(std::shared_ptr<PreferencesStore> localStorage)
    : SettingsStateController(TrackLensState{}), _localStorage(std::move(localStorage))
{
}

QCoro::Task<> TrackLensController::loadPreferences()
{
    return runSetting(QStringLiteral("load track lens"), [this] { return _load(); });
}

QCoro::Task<> TrackLensController::setPlatform(std::optional<QString> platformId)
{
    return runSetting(QStringLiteral("set track lens"), [this, platformId] { return _setPlatform(platformId); });
}

OpTask<> TrackLensController::_load()
{
    // The value read replaces the old one even when nothing is stored, so loading can also clear
    // an override.
    setState(state().copyWith({.platformId = PreferenceReads::stringValue(*_localStorage, kPlatformPreference)}));
    co_return;
}

// Taken by value because the id is needed again after the co_await, when a caller's reference
// might be gone.
OpTask<> TrackLensController::_setPlatform(std::optional<QString> platformId)
{
    if (platformId)
        co_await _localStorage->setString(kPlatformPreference, *platformId);
    else
        co_await _localStorage->remove(kPlatformPreference);
    setState(state().copyWith({.platformId = platformId}));
}

} // namespace qb
