#pragma once

#include "core/app/config/settings_state_controller.h"
#include "core/app/theme/theme_state.h"

#include <memory>

namespace qb {

class PreferencesStore;

// The theme mode ("theme_mode", an index) and the density ("app_density", a name). Before the first
// load the state is dark and comfortable; a load with nothing stored adopts dark and compact. Made by
// makeController.
class ThemeStateController : public SettingsStateController<ThemeState> {
public:
    explicit ThemeStateController(std::shared_ptr<PreferencesStore> localStorage);

    // "load theme preferences": also removes the retired "color_preset". A "theme_mode" that is not an
    // index 0 to 2 fails the load before anything else is read or removed.
    [[nodiscard]] QCoro::Task<> loadPreferences();
    // "set theme mode" and "set density": the state changes only after the write.
    [[nodiscard]] QCoro::Task<> setThemeMode(ThemeMode mode);
    [[nodiscard]] QCoro::Task<> setDensity(AppDensity density);

private:
    OpTask<> _load();
    OpTask<> _setThemeMode(ThemeMode mode);
    OpTask<> _setDensity(AppDensity density);

    std::shared_ptr<PreferencesStore> _localStorage;
};

} // namespace qb
