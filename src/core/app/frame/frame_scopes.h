#pragma once

#include "core/app/theme/app_density.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"

#include <chrono>
#include <memory>

class QWidget;

namespace qb {

class AppDensityScope;
class KitThemeScope;
class PillLiftController;
class ViewPaddingScope;
class WindowChromeController;
class WindowChromeScope;

// The scopes the application frame gives every page and overlay entry, made in one place for the frame
// and for the test host so that the two cannot drift: the density, the media information, the window
// chrome, the kit's theme (derived once per application theme object and following the theme above the
// host), toasts, the tooltip group, the morph engine's root and the pill-lift mode. The scopes are the
// host's children; what they publish is the owner's to set.
class FrameScopes {
public:
    static constexpr std::chrono::milliseconds tooltipGrace{300};

    // `host` lies under a ThemeScope (or holds one).
    FrameScopes(QWidget* host, AppDensity density, WindowChromeController* windowChrome,
                std::shared_ptr<PillLiftController> pillLiftController);

    AppDensityScope& density() const { return *_density; }
    ViewPaddingScope& media() const { return *_media; }
    WindowChromeScope& chrome() const { return *_chrome; }
    KitThemeScope& kitTheme() const { return *_kitTheme; }
    // How many kit themes have been derived.
    int kitDerivations() const { return _kitThemes.derivations(); }

private:
    KitThemeBridge _kitThemes;
    AppDensityScope* _density;
    ViewPaddingScope* _media;
    WindowChromeScope* _chrome;
    KitThemeScope* _kitTheme;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
