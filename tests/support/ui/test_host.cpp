/*
 * Sets up the window a widget test runs in and keeps its view and chrome in step with its size.
 * The constructor makes the scopes and the overlay layer on the host; placing a view shows both,
 * and a later resize refits the view and publishes the chrome again. The chrome controller holds
 * the zone, so a new zone and a new width share one publishing step.
 */
#include "support/ui/test_host.h"

#include "core/app/config/pill_lift_controller.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/utils/controllers/make_controller.h"
#include "support/memory_preferences.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

namespace qb {

// Members are built in declaration order: the registry before the native end and the chrome
// controller, the preferences before their controllers, and these before the frame.
TestHost::TestHost(QSize size, AppDensity density, Brightness brightness)
    : FocusRoot(nullptr), _nativeWindow(QString::fromLatin1(WindowChromeController::channelName), _registry),
      _windowChrome(_registry), _preferences(std::make_shared<MemoryPreferences>()),
      _lens(makeController<TrackLensController>(_preferences)),
      _pillLift(std::make_shared<PillLiftController>(_preferences)),
      _theme(new ThemeScope(this, AppTheme::of(brightness, visualDensityOf(density)))),
      _localizations(new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(QLocale::English)))),
      _frame(this, density, &_windowChrome, _pillLift), _trackLens(new TrackLensScope(this, _lens)),
      _overlays(new OverlayHost(this))
{
    resize(size);
}

TestHost::~TestHost()
{
    // The views go first, while the controller, the channel and the time they use are still here. One at a
    // time: a view may take another child of the host (a layer it placed there) with it.
    while (auto* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

void TestHost::showZone(const WindowZone& zone)
{
    _windowChrome.set(zone);
    publishChrome();
}

void TestHost::publishChrome()
{
    const WindowChrome chrome = WindowChrome::of(_windowChrome.zone(), width());
    _frame.media().setPadding(QMarginsF(0, chrome.present ? captionBand : 0, 0, 0));
    _frame.chrome().set(chrome, &_windowChrome);
}

void TestHost::placeView(QWidget* view)
{
    _view = view;
    view->setParent(this);
    view->setGeometry(rect());
    // Works only between siblings, so the view must have its parent by now; setParent also hid it,
    // hence the show below.
    view->stackUnder(_overlays);
    view->show();
    show();
}

void TestHost::resizeEvent(QResizeEvent*)
{
    if (_view)
        _view->setGeometry(rect());
    // Needed without a view too, as the chrome depends on the width.
    publishChrome();
}

} // namespace qb
