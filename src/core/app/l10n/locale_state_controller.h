#pragma once

#include "core/app/config/settings_state_controller.h"
#include "core/app/l10n/locale_state.h"

#include <memory>

namespace qb {

class PreferencesStore;

// The chosen language, kept under "app_locale" (absent: the system language). Made by makeController.
class LocaleStateController : public SettingsStateController<LocaleState> {
public:
    explicit LocaleStateController(std::shared_ptr<PreferencesStore> localStorage);

    // "load locale preferences"
    [[nodiscard]] QCoro::Task<> loadPreferences();
    // "set locale": system removes the preference, a language stores its name; the state changes only
    // after the write.
    [[nodiscard]] QCoro::Task<> setLocale(AppLocale appLocale);

private:
    OpTask<> _load();
    OpTask<> _setLocale(AppLocale appLocale);

    std::shared_ptr<PreferencesStore> _localStorage;
};

} // namespace qb
