/*
 * Attaches to one host widget the scopes and helpers of a frame, and keeps the kit theme in step
 * with the application theme's target. A ThemeScope must be reachable from the host beforehand,
 * because the constructor reads its target.
 */
#include "core/app/frame/frame_scopes.h"

#include "core/app/config/pill_lift_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/toaster.h"
#include "desktop_kit/tooltip_group.h"
#include "morph/scope/morph_scope.h"
#include "toolkit/view_padding_scope.h"

namespace qb {

// The initialisers depend on member order: _kitThemes must be declared before _kitTheme, which
// takes its first theme from it, and both before _theme, whose callback uses them.
FrameScopes::FrameScopes(QWidget* host, AppDensity density, WindowChromeController* windowChrome,
                         std::shared_ptr<PillLiftController> pillLiftController)
    : _density(new AppDensityScope(host, density)), _media(new ViewPaddingScope(host, QMarginsF())),
      _chrome(new WindowChromeScope(host, WindowChrome{}, windowChrome)),
      _kitTheme(new KitThemeScope(host, _kitThemes.kitThemeOf(scopeOf<ThemeScope>(host).target()))),
      _theme(host, &ThemeScope::themeChanged,
             // Called on every frame of a transition; the target, and so the kit theme, changes once.
             [this](ThemeScope& theme) { _kitTheme->setTheme(_kitThemes.kitThemeOf(theme.target())); })
{
    // No pointer to these four is kept here, unlike the scopes above.
    new Toaster(host);
    new TooltipGroup(host, tooltipGrace);
    new MorphScope(host);
    new PillLiftScope(host, std::move(pillLiftController));
}

} // namespace qb
