#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/router/routes.h"
#include "core/data/models/platform.h"
#include "core/widgets/layout/content_area_scope.h"
#include "features/profile/scope/lastfm_scope.h"
#include "features/profile/scope/profile_scope.h"
#include "toolkit/scope.h"
#include "toolkit/view_padding_scope.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace qb {

class IdentityTile;
class LarkMoorAPI;
class ScrollScaffold;
class ScrollView;
class SettingsDoor;
class SettingsScaffold;
class SpaceNavigator;

// The profile tab's root list: the identity tile and the doors to the settings pages, each with the
// value it stands for, in five groups. A door opens its page as the only one above the root, and is
// selected while its page is open beside the list. The platform catalog, which names the music app, is
// asked for once while the list lives: a failure leaves the music app without a value.
class ProfileRoot : public QWidget {
    Q_OBJECT
public:
    ProfileRoot(SpaceNavigator& space, std::shared_ptr<LarkMoorAPI> api, QWidget* parent = nullptr);

    IdentityTile* identity() const { return _identity; }
    // The door of a route, or none.
    SettingsDoor* door(Routes route) const;
    ScrollScaffold* scaffold() const;
    ScrollView* list() const { return _list; }

protected:
    bool event(QEvent* event) override;

private:
    struct Door {
        Routes route;
        SettingsDoor* door;
    };

    void _openSetting(Routes route);
    void apply();
    void inset();
    void followSettings();
    std::optional<QString> _musicAppValue(Language language) const;
    std::optional<QString> _lastfmValue(Language language) const;
    std::optional<QString> _libraryArchiveValue(Language language) const;
    std::optional<QString> valueOf(Routes route, Language language) const;
    static QCoro::Task<> _loadCatalog(QPointer<ProfileRoot> self, std::shared_ptr<LarkMoorAPI> api);

    QPointer<SpaceNavigator> _space;
    std::shared_ptr<LarkMoorAPI> _api;
    QHash<QString, Platform> _catalog;
    bool _catalogRequested = false;
    bool _followingSettings = false;
    ScrollView* _list;
    QVBoxLayout* _column;
    SettingsScaffold* _frame;
    IdentityTile* _identity;
    QList<Door> _doors;
    ScopeLink<ProfileScope> _profile;
    ScopeLink<LastfmScope> _lastfm;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ContentAreaScope> _area;
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
