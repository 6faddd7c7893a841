#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/updates/updates_scope.h"
#include "desktop_kit/kit_tile.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

#include <QCoroTask>
#include <QPointer>
#include <optional>
#include <stop_token>

namespace qb {

class DebugAccess;
class DebugGroup;
class KitIcon;
class KitText;
class SettingsDoor;
class SettingsGroup;
class WaveformLoader;

// The build: its short commit and build time, the app version beside. A press copies the full commit; a
// long press (held for the platform's press-and-hold time, or the accessible long-press action) knocks on
// the debug switch, with a light haptic when the knock toggled it.
class VersionTile : public KitTile {
    Q_OBJECT
public:
    explicit VersionTile(QWidget* parent = nullptr);
    ~VersionTile() override;

    // "abc1234, 5 Mar, 14:07" (the month in the language), or the short commit alone when the build time
    // is unknown.
    static QString buildLine(Language language);

    KitText* line() const { return _line; }
    void longPress();
    void relabel(Language language);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override;

protected:
    bool event(QEvent* event) override;

private:
    void cancelHold();
    void copy();
    static QCoro::Task<> holdThenKnock(QPointer<VersionTile> self, std::stop_token stop);
    static QCoro::Task<> knock(QPointer<VersionTile> self, std::shared_ptr<DebugAccess> access);

    KitText* _title;
    KitText* _line;
    KitText* _version;
    std::stop_source _hold{std::nostopstate};
    QPointF _pressAt;
    // The long press took this press: its release is ours.
    bool _held = false;
};

// The self-update entry: what the updates state says, and the one thing it offers next (a new check, or
// the restart into a downloaded update). It takes no press while a check or download runs.
class UpdatesTile : public KitTile {
    Q_OBJECT
public:
    explicit UpdatesTile(QWidget* parent = nullptr);

    QString title() const;
    QString details() const;
    bool busy() const { return _busy; }

    QString accessibleText() const override;
    void accessibleState(QAccessible::State& state) const override;

private:
    void apply();

    KitText* _title;
    KitText* _details;
    KitIcon* _icon;
    WaveformLoader* _loader = nullptr;
    bool _busy = false;
    ScopeLink<UpdatesScope> _updates;
    ScopeLink<AppLocalizationsScope> _texts;
};

// The About page: the support contact, the licences, the version and, under an updater, the updates
// entry; then the debug group.
class AboutContent : public SettingsBody {
    Q_OBJECT
public:
    explicit AboutContent(QWidget* parent = nullptr);

    SettingsDoor* contact() const { return _contact; }
    SettingsDoor* licenses() const { return _licenses; }
    VersionTile* version() const { return _version; }
    // None without an updater.
    UpdatesTile* updates() const { return _updates; }
    DebugGroup* debug() const { return _debug; }

protected:
    bool event(QEvent* event) override;

private:
    void relabel(Language language);
    void openLicenses();
    static QCoro::Task<> contactSupport(QPointer<AboutContent> self);

    SettingsGroup* _group;
    SettingsDoor* _contact;
    SettingsDoor* _licenses;
    VersionTile* _version;
    UpdatesTile* _updates = nullptr;
    DebugGroup* _debug;
    bool _placed = false;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
