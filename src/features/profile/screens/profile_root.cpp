/*
 * Builds the root list of settings once, an identity tile and the groups of doors, and afterwards
 * refreshes it in place. Changes of profile, Last.fm link, language, theme, layout, open page and
 * catalog end in apply(), which reads afresh what the doors show; view padding alone goes to
 * inset(). Pressing a door goes through _openSetting() to the space navigator, whose page change
 * comes back to mark the open door. Selection, titles and values walk one flat list of routes and
 * tiles.
 */
#include "features/profile/screens/profile_root.h"

#include "core/app/app_texts.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/data/models/library_auto_archive.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/detached.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_scaffold.h"
#include "features/shell/state/space_navigator.h"
#include "toolkit/last_input.h"
#include "toolkit/scroll/scroll_view.h"
#include "json/app_exception.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kSide = 16;
constexpr int kTop = 16;
constexpr int kBottom = 32;
constexpr qreal kDoorIconSize = 20;

// A door of the root list: the setting it opens and its icon.
struct RootDoor {
    Routes::Value route;
    char32_t icon;
};

// The groups below the identity tile, in order.
const QList<QList<RootDoor>> kGroups = {
    {{Routes::profilePlatformPicker, LucideGlyph::music},
     {Routes::profileLastfm, LucideGlyph::link},
     {Routes::profileLibraryArchive, LucideGlyph::archive}},
    {{Routes::profileBlocked, LucideGlyph::ban}},
    {{Routes::profileAppearance, LucideGlyph::palette}, {Routes::profileLanguage, LucideGlyph::languages}},
    {{Routes::profileAbout, LucideGlyph::info}},
};

} // namespace

ProfileRoot::ProfileRoot(SpaceNavigator& space, std::shared_ptr<LarkMoorAPI> api, QWidget* parent)
    : QWidget(parent), _space(&space), _api(std::move(api)), _list(new ScrollView),
      _profile(this, &ProfileScope::stateChanged, [this](ProfileScope&) { apply(); }),
      _lastfm(this, &LastfmScope::stateChanged, [this](LastfmScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); }),
      _area(this, &ContentAreaScope::masterDetailChanged, [this](ContentAreaScope&) { apply(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { inset(); })
{
    auto* content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setSpacing(0);
    _identity = new IdentityTile([this] { _openSetting(Routes::profileEditProfile); });
    _column->addWidget(new SettingsGroup(std::nullopt, {_identity}));
    // The identity tile stands among the doors for its selection mark; apply() leaves its title
    // and value to the tile itself.
    _doors.append({Routes::profileEditProfile, _identity});
    for (const QList<RootDoor>& group : kGroups) {
        QList<KitTile*> tiles;
        for (const RootDoor& entry : group) {
            const Routes route = entry.route;
            auto* door = new SettingsDoor(
                {.prefix = new KitIcon(entry.icon, kDoorIconSize), .onPress = [this, route] { _openSetting(route); }});
            _doors.append({route, door});
            tiles.append(door);
        }
        _column->addWidget(new SettingsGroup(std::nullopt, tiles));
    }
    _column->addStretch();
    _list->setContent(content);
    _frame = new SettingsScaffold({.body = _list});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    connect(space.pages(), &Notifier::changed, this, &ProfileRoot::apply);
    connect(space.reselection(), &Notifier::changed, this, [this] {
        // A reselection scrolls the list only while it is visible; hidden, it keeps its position.
        if (ScrollScaffold* shown = scaffold(); shown && isVisible())
            shown->scrollToTop();
    });
    // Both calls need the column, the tiles and the door list built above, so they come last.
    inset();
    apply();
}

// Gives the first door of the route, which is the identity tile for profileEditProfile, and null
// for a route without a door.
SettingsDoor* ProfileRoot::door(Routes route) const
{
    for (const Door& door : _doors) {
        if (door.route == route)
            return door.door;
    }
    return nullptr;
}

ScrollScaffold* ProfileRoot::scaffold() const
{
    return _frame->scaffold();
}

bool ProfileRoot::event(QEvent* event)
{
    switch (event->type()) {
    // Either event can mean new ancestors, and the container is found through them; repeated calls
    // do nothing once it is followed.
    case QEvent::Polish:
    case QEvent::ParentChange:
        followSettings();
        break;
    case QEvent::Show:
        // Asked for at the first show with an API at hand; the flag, set before the request, keeps
        // later shows from asking again.
        if (!_catalogRequested && _api) {
            _catalogRequested = true;
            spawnDetached(_loadCatalog(this, _api), QStringLiteral("profile root catalog"));
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The theme and the language are the container's controllers, not scopes: the list follows them once it
// stands below the container.
void ProfileRoot::followSettings()
{
    // Without a container the flag stays false and a later event tries again; once set, it keeps
    // the controllers from being connected twice.
    const auto* container = maybeScopeOf<DependencyInherited>(this);
    if (_followingSettings || !container)
        return;
    const Dependencies& dependencies = container->dependencies();
    if (dependencies.themeController.isSet())
        connect(dependencies.themeController().get(), &ControllerBase::stateChanged, this, &ProfileRoot::apply);
    if (dependencies.localeController.isSet())
        connect(dependencies.localeController().get(), &ControllerBase::stateChanged, this, &ProfileRoot::apply);
    _followingSettings = true;
    apply();
}

// Holds the list weakly and the API by shared pointer through the wait. The platforms are stored
// by id, which is how the profile names its choice, and apply() then puts the name on the music
// app door.
QCoro::Task<> ProfileRoot::_loadCatalog(QPointer<ProfileRoot> self, std::shared_ptr<LarkMoorAPI> api)
{
    QList<Platform> platforms;
    try {
        platforms = co_await api->getPlatforms();
    } catch (const AppException&) {
        // The music app shows no value; the catalog is not asked for again while the list lives.
        co_return;
    }
    if (!self)
        co_return;
    for (const Platform& platform : std::as_const(platforms))
        self->_catalog.insert(platform.id, platform);
    self->apply();
}

void ProfileRoot::_openSetting(Routes route)
{
    if (!_space)
        return;
    // The page shown beside the list already is entered as any other row's page would be: a key takes the focus to
    // its first stop, which the navigator, with no page to open, would not.
    if (const PagePtr top = _space->pages()->value()->last(); !_space->atRoot() && top->name() == route.name()) {
        if (QWidget* first = LastInput::byKey(this) ? FocusHandOver::firstStopIn(top->widget()) : nullptr)
            first->setFocus(Qt::TabFocusReason);
        // A pointer press moves no focus; either way the return keeps a second page of the same
        // name from opening on top.
        return;
    }
    _space->open(route.page({.key = route.name(), .retainState = true}));
}

void ProfileRoot::inset()
{
    // The view's padding adds to the list's own at top and bottom only: a top of 24 gives 24 + 16
    // = 40, a bottom of 0 gives 32. Fractions are cut before adding, so 24.5 gives 40 too.
    const QMarginsF padding = ViewPaddingScope::of(this);
    _column->setContentsMargins(kSide, int(padding.top()) + kTop, kSide, int(padding.bottom()) + kBottom);
}

// Can run any number of times, since it only sets values read afresh. A missing profile scope
// counts as no profile.
void ProfileRoot::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    const auto* profile = maybeScopeOf<ProfileScope>(this);
    _identity->apply(profile ? profile->state().profile : std::nullopt, language);
    const PagePtr opened = _space ? _space->openedObject() : PagePtr();
    const bool masterDetail = ContentAreaScope::masterDetailOf(this);
    for (const Door& door : std::as_const(_doors)) {
        // Marked only where list and page stand side by side; in the other layout every mark is
        // cleared.
        door.door->setSelected(masterDetail && opened && opened->name() == door.route.name());
        if (door.door == _identity)
            continue;
        door.door->setTitle(AppTexts::settingsTitle(door.route.value(), language));
        door.door->setValue(valueOf(door.route, language));
    }
}

// Routes without a case, such as profileBlocked and profileAbout, have no value; nor do theme and
// language while their controllers are not set.
std::optional<QString> ProfileRoot::valueOf(Routes route, Language language) const
{
    const auto* container = maybeScopeOf<DependencyInherited>(this);
    switch (route.value()) {
    case Routes::profilePlatformPicker:
        return _musicAppValue(language);
    case Routes::profileLastfm:
        return _lastfmValue(language);
    case Routes::profileLibraryArchive:
        return _libraryArchiveValue(language);
    case Routes::profileAppearance:
        if (container && container->dependencies().themeController.isSet())
            return ProfileTexts::themeMode(container->dependencies().themeController()->state().themeMode, language);
        return std::nullopt;
    case Routes::profileLanguage:
        if (container && container->dependencies().localeController.isSet())
            return ProfileTexts::appLocale(container->dependencies().localeController()->state().appLocale, language);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<QString> ProfileRoot::_musicAppValue(Language language) const
{
    const auto* profile = maybeScopeOf<ProfileScope>(this);
    const std::optional<QString> id = profile ? ProfileScope::platformOf(this) : std::nullopt;
    // No id reads as not selected, an id missing from the catalog gives no value, and a known id
    // gives its name. The middle case covers the time before the catalog arrives and a failed
    // load, when "not selected" would be untrue.
    if (!id)
        return ProfileTexts::notSelected(language);
    const auto platform = _catalog.constFind(*id);
    return platform == _catalog.cend() ? std::nullopt : std::optional(platform->name);
}

std::optional<QString> ProfileRoot::_lastfmValue(Language language) const
{
    const auto* lastfm = maybeScopeOf<LastfmScope>(this);
    const std::optional<LastfmConnection> connection = lastfm ? lastfm->state().connection : std::nullopt;
    // Without the scope or a connection in its state the link is unknown, which shows nothing
    // rather than "not connected".
    if (!connection)
        return std::nullopt;
    if (!connection->connected)
        return ProfileTexts::notConnected(language);
    return connection->username;
}

std::optional<QString> ProfileRoot::_libraryArchiveValue(Language language) const
{
    const auto* profile = maybeScopeOf<ProfileScope>(this);
    const std::optional<UserProfile> shown = profile ? profile->state().profile : std::nullopt;
    // A missing profile and missing hours both reach resolve() as none, so that function decides
    // what they show; without a preset the door has no value.
    const std::optional<LibraryAutoArchive> preset =
        LibraryAutoArchiveX::resolve(shown ? shown->libraryAutoArchiveAfterHours : std::nullopt);
    return preset ? std::optional(ProfileTexts::archive(*preset, language)) : std::nullopt;
}

} // namespace qb
