#include "core/app/root/app_frame.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_text_scale.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/window/window_button_row.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "desktop_kit/kit_theme_scope.h"
#include "toolkit/overflow_layer.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

namespace qb {

AppFrame::AppFrame(QWidget* child, AppDensity density, std::shared_ptr<PillLiftController> pillLiftController,
                   std::shared_ptr<WindowChromeController> windowChrome, QWidget* parent)
    : FocusRoot(parent), _windowChrome(std::move(windowChrome)), _density(density),
      _scopes(this, density, _windowChrome.get(), std::move(pillLiftController))
{
    _buttons = new WindowButtonsLayer(_windowChrome.get(), child, this);
    _overlays = new OverlayHost(this);
    // The caption buttons stay on top of every screen, a sheet's barrier included.
    _buttons->placeRowsIn(this);
    _overlays->keepAbove(_buttons->leadingRow());
    _overlays->keepAbove(_buttons->trailingRow());

    // Stock widgets take the kit's palette once a theme is in place, not on every frame of its fade.
    const KitThemeScope* kitTheme = &_scopes.kitTheme();
    setPalette(kitTheme->target()->palette());
    connect(kitTheme, &KitThemeScope::themeSettled, this,
            [this, kitTheme] { setPalette(kitTheme->target()->palette()); });
    connect(_windowChrome.get(), &Notifier::changed, this, &AppFrame::publish);
    publish();
    placeLine();
    // What rows and cards paint beyond their boxes stays inside the window's frame.
    OverflowLayer::markClipBoundary(this);
}

double AppFrame::lineCenter(AppDensity density)
{
    return tapZone(density) / 2 + 8;
}

void AppFrame::setDensity(AppDensity density)
{
    if (density == _density)
        return;
    _density = density;
    _scopes.density().setDensity(density);
    publish();
    placeLine();
}

void AppFrame::setLanguage(Language language)
{
    _buttons->setLanguage(language);
}

void AppFrame::resizeEvent(QResizeEvent*)
{
    _buttons->setGeometry(rect());
    publish();
}

void AppFrame::publish()
{
    const WindowZone& zone = _windowChrome->zone();
    const WindowChrome chrome = WindowChrome::of(zone, width());
    // The platform's own insets and text scale, as a scope above the frame gives them; the desktop has none.
    const ViewPaddingScope::Media platform = ViewPaddingScope::mediaOf(parentWidget());
    const QMarginsF band(0, chrome.present ? captionBand : 0, 0, 0);
    _scopes.media().setMedia({.size = size(),
                              .padding = platform.padding + band,
                              .viewPadding = platform.viewPadding + band,
                              .textScaler = {AppTextScale::of(platform.textScaler, _density).textScaleFactor()}});
    _scopes.chrome().set(chrome, _windowChrome.get());
    _buttons->apply(zone);
}

void AppFrame::placeLine()
{
    // The controller sends only a centre other than the last one sent.
    spawnDetached(_windowChrome->placeLine(lineCenter(_density)), QStringLiteral("line placement"));
}

} // namespace qb
