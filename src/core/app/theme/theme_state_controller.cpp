#include "core/app/theme/theme_state_controller.h"

#include "core/app/config/preference_reads.h"
#include "core/app/config/preference_value_error.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kThemeMode = QStringLiteral("theme_mode");
const QString kDensity = QStringLiteral("app_density");
const QString kRetiredColorPreset = QStringLiteral("color_preset");

ThemeMode readThemeMode(const PreferencesStore& localStorage)
{
    const std::optional<int> index = PreferenceReads::intValue(localStorage, kThemeMode);
    if (!index)
        return ThemeMode::dark;
    if (*index < 0 || *index >= int(enumCount<ThemeMode>()))
        throw PreferenceValueError(kThemeMode, QStringLiteral("holds %1, which is no theme mode").arg(*index));
    return ThemeMode(*index);
}

} // namespace

ThemeStateController::ThemeStateController(std::shared_ptr<PreferencesStore> localStorage)
    : SettingsStateController(ThemeState{}), _localStorage(std::move(localStorage))
{
}

QCoro::Task<> ThemeStateController::loadPreferences()
{
    return runSetting(QStringLiteral("load theme preferences"), [this] { return _load(); });
}

QCoro::Task<> ThemeStateController::setThemeMode(ThemeMode mode)
{
    return runSetting(QStringLiteral("set theme mode"), [this, mode] { return _setThemeMode(mode); });
}

QCoro::Task<> ThemeStateController::setDensity(AppDensity density)
{
    return runSetting(QStringLiteral("set density"), [this, density] { return _setDensity(density); });
}

OpTask<> ThemeStateController::_load()
{
    const ThemeMode themeMode = readThemeMode(*_localStorage);
    if (_localStorage->contains(kRetiredColorPreset))
        co_await _localStorage->remove(kRetiredColorPreset);
    const std::optional<QString> density = PreferenceReads::stringValue(*_localStorage, kDensity);
    setState(state().copyWith(
        {.themeMode = themeMode, .density = density ? densityFromName(*density) : AppDensity::compact}));
}

OpTask<> ThemeStateController::_setThemeMode(ThemeMode mode)
{
    co_await _localStorage->setInt(kThemeMode, int(mode));
    setState(state().copyWith({.themeMode = mode}));
}

OpTask<> ThemeStateController::_setDensity(AppDensity density)
{
    co_await _localStorage->setString(kDensity, toName(density));
    setState(state().copyWith({.density = density}));
}

} // namespace qb
