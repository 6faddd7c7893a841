/*
 * Builds one choice tile per locale setting and marks the one the locale controller holds. A press
 * hands the new locale to the controller and leaves the marks alone. `apply()` runs when the
 * controller's state or the localizations change, and sets both the texts and the check marks on
 * the existing tiles.
 */
#include "features/profile/screens/choices/language_content.h"

#include "core/app/l10n/locale_state_controller.h"
#include "core/app/theme/emoji_picture.h"
#include "core/di/dependencies.h"
#include "core/utils/async/detached.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/choices/choice_texts.h"
#include "features/profile/screens/choices/container_follow.h"
#include "features/profile/screens/settings_group.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr double kFlagSize = 20;
// The tile order. `apply()` relies on it, matching tile `i` with entry `i`.
constexpr AppLocale kLocales[] = {AppLocale::system, AppLocale::en, AppLocale::ru};

// A flag is a pair of regional indicator symbols: U+1F1FA and U+1F1F8 are the letters U and S. The
// system choice has no country and gets the globe, U+1F310.
QString flagOf(AppLocale locale)
{
    switch (locale) {
    case AppLocale::en:
        return QStringLiteral("\U0001F1FA\U0001F1F8");
    case AppLocale::ru:
        return QStringLiteral("\U0001F1F7\U0001F1FA");
    case AppLocale::system:
        break;
    }
    return QStringLiteral("\U0001F310");
}

std::optional<QString> localeSubtitle(AppLocale locale, Language language)
{
    if (locale == AppLocale::system)
        return ProfileTexts::systemLocaleSubtitle(language);
    // The languages have no subtitle, and `relabelChoice()` leaves a tile alone where it gets
    // none.
    return std::nullopt;
}

} // namespace

LanguageContent::LanguageContent(QWidget* parent)
    : SettingsBody({}, parent),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    _locale = new ContainerFollow(
        this,
        [](const Dependencies& dependencies) -> std::shared_ptr<ControllerBase> {
            return dependencies.localeController.isSet() ? dependencies.localeController() : nullptr;
        },
        [this] { apply(); });
    QList<KitTile*> tiles;
    for (const AppLocale locale : kLocales) {
        // Drawn from the pictures the app carries: few machines have a font with flags.
        auto* flag = new EmojiPicture(flagOf(locale), kFlagSize);
        // The tile's title already names the choice, so the flag would only be read out as noise.
        hideFromAccessibility(flag);
        auto* tile = new ChoiceTile({.prefix = flag,
                                     .title = ProfileTexts::appLocale(locale, Language::en),
                                     .subtitle = localeSubtitle(locale, Language::en),
                                     .onSelect = [this, locale] {
                                         // Null until the page stands below the container; a press
                                         // before that changes nothing.
                                         if (auto* texts = static_cast<LocaleStateController*>(_locale->controller()))
                                             spawnDetached(texts->setLocale(locale), QStringLiteral("set locale"));
                                     }});
        _tiles.append(tile);
        tiles.append(tile);
    }
    column()->insertWidget(column()->count() - 1, new SettingsGroup(std::nullopt, tiles));
    // Replaces the English texts the tiles were made with by those of the current language.
    apply();
}

void LanguageContent::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    const auto* locale = static_cast<const LocaleStateController*>(_locale->controller());
    for (int i = 0; i < _tiles.size(); ++i) {
        relabelChoice(_tiles[i], ProfileTexts::appLocale(kLocales[i], language), localeSubtitle(kLocales[i], language));
        // Without a controller no tile is marked, not even the system one.
        _tiles[i]->setChosen(locale && locale->state().appLocale == kLocales[i]);
    }
}

} // namespace qb
