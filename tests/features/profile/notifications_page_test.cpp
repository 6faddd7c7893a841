// The notifications page in the shell over a scripted push service: the switch, the registration with
// the back end, the two stored keys, and the clean-up when the session ends.
#include "desktop_kit/kit_switch.h"
#include "features/auth/data/mock/mock_auth_gateway.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/screens/choices/notifications_content.h"
#include "settings_page_host.h"
#include "support/borrowed.h"
#include "support/flush_deletes.h"
#include "support/http/settle.h"
#include "support/platform/scripted_push_messaging.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qb {
namespace {

// Registering and unregistering share this route and differ only in the method, POST or DELETE.
const QString kPushRoute = QStringLiteral("/api/notifications/v1/fcm-token");
// The two keys are written together on a turn-on, but a test may store only one of them to reach a
// half-set state.
const QString kEnabledKey = QStringLiteral("notifications_enabled");
const QString kTokenKey = QStringLiteral("fcm_token");
const QString kStoredToken = QStringLiteral("push-token-0");

// Adds a scripted push service to the settings host. The back end stays the mocked one, so a test
// can check the page, the stored keys and the requests after the same press.
class NotificationsPage : public SettingsPageHost {
protected:
    NotificationsContent& openSwitch() { return openPage<NotificationsContent>(Routes::profileNotifications); }

    // Stored as a turn-on leaves them.
    void storeEnabled()
    {
        // Each write is awaited, so both values are in place before the page opens and reads them.
        awaitTask(preferences->setBool(kEnabledKey, true));
        awaitTask(preferences->setString(kTokenKey, kStoredToken));
    }

    // Bodies are parsed so that comparisons don't depend on the order of keys in the text.
    QList<QJsonObject> pushBodies(const QString& method) const
    {
        QList<QJsonObject> bodies;
        for (const QByteArray& body : bodiesTo(method, kPushRoute))
            bodies.append(QJsonDocument::fromJson(body).object());
        return bodies;
    }

    QJsonObject registration(const QString& token) const { return QJsonObject{{"token", token}, {"platform", "WEB"}}; }

    // Declared before the override that refers to it: members are destroyed in reverse order, so
    // the override goes first and never outlives its service.
    ScriptedPushMessaging push;
    ServiceOverride<PushMessaging> pushOverride{push};
};

// One answer of the push service and its outcome. An empty warning marks a row that must register.
struct TurnOn {
    const char* name;
    PushAuthorization permission;
    std::optional<QString> token;
    // The warning when nothing is registered.
    QString warning;
};

class NotificationsTurnOn : public NotificationsPage, public ::testing::WithParamInterface<TurnOn> {};

TEST_P(NotificationsTurnOn, TheSwitchGoesOnOnlyOnceATokenIsRegistered)
{
    // The answers are scripted before the page opens, and no row has anything stored, so the
    // switch must start off.
    const TurnOn& row = GetParam();
    push.permission = row.permission;
    push.token = row.token;
    NotificationsContent& page = openSwitch();
    ASSERT_FALSE(page.toggle()->value());
    press(page.toggle());
    // The outcome is derived from the row: with no warning the switch ends on, with one it ends
    // off.
    const bool registers = row.warning.isEmpty();
    EXPECT_EQ(page.toggle()->value(), registers);
    EXPECT_FALSE(page.busy());
    if (registers) {
        // Exactly one POST is expected, since the whole list of bodies is compared.
        EXPECT_EQ(pushBodies("POST"), QList<QJsonObject>{registration(*row.token)});
        EXPECT_EQ(preferences->getBool(kEnabledKey), true);
        EXPECT_EQ(preferences->getString(kTokenKey), row.token);
        EXPECT_EQ(log.lines(LogLevel::info).filter("[Notifications]"),
                  QStringList{"[Notifications] Enabled, token registered"});
        // Checks the mocked back end's own state too, not just that a request was sent.
        EXPECT_TRUE(world().fcmTokens().contains(*row.token));
    } else {
        // The refusal comes before the back end is involved, so neither key may be written, not
        // even as false.
        EXPECT_EQ(sentTo("POST", kPushRoute), 0);
        EXPECT_FALSE(preferences->contains(kEnabledKey));
        EXPECT_FALSE(preferences->contains(kTokenKey));
        EXPECT_EQ(log.lines(LogLevel::warning).filter("[Notifications]"), QStringList{row.warning});
    }
}

// The denied and undetermined rows carry a token as well, so it is the permission alone that stops
// them. The tokenless row is the reverse: permission is given and the token is what's lacking.
INSTANTIATE_TEST_SUITE_P(
    Answers, NotificationsTurnOn,
    ::testing::Values(TurnOn{"authorised", PushAuthorization::authorized, QStringLiteral("push-token-1"), {}},
                      TurnOn{"provisional", PushAuthorization::provisional, QStringLiteral("push-token-2"), {}},
                      TurnOn{"denied", PushAuthorization::denied, QStringLiteral("push-token-3"),
                             QStringLiteral("[Notifications] Permission denied")},
                      TurnOn{"undetermined", PushAuthorization::notDetermined, QStringLiteral("push-token-4"),
                             QStringLiteral("[Notifications] Permission denied")},
                      TurnOn{"tokenless", PushAuthorization::authorized, std::nullopt,
                             QStringLiteral("[Notifications] FCM token is null")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationsPage, AFailedRegistrationLeavesTheSwitchOffWithAToast)
{
    // Permission and token are granted here; only the back end refuses, so this covers the step
    // after those in the table above.
    script("POST", kPushRoute, 422);
    NotificationsContent& page = openSwitch();
    press(page.row());
    EXPECT_FALSE(page.toggle()->value());
    EXPECT_FALSE(page.busy());
    EXPECT_FALSE(preferences->contains(kEnabledKey));
    EXPECT_FALSE(preferences->contains(kTokenKey));
    EXPECT_EQ(toasts(), QStringList{destructiveToast("Couldn't change notifications")});
    // Filtering by the prefix leaves the error's own wording free to change.
    EXPECT_EQ(log.lines(LogLevel::error).filter("[Notifications] Toggle failed: ").size(), 1);
    // The row's press is felt; the switch's own is the kit's.
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::lightImpact});
}

TEST_F(NotificationsPage, AFailedUnregistrationKeepsBothKeysAndTheSwitchOn)
{
    // Must come before the page opens, as the switch takes its first value from what is stored.
    storeEnabled();
    script("DELETE", kPushRoute, 422);
    NotificationsContent& page = openSwitch();
    ASSERT_TRUE(page.toggle()->value());
    press(page.toggle());
    // Unregistering sends the token alone, without the platform. The parentheses around the braces
    // keep the macro from splitting its argument at the inner comma.
    EXPECT_EQ(pushBodies("DELETE"), QList<QJsonObject>({QJsonObject{{"token", kStoredToken}}}));
    // The token is still registered at the back end, so the switch and both keys have to go on
    // saying so; a later try then still has the token to send.
    EXPECT_TRUE(page.toggle()->value());
    EXPECT_EQ(preferences->getBool(kEnabledKey), true);
    EXPECT_EQ(preferences->getString(kTokenKey), kStoredToken);
    EXPECT_EQ(toasts(), QStringList{destructiveToast("Couldn't change notifications")});
}

TEST_F(NotificationsPage, TurningOffWithoutAStoredTokenSendsNothingAndStoresTheSwitchOff)
{
    // Only the flag is stored, without a token.
    awaitTask(preferences->setBool(kEnabledKey, true));
    NotificationsContent& page = openSwitch();
    press(page.toggle());
    EXPECT_EQ(sentTo("DELETE", kPushRoute), 0);
    EXPECT_FALSE(page.toggle()->value());
    // Turning off stores false and keeps the key, unlike signing out, which removes it.
    EXPECT_EQ(preferences->getBool(kEnabledKey), false);
    EXPECT_EQ(log.lines(LogLevel::info).filter("[Notifications]"),
              QStringList{"[Notifications] Disabled, token deleted"});
}

TEST_F(NotificationsPage, WhileATurnOnRunsTheSwitchAndTheRowIgnoreInput)
{
    // Holding the push service stops the turn-on midway, which makes the busy state observable.
    push.held = true;
    NotificationsContent& page = openSwitch();
    press(page.toggle());
    ASSERT_TRUE(page.busy());
    EXPECT_FALSE(page.toggle()->isEnabled());
    press(page.toggle());
    press(page.row());
    // Three presses, one question: neither the disabled switch nor the row started a second
    // turn-on.
    EXPECT_EQ(push.permissionAsks(), 1);
    push.release();
    host.time().advance(300ms);
    EXPECT_FALSE(page.busy());
    EXPECT_TRUE(page.toggle()->isEnabled());
    EXPECT_TRUE(page.toggle()->value());
    EXPECT_EQ(sentTo("POST", kPushRoute), 1);
}

TEST_F(NotificationsPage, LeavingThePageDuringATurnOnLetsTheRegistrationFinish)
{
    push.held = true;
    // A QPointer becomes null when its object is destroyed, which is how the test knows the page
    // is really gone.
    QPointer<NotificationsContent> page = &openSwitch();
    press(page->toggle());
    space(ShellTab::profile).reset();
    // The page leaves first and is then deleted by a deferred delete, so time has to pass and the
    // deletes be flushed before the check.
    host.time().advance(500ms);
    flushDeletes();
    ASSERT_TRUE(page.isNull());
    // The answer arrives with no page left, so whatever completes the registration must not touch
    // the page.
    push.release();
    host.time().advance(300ms);
    EXPECT_EQ(pushBodies("POST"), QList<QJsonObject>{registration(*push.token)});
    EXPECT_EQ(preferences->getString(kTokenKey), push.token);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(NotificationsPage, SigningOutAfterATurnOnUnregistersTheTokenAndForgetsBothKeys)
{
    NotificationsContent& page = openSwitch();
    press(page.toggle());
    // Without a stored token the checks after the sign-out could pass with nothing to clean up.
    ASSERT_EQ(preferences->getString(kTokenKey), push.token);
    // The controller shares the fixture's preferences and API, so its clean-up works on what the
    // page stored and registered.
    auto auth = AuthStateController::make(sharedApi(), std::make_shared<MockAuthGateway>(preferences, delays), profiles,
                                          tokens, borrowed(traces), preferences);
    awaitTask(auth->logout());
    EXPECT_EQ(pushBodies("DELETE"), QList<QJsonObject>({QJsonObject{{"token", *push.token}}}));
    // Both keys are removed outright, so the next session starts as if the switch had never been
    // used.
    EXPECT_FALSE(preferences->contains(kEnabledKey));
    EXPECT_FALSE(preferences->contains(kTokenKey));
    EXPECT_FALSE(world().fcmTokens().contains(*push.token));
}

} // namespace
} // namespace qb
