#pragma once

#include "core/app/l10n/app_locale.h"
#include "core/app/theme/app_density.h"
#include "core/app/theme/theme_mode.h"
#include "core/data/sources/remote/mock/mock_scenario.h"
#include "core/utils/process_service.h"
#include "demo/demo_driving.h"
#include "support/platform/fixture_photo_picker.h"
#include "support/platform/memory_secure_store.h"
#include "support/platform/recording_share_sheet.h"
#include "support/platform/recording_url_opener.h"

#include <QScopeGuard>
#include <QSize>
#include <QStringList>
#include <memory>
#include <string>

namespace qb {

class AppLaunch;

namespace demo {

// What the application finds stored when it starts; the scenario, language and theme name the screenshots.
struct DemoSettings {
    MockScenario scenario = MockScenario::lived;
    bool signedIn = true;
    AppLocale language = AppLocale::en;
    ThemeMode theme = ThemeMode::light;
    AppDensity density = AppDensity::compact;
    // Whether the profile's hidden debug group shows, as if unlocked by the version tile's knock.
    bool debugUnlocked = false;
};

// "<language> <theme> <density>": how a case parameterised by its look names it in a failure.
std::string lookName(const DemoSettings& settings);

// The application itself, in the mock environment of this process's own folders, started as a launch
// with `links` on its command line. Every platform service that could reach outside the process is a
// recording fake (links to open, what is shared, the secure store, the photo picker's files); its sleeps and animations
// are watched, so that a demo waits for what it shows.
class DemoApp {
public:
    DemoApp(DemoSettings settings, QStringList links = {});
    ~DemoApp();

    // Stores the settings as qb-prefs does, starts the application with its window at `size` and waits
    // until the window shows the application view.
    [[nodiscard]] bool start(QSize size);
    // Resizes the window and waits until it has that size.
    [[nodiscard]] bool resize(QSize size);
    // Waits until `condition` holds on a screen where nothing moves.
    [[nodiscard]] bool settle(const std::function<bool()>& condition) const;
    // Waits until, besides, nothing waits for time: every answer of the mock back end is in.
    [[nodiscard]] bool idle(const std::function<bool()>& condition) const;
    // Makes the window the active one, as a window manager would; the virtual screen has none, and in an
    // inactive window nothing takes the keyboard.
    [[nodiscard]] bool activate() const;
    // Until the returned hold goes, the application's waits for time begun meanwhile (only those of one
    // length, when given) do not end: what lasts as long as a wait (an upload under way, a letter's
    // highlight, a toast) stays to be seen and shot.
    [[nodiscard]] auto holdWaits(std::optional<std::chrono::milliseconds> only = {})
    {
        _sleeps.hold(only);
        return qScopeGuard([this] { _sleeps.release(); });
    }
    // Activates the window, then presses Tab (Shift+Tab when `backwards`) on it, as a person does, until
    // `target` has the focus; false when it did not come within a long walk round the window.
    [[nodiscard]] bool tabTo(const QWidget* target, bool backwards = false) const;

    QWidget& window() const;
    const RecordingUrlOpener& urls() const { return _urls; }
    const RecordingShareSheet& shares() const { return _shares; }
    // The files the photo picker hands out, one per pick.
    FixturePhotoPicker& photos() { return _photos; }

    // Saves the window (or `of`, a window of its own such as a file dialog) as
    // "<screen>-<scenario>-<language>-<theme>-<density>-<width>x<height>.png" in the build folder's
    // demo-shots and gives its path.
    QString shot(const QString& screen, QWidget* of = nullptr) const;

private:
    DemoSettings _settings;
    QStringList _links;
    RecordingUrlOpener _urls;
    MemorySecureStore _secrets;
    ServiceOverride<UrlOpener> _urlsInstalled{_urls};
    RecordingShareSheet _shares;
    ServiceOverride<ShareSheet> _sharesInstalled{_shares};
    ServiceOverride<SecureStore> _secretsInstalled{_secrets};
    FixturePhotoPicker _photos;
    ServiceOverride<PhotoPicker> _photosInstalled{_photos};
    SleepWatch _sleeps;
    ServiceOverride<Sleeper> _sleepsInstalled{_sleeps};
    AnimationWatch _animations;
    std::unique_ptr<AppLaunch> _launch;
};

} // namespace demo
} // namespace qb
