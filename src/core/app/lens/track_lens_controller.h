#pragma once

#include "core/app/config/settings_state_controller.h"
#include "core/app/lens/track_lens_state.h"

#include <memory>

namespace qb {

class PreferencesStore;

// The device's choice of whose version of a media item the interface shows, kept under
// "app.trackLensPlatform". It belongs to the device: signing out or in keeps it. Made by makeController.
class TrackLensController : public SettingsStateController<TrackLensState> {
public:
    explicit TrackLensController(std::shared_ptr<PreferencesStore> localStorage);

    // "load track lens"
    [[nodiscard]] QCoro::Task<> loadPreferences();
    // "set track lens": none removes the override; the state changes only after the write.
    [[nodiscard]] QCoro::Task<> setPlatform(std::optional<QString> platformId);

private:
    OpTask<> _load();
    OpTask<> _setPlatform(std::optional<QString> platformId);

    std::shared_ptr<PreferencesStore> _localStorage;
};

} // namespace qb
