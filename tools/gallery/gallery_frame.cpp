/*
 * Hangs on a window the scopes its content looks up, from theme to services, each created with the
 * window as parent. The chrome scope is given the address of a member, so the frame has to live as
 * long as that scope uses it. followWidth() later replaces the chrome in the same scope.
 */
#include "gallery_frame.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/links/link_intake.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_context.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "desktop_kit/kit_theme_scope.h"
#include "platform/ini_preferences.h"
#include "toolkit/view_padding_scope.h"

#include <QWidget>

namespace qb {

// `_chrome` is built from `_registry`, which must stay declared before it.
GalleryFrame::GalleryFrame(QWidget* window, Brightness brightness, AppDensity density, const WindowZone& zone,
                           int width, const QString& preferences, QLocale::Language language,
                           std::shared_ptr<const Dependencies> dependencies)
    : _window(window), _zone(zone), _chrome(_registry)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(density));
    new ThemeScope(window, theme);
    new AppDensityScope(window, density);
    new KitThemeScope(window, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(window, lookupAppLocalizations(QLocale(language)));
    new ViewPaddingScope(window, QMarginsF(0, captionBand, 0, 0));
    _chrome.set(zone);
    _scope = new WindowChromeScope(window, WindowChrome::of(zone, width), &_chrome);
    // The fallback container sets only local storage and links; a page that needs more has to pass
    // its own.
    if (!dependencies) {
        auto own = std::make_shared<Dependencies>(_containerRegistry);
        own->localStorage.set(std::make_shared<IniPreferences>(preferences));
        own->links.set(std::make_shared<LinkIntake>());
        dependencies = own;
    }
    // Comes after the fallback, since `dependencies` may be null until then.
    new TrackLensScope(window, std::make_shared<TrackLensController>(dependencies->localStorage()));
    new DependencyInherited(window, dependencies);
}

void GalleryFrame::followWidth()
{
    _scope->set(WindowChrome::of(_zone, _window->width()), &_chrome);
}

} // namespace qb
