#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

namespace qb {

class KitSwitch;
class KitTile;
class LarkMoorAPI;
class PreferencesStore;

// One switch, "Receive notifications": on asks the platform for permission and a push token and
// registers it with the back end; off unregisters the stored token. The switch shows the stored choice
// and moves only once the whole sequence went through.
class NotificationsContent : public SettingsBody {
    Q_OBJECT
public:
    static inline const QString enabledKey = QStringLiteral("notifications_enabled");
    static inline const QString tokenKey = QStringLiteral("fcm_token");
    // Every registration names this platform.
    static inline const QString pushPlatform = QStringLiteral("WEB");

    explicit NotificationsContent(std::shared_ptr<LarkMoorAPI> api, QWidget* parent = nullptr);

    KitTile* row() const { return _row; }
    KitSwitch* toggle() const { return _switch; }
    bool enabled() const { return _enabled; }
    bool busy() const { return _busy; }

protected:
    bool event(QEvent* event) override;

private:
    void _readSwitch();
    void _pressRow();
    void _toggle(bool value);
    static QCoro::Task<> _run(QPointer<NotificationsContent> self, std::shared_ptr<LarkMoorAPI> api,
                              std::shared_ptr<PreferencesStore> preferences, bool value);
    void setBusy(bool busy);
    void apply();

    std::shared_ptr<LarkMoorAPI> _api;
    bool _enabled = false;
    bool _busy = false;
    KitTile* _row;
    KitSwitch* _switch;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
