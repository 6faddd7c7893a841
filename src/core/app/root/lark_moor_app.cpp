#include "core/app/root/lark_moor_app.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/root/app_frame.h"
#include "core/app/root/world_root.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace qb {

namespace {

const AppLocalizations& localizationsFor(const LocaleState& state, const QStringList& systemLanguages)
{
    return lookupAppLocalizations(AppLocalizations::resolve(state.locale(), systemLanguages));
}

} // namespace

LarkMoorApp::System LarkMoorApp::System::platform()
{
    // Qt 6.4 names no colour scheme; the platform palette's window colour is the one signal it gives.
    return {.languages = [] { return QLocale::system().uiLanguages(); },
            .brightness =
                [] {
                    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark
                                                                                                : Brightness::light;
                }};
}

LarkMoorApp::LarkMoorApp(QWidget* parent, System system)
    : QWidget(parent), _dependencies(DependencyInherited::of(parent)), _system(std::move(system))
{
    window()->setWindowTitle(QStringLiteral("Quillbay"));
    // Qt tells the window of a platform theme change, not the widgets inside it.
    window()->installEventFilter(this);
    const auto& locale = _dependencies.localeController();
    const auto& theme = _dependencies.themeController();
    _localizations = new AppLocalizationsScope(this, localizationsFor(locale->state(), _system.languages()));
    _density = theme->state().density;
    _light = AppTheme::of(Brightness::light, visualDensityOf(_density));
    _dark = AppTheme::of(Brightness::dark, visualDensityOf(_density));
    _theme = new ThemeScope(this, brightnessOf(theme->state().themeMode) == Brightness::dark ? _dark : _light);

    _frame = new AppFrame(new WorldRoot(this), _density, _dependencies.pillLiftController(), _dependencies.windowChrome,
                          this);
    _frame->setLanguage(localizations().language());
    connect(locale.get(), &ControllerBase::stateChanged, this, &LarkMoorApp::followLocale);
    connect(theme.get(), &ControllerBase::stateChanged, this, &LarkMoorApp::followTheme);
}

const AppLocalizations& LarkMoorApp::localizations() const
{
    return _localizations->localizations();
}

void LarkMoorApp::followLocale()
{
    const AppLocalizations& next = localizationsFor(_dependencies.localeController()->state(), _system.languages());
    if (&next == &localizations())
        return;
    _localizations->setLocalizations(next);
    _frame->setLanguage(next.language());
    // Every view below reads its texts again.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(this, &change);
    Q_EMIT languageChanged(next.language());
}

void LarkMoorApp::followTheme()
{
    const ThemeState& state = _dependencies.themeController()->state();
    if (state.density != _density) {
        _density = state.density;
        _light = AppTheme::of(Brightness::light, visualDensityOf(_density));
        _dark = AppTheme::of(Brightness::dark, visualDensityOf(_density));
        _frame->setDensity(_density);
    }
    // The same theme object for an unchanged brightness and density: nothing fades, nothing is derived.
    _theme->setTheme(brightnessOf(state.themeMode) == Brightness::dark ? _dark : _light);
}

Brightness LarkMoorApp::brightnessOf(ThemeMode mode) const
{
    switch (mode) {
    case ThemeMode::light:
        return Brightness::light;
    case ThemeMode::dark:
        return Brightness::dark;
    case ThemeMode::system:
        break;
    }
    return _system.brightness();
}

bool LarkMoorApp::eventFilter(QObject* watched, QEvent* event)
{
    // The platform's theme changed: the "system" mode may now mean another brightness.
    if (event->type() == QEvent::ThemeChange)
        followTheme();
    return QWidget::eventFilter(watched, event);
}

void LarkMoorApp::resizeEvent(QResizeEvent*)
{
    _frame->setGeometry(rect());
}

} // namespace qb
