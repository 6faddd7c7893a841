/*
 * Reads and writes the language setting. The public methods wrap the private coroutines in
 * runSetting under an operation name, and each coroutine ends by publishing a copy of the state
 * with the new language.
 */
#include "core/app/l10n/locale_state_controller.h"

#include "core/app/config/preference_reads.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kLocalePreference = QStringLiteral("app_locale");

} // namespace

LocaleStateController::LocaleStateController(std::shared_ptr<PreferencesStore> localStorage)
    : SettingsStateController(LocaleState{}), _localStorage(std::move(localStorage))
{
}

QCoro::Task<> LocaleStateController::loadPreferences()
{
    return runSetting(QStringLiteral("load locale preferences"), [this] { return _load(); });
}

QCoro::Task<> LocaleStateController::setLocale(AppLocale appLocale)
{
    // The lambda is not a coroutine itself; _setLocale copies the value into its own frame, so the
    // task does not depend on the lambda's captures.
    return runSetting(QStringLiteral("set locale"), [this, appLocale] { return _setLocale(appLocale); });
}

OpTask<> LocaleStateController::_load()
{
    // A missing or unknown stored name becomes system, so loading always yields a usable choice.
    const AppLocale appLocale =
        AppLocaleX::fromLanguageCode(PreferenceReads::stringValue(*_localStorage, kLocalePreference));
    setState(state().copyWith({.appLocale = appLocale}));
    // Nothing is awaited here; co_return is what makes the function a coroutine.
    co_return;
}

OpTask<> LocaleStateController::_setLocale(AppLocale appLocale)
{
    if (appLocale == AppLocale::system)
        co_await _localStorage->remove(kLocalePreference);
    else
        co_await _localStorage->setString(kLocalePreference, toName(appLocale));
    setState(state().copyWith({.appLocale = appLocale}));
}

} // namespace qb
