#pragma once

#include "core/app/theme/app_density.h"
#include "core/app/theme/theme_mode.h"
#include "core/data/models/language.h"
#include "toolkit/brightness.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace qb {

class AppFrame;
class AppLocalizations;
class AppLocalizationsScope;
struct AppTheme;
struct Dependencies;
class ThemeScope;

// The application view: it follows the locale and theme controllers of the container, publishes the
// localisations and the theme (light and dark at the density's visual density, the mode choosing, a
// change fading over 200 ms), and shows the root under the frame. The window's title is "Quillbay" in
// every language.
class LarkMoorApp : public QWidget {
    Q_OBJECT
public:
    // What the application asks of the system: its preferred languages, and its brightness for the
    // "system" theme mode.
    struct System {
        std::function<QStringList()> languages;
        std::function<Brightness()> brightness;

        // The platform's: its UI languages, and whether its palette is dark.
        static System platform();
    };

    // `parent` lies under DependencyInherited.
    explicit LarkMoorApp(QWidget* parent, System system = System::platform());

    AppFrame& frame() const { return *_frame; }
    const std::shared_ptr<const AppTheme>& lightTheme() const { return _light; }
    const std::shared_ptr<const AppTheme>& darkTheme() const { return _dark; }
    const AppLocalizations& localizations() const;

Q_SIGNALS:
    // The texts in effect are now in another language.
    void languageChanged(Language language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followLocale();
    void followTheme();
    Brightness brightnessOf(ThemeMode mode) const;

    const Dependencies& _dependencies;
    System _system;
    AppDensity _density;
    std::shared_ptr<const AppTheme> _light;
    std::shared_ptr<const AppTheme> _dark;
    AppLocalizationsScope* _localizations;
    ThemeScope* _theme;
    AppFrame* _frame;
};

} // namespace qb
