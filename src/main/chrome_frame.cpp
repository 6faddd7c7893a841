/*
 * Puts a page under theme, density, chrome and padding scopes and keeps the window chrome in step
 * with the controller's zone and the frame's width. Construction, the controller's change signal
 * and each resize all end in apply(), which works out the chrome and passes it to the scopes and
 * the button layer. Theme and density are read at construction only.
 */
#include "chrome_frame.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "core/widgets/window/window_drag_region.h"
#include "toolkit/view_padding_scope.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace qb {

namespace {

// "system" follows the platform's palette, the one brightness signal Qt 6.4 gives.
Brightness brightnessOf(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return Brightness::light;
    case ThemeMode::dark:
        return Brightness::dark;
    case ThemeMode::system:
        break;
    }
    // Lightness runs from 0 to 255: a window colour at 127 gives dark, one at 128 light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
}

} // namespace

ChromeFrame::ChromeFrame(WindowChromeController& chrome, const ThemeState& theme, QWidget* parent)
    : QWidget(parent), _controller(chrome), _padding(new ViewPaddingScope(this, {})),
      _chrome(new WindowChromeScope(this, WindowChrome{}, &chrome))
{
    new ThemeScope(this, AppTheme::of(brightnessOf(theme.themeMode), visualDensityOf(theme.density)));
    new AppDensityScope(this, theme.density);
    auto* page = new QWidget;
    new WindowDragRegion(page);
    _layer = new WindowButtonsLayer(&chrome, page, this);
    connect(&chrome, &Notifier::changed, this, &ChromeFrame::apply);
    // Sets the first chrome without waiting for a change; it uses _layer, so the layer must exist
    // by now.
    apply();
}

void ChromeFrame::apply()
{
    const WindowChrome chrome = WindowChrome::of(_controller.zone(), width());
    // The caption band joins the top padding while there is one.
    _padding->setPadding(QMarginsF(0, chrome.present ? captionBand : 0, 0, 0));
    _chrome->set(chrome, &_controller);
    _layer->apply(_controller.zone());
}

void ChromeFrame::setLanguage(Language language)
{
    _layer->setLanguage(language);
}

void ChromeFrame::resizeEvent(QResizeEvent*)
{
    // No layout here sizes the layer, so it is stretched over the frame by hand.
    _layer->setGeometry(rect());
    apply();
}

void ChromeFrame::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ThemeScope::of(this).scaffoldBackgroundColor);
}

} // namespace qb
