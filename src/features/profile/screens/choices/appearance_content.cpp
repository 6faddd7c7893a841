/*
 * Builds two groups of choice tiles, for theme mode and density, and keeps their marks and texts
 * in step with the theme controller and the language. A press only asks the controller for the new
 * value. The controller's state change then comes back through `ContainerFollow` to `apply()`,
 * which moves the check mark. A change of language takes the same way through `apply()`, so the
 * tiles are made once and relabelled in place.
 */
#include "features/profile/screens/choices/appearance_content.h"

#include "core/app/theme/theme_state_controller.h"
#include "core/di/dependencies.h"
#include "core/utils/async/detached.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/choices/choice_texts.h"
#include "features/profile/screens/choices/container_follow.h"
#include "features/profile/screens/settings_group.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kAppearanceIconSize = 20;
// Tiles are made in this order, and `apply()` pairs tile `i` with entry `i` here, as it does for
// the densities.
constexpr ThemeMode kModes[] = {ThemeMode::light, ThemeMode::system, ThemeMode::dark};
constexpr AppDensity kDensities[] = {AppDensity::comfortable, AppDensity::compact};

char32_t modeIcon(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return LucideGlyph::sun;
    case ThemeMode::system:
        return LucideGlyph::laptop;
    case ThemeMode::dark:
        break;
    }
    return LucideGlyph::moon;
}

} // namespace

AppearanceContent::AppearanceContent(QWidget* parent)
    : SettingsBody({}, parent),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    // Has to exist before `apply()` runs at the end of the constructor, since that reads the
    // controller from it.
    _theme = new ContainerFollow(
        this,
        [](const Dependencies& dependencies) -> std::shared_ptr<ControllerBase> {
            // A null result leaves the follower without a controller, and it asks again at a later
            // event of the view.
            return dependencies.themeController.isSet() ? dependencies.themeController() : nullptr;
        },
        [this] { apply(); });
    QList<KitTile*> modes;
    for (const ThemeMode mode : kModes) {
        auto* tile = new ChoiceTile({.prefix = new KitIcon(modeIcon(mode), kAppearanceIconSize),
                                     .title = ProfileTexts::themeMode(mode, Language::en),
                                     .subtitle = ProfileTexts::themeModeSubtitle(mode, Language::en),
                                     .onSelect = [this, mode] {
                                         // Until the page stands below the container there is no
                                         // controller, and a press does nothing.
                                         if (auto* theme = static_cast<ThemeStateController*>(_theme->controller()))
                                             spawnDetached(theme->setThemeMode(mode), QStringLiteral("set theme mode"));
                                     }});
        _modes.append(tile);
        modes.append(tile);
    }
    QList<KitTile*> densities;
    for (const AppDensity density : kDensities) {
        auto* tile =
            new ChoiceTile({.prefix = new KitIcon(density == AppDensity::compact ? LucideGlyph::alignJustify
                                                                                 : LucideGlyph::stretchHorizontal,
                                                  kAppearanceIconSize),
                            .title = ProfileTexts::density(density, Language::en),
                            .subtitle = ProfileTexts::densitySubtitle(density, Language::en),
                            .onSelect = [this, density] {
                                if (auto* theme = static_cast<ThemeStateController*>(_theme->controller()))
                                    spawnDetached(theme->setDensity(density), QStringLiteral("set density"));
                            }});
        _densities.append(tile);
        densities.append(tile);
    }
    _modeGroup = new SettingsGroup(ProfileTexts::modeGroup(Language::en), modes);
    _densityGroup = new SettingsGroup(ProfileTexts::densityGroup(Language::en), densities);
    // Inserts before the column's last item, which therefore stays last. With two items the modes
    // go to index 1, then with three the densities go to index 2.
    column()->insertWidget(column()->count() - 1, _modeGroup);
    column()->insertWidget(column()->count() - 1, _densityGroup);
    apply();
}

void AppearanceContent::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    relabelGroup(_modeGroup, ProfileTexts::modeGroup(language));
    relabelGroup(_densityGroup, ProfileTexts::densityGroup(language));
    // The cast holds because the pick function above returns nothing but the theme controller.
    // While it is null no tile is marked as chosen.
    const auto* theme = static_cast<const ThemeStateController*>(_theme->controller());
    for (int i = 0; i < _modes.size(); ++i) {
        relabelChoice(_modes[i], ProfileTexts::themeMode(kModes[i], language),
                      ProfileTexts::themeModeSubtitle(kModes[i], language));
        _modes[i]->setChosen(theme && theme->state().themeMode == kModes[i]);
    }
    for (int i = 0; i < _densities.size(); ++i) {
        relabelChoice(_densities[i], ProfileTexts::density(kDensities[i], language),
                      ProfileTexts::densitySubtitle(kDensities[i], language));
        _densities[i]->setChosen(theme && theme->state().density == kDensities[i]);
    }
}

} // namespace qb
