/*
 * Drives a notification switch whose position follows a flag in the preferences store. A press on
 * the row or the switch ends in _toggle, which marks the view busy and detaches _run. That
 * coroutine talks to the push platform and the back end, writes the preferences and changes
 * _enabled after the last of those steps. setBusy and apply carry _busy and _enabled into the
 * widgets, and the flag is read again when the widget is shown or the localizations change.
 */
#include "features/profile/screens/choices/notifications_content.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/utils/logging/log.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_switch.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/settings_group.h"
#include "platform/preferences_store.h"
#include "platform/push_messaging.h"
#include "json/app_exception.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kBellSize = 20;

} // namespace

NotificationsContent::NotificationsContent(std::shared_ptr<LarkMoorAPI> api, QWidget* parent)
    : SettingsBody({}, parent), _api(std::move(api)),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) {
          // _readSwitch returns early without a container or storage, so apply is called here as
          // well to bring the title into the new language.
          _readSwitch();
          apply();
      })
{
    auto* item = new KitItem;
    item->setTitle(KitItem::titleText(ProfileTexts::receiveNotifications(Language::en)));
    _switch = new KitSwitch(false, [this](bool value) { _toggle(value); });
    item->setSuffix(_switch);
    _row = new KitTile(item);
    _row->setOnPressed([this] { _pressRow(); });
    // Goes in ahead of the column's last item, which stays last.
    column()->insertWidget(column()->count() - 1, new SettingsGroup(std::nullopt, {_row}));
    // Gives the row its first prefix, the bell.
    setBusy(false);
    apply();
}

bool NotificationsContent::event(QEvent* event)
{
    // The stored flag may have changed while the widget was hidden, so it is read afresh on each
    // show.
    if (event->type() == QEvent::Show)
        _readSwitch();
    return SettingsBody::event(event);
}

void NotificationsContent::_readSwitch()
{
    const auto* container = maybeScopeOf<DependencyInherited>(this);
    if (!container || !container->dependencies().localStorage.isSet())
        return;
    // A flag that was never written counts as off.
    _enabled = container->dependencies().localStorage()->getBool(enabledKey).value_or(false);
    apply();
}

void NotificationsContent::_pressRow()
{
    // Checked before the haptic, so a press that will be ignored gives no feedback. _toggle checks
    // again because the switch calls it directly.
    if (_busy)
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("notifications haptic"));
    _toggle(!_enabled);
}

void NotificationsContent::_toggle(bool value)
{
    const auto* container = maybeScopeOf<DependencyInherited>(this);
    if (_busy || !container || !_api)
        return;
    // Set before the task starts, so a second toggle is refused until _run clears it.
    setBusy(true);
    spawnDetached(_run(this, _api, container->dependencies().localStorage(), value),
                  QStringLiteral("toggle notifications"));
}

// Static, with its own shared pointers: the sequence can finish its calls and writes after the
// widget is gone. The widget is reached through self alone, tested again after the awaits.
QCoro::Task<> NotificationsContent::_run(QPointer<NotificationsContent> self, std::shared_ptr<LarkMoorAPI> api,
                                         std::shared_ptr<PreferencesStore> preferences, bool value)
{
    // Each step's task is made before it is awaited: a temporary in the awaited expression is not safe
    // with this compiler.
    try {
        if (!value) {
            // With no stored token there is nothing to unregister, and just the local values are
            // cleared. The token is removed last: if the back end call throws, flag and token both
            // remain, so a later attempt can still name the token.
            if (const std::optional<QString> token = preferences->getString(tokenKey)) {
                QCoro::Task<> unregistering = api->deleteFcmToken(*token);
                co_await std::move(unregistering);
            }
            QCoro::Task<> storingOff = preferences->setBool(enabledKey, false);
            co_await std::move(storingOff);
            QCoro::Task<> forgetting = preferences->remove(tokenKey);
            co_await std::move(forgetting);
            Log::info(QStringLiteral("[Notifications] Disabled, token deleted"));
            if (self)
                self->_enabled = false;
        } else {
            PushMessaging& push = PushMessaging::current();
            QCoro::Task<PushAuthorization> asking = push.requestPermission();
            const PushAuthorization status = co_await std::move(asking);
            std::optional<QString> token;
            if (PushMessaging::grants(status)) {
                QCoro::Task<std::optional<QString>> fetching = push.getToken();
                token = co_await std::move(fetching);
            }
            // A refusal or a missing token is logged without a toast. Nothing is stored and
            // _enabled keeps its value, so the switch stays where it was.
            if (!PushMessaging::grants(status)) {
                Log::warning(QStringLiteral("[Notifications] Permission denied"));
            } else if (!token) {
                Log::warning(QStringLiteral("[Notifications] FCM token is null"));
            } else {
                QCoro::Task<> registering = api->registerFcmToken(pushPlatform, *token);
                co_await std::move(registering);
                // Written after the registration has succeeded; if that throws, the preferences
                // are untouched.
                QCoro::Task<> storingOn = preferences->setBool(enabledKey, true);
                co_await std::move(storingOn);
                QCoro::Task<> keeping = preferences->setString(tokenKey, *token);
                co_await std::move(keeping);
                Log::info(QStringLiteral("[Notifications] Enabled, token registered"));
                if (self)
                    self->_enabled = true;
            }
        }
    } catch (const AppException& error) {
        Log::error(QStringLiteral("[Notifications] Toggle failed: ") + error.toString());
        if (self)
            showErrorToast(self, ProfileTexts::notificationsFailed(AppLocalizationsScope::languageAt(self)), &error);
    }
    // Reached after success, refusal and a caught failure alike. The apply inside setBusy redraws
    // the switch from _enabled.
    if (self)
        self->setBusy(false);
}

void NotificationsContent::setBusy(bool busy)
{
    _busy = busy;
    if (busy)
        _row->item()->setPrefix(new WaveformLoader(kBellSize));
    else
        _row->item()->setPrefix(new KitIcon(LucideGlyph::bell, kBellSize));
    _switch->setEnabled(!busy);
    apply();
}

void NotificationsContent::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    if (auto* title = qobject_cast<KitText*>(_row->item()->title()))
        title->setText(ProfileTexts::receiveNotifications(language));
    _switch->setValue(_enabled);
    _switch->setAccessibleName(ProfileTexts::receiveNotifications(language));
}

} // namespace qb
