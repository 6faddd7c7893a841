// The sign-in screen driven through its widgets, over the real sign-in controller and a scripted gateway.
#include "core/utils/controllers/make_controller.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "features/auth/fakes/scripted_auth_gateway.h"
#include "features/auth/scope/auth_scope.h"
#include "features/auth/screens/auth_brand_light.h"
#include "features/auth/screens/auth_email_form.h"
#include "features/auth/screens/auth_error_banner.h"
#include "features/auth/screens/auth_mode_selector.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/auth_social_button.h"
#include "features/auth/screens/auth_unfold.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/borrowed.h"
#include "support/qt_printers.h"
#include "support/ui/screen/screen_host.h"

#include <QLineEdit>
#include <QTest>

namespace qb {
namespace {

using namespace std::chrono_literals;

class AuthScreenTest : public ScreenHost {
protected:
    AuthScreen* start()
    {
        auth = AuthStateController::make(sharedApi(), gateway, profile, tokens, borrowed(traces), preferences);
        new AuthScope(&host, auth);
        screen = open(new AuthScreen);
        return screen;
    }
    AuthEmailForm* openForm()
    {
        input.click(screen->emailButton());
        host.time().advance(400ms);
        return screen->emailForm();
    }
    void type(KitTextField* field, const QString& text)
    {
        field->editor()->setFocus();
        field->editor()->selectAll();
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QTest::keyClicks(field->editor(), text);
    }
    void signUp(AuthEmailForm* form)
    {
        input.click(form->modeSelector()->slotButton(1));
        host.time().advance(300ms);
    }
    void settleAll() { host.time().advance(500ms); }

    std::shared_ptr<ScriptedAuthGateway> gateway = std::make_shared<ScriptedAuthGateway>();
    std::shared_ptr<ProfileStateController> profile = makeController<ProfileStateController>(sharedApi());
    std::shared_ptr<AuthStateController> auth;
    QPointer<AuthScreen> screen;
};

TEST_F(AuthScreenTest, TheFormChecksBothFieldsBeforeSending)
{
    start();
    AuthEmailForm* form = openForm();
    ASSERT_TRUE(form);
    const struct {
        bool registering;
        const char* email;
        const char* password;
        std::optional<QString> emailError;
        std::optional<QString> passwordError;
        const char* sent;
    } cases[] = {
        {false, "  a@b.co  ", "x", std::nullopt, std::nullopt, "signInWithEmail"},
        {false, "a@bco", "secret", "Please enter a valid email", std::nullopt, nullptr},
        {false, "a b@c.de", "secret", "Please enter a valid email", std::nullopt, nullptr},
        {false, "", "", "Please enter your email", "Please enter your password", nullptr},
        {true, "a@b.co", "12345", std::nullopt, "Password must be at least 6 characters", nullptr},
        {true, "a@b.co", "123456", std::nullopt, std::nullopt, "registerWithEmail"},
        {true, "a@b.co", "      ", std::nullopt, std::nullopt, "registerWithEmail"},
    };
    gateway->signIn = AuthFailure(QStringLiteral("wrong-password"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        if (c.registering && form->mode() != AuthFormMode::register_)
            signUp(form);
        type(form->emailField(), QString::fromUtf8(c.email));
        type(form->passwordField(), QString::fromUtf8(c.password));
        gateway->calls.clear();
        input.click(form->submitButton());
        settleAll();
        EXPECT_EQ(form->emailError(), c.emailError);
        EXPECT_EQ(form->passwordError(), c.passwordError);
        EXPECT_EQ(gateway->calls, c.sent ? QStringList{QString::fromLatin1(c.sent)} : QStringList());
    }
}

TEST_F(AuthScreenTest, ForgotPasswordChecksTheAddressAndToastsOnlyWithoutAnError)
{
    start();
    AuthEmailForm* form = openForm();
    input.click(form->forgotPasswordLink());
    settleAll();
    EXPECT_EQ(form->emailError(), QStringLiteral("Please enter your email"));
    EXPECT_TRUE(gateway->calls.isEmpty());
    EXPECT_TRUE(Toaster::of(screen).views().isEmpty());

    type(form->emailField(), QStringLiteral("a@b.co"));
    EXPECT_EQ(form->emailError(), std::nullopt);
    input.click(form->forgotPasswordLink());
    settleAll();
    EXPECT_EQ(gateway->calls, QStringList{QStringLiteral("sendPasswordReset")});
    ASSERT_EQ(Toaster::of(screen).views().size(), 1);
}

TEST_F(AuthScreenTest, AModeChangeClearsTheErrorsAndTheBanner)
{
    start();
    AuthEmailForm* form = openForm();
    gateway->signIn = AuthFailure(QStringLiteral("wrong-password"));
    type(form->emailField(), QStringLiteral("a@b.co"));
    type(form->passwordField(), QStringLiteral("x"));
    input.click(form->submitButton());
    settleAll();
    ASSERT_TRUE(auth->state().error);
    EXPECT_TRUE(qobject_cast<AuthErrorBanner*>(screen->banner()->child()));
    type(form->emailField(), QString());
    input.click(form->submitButton());
    settleAll();
    ASSERT_TRUE(form->emailError());

    // The current mode again does nothing.
    input.click(form->modeSelector()->slotButton(0));
    settleAll();
    EXPECT_TRUE(form->emailError());
    EXPECT_TRUE(auth->state().error);

    signUp(form);
    settleAll();
    EXPECT_EQ(form->mode(), AuthFormMode::register_);
    EXPECT_EQ(form->emailError(), std::nullopt);
    EXPECT_EQ(form->passwordError(), std::nullopt);
    EXPECT_FALSE(auth->state().error);
    EXPECT_EQ(screen->banner()->child(), nullptr);
}

TEST_F(AuthScreenTest, ProviderDoorsFadeWhileAnotherDoorIsBusy)
{
    gateway->browserWaits = true;
    start();
    input.click(screen->googleButton());
    // Within the wait before the sign-in starts, the other doors are already out of reach.
    host.time().advance(250ms);
    EXPECT_TRUE(gateway->calls.isEmpty());
    EXPECT_FALSE(screen->appleButton()->tapEnabled());
    EXPECT_FALSE(screen->emailButton()->isEnabled());
    EXPECT_DOUBLE_EQ(screen->doorOpacity(AuthScreen::Door::apple), AuthScreen::fadedOpacity);
    EXPECT_DOUBLE_EQ(screen->doorOpacity(AuthScreen::Door::google), 1);
    EXPECT_TRUE(screen->googleLight()->isActive());

    host.time().advance(200ms);
    EXPECT_EQ(gateway->calls, QStringList{QStringLiteral("signInWithGoogle")});
    ASSERT_TRUE(auth->state().awaitingBrowser);
    settleAll();
    KitButton* cancel = screen->cancelButton();
    ASSERT_TRUE(cancel);
    input.click(cancel);
    settleAll();
    EXPECT_FALSE(auth->state().awaitingBrowser);
    EXPECT_NE(auth->state().stateType, StateType::loading);
    EXPECT_EQ(screen->browserWait()->child(), nullptr);
    EXPECT_TRUE(screen->googleButton()->tapEnabled());
    EXPECT_TRUE(screen->appleButton()->tapEnabled());
    EXPECT_DOUBLE_EQ(screen->doorOpacity(AuthScreen::Door::apple), 1);
}

TEST_F(AuthScreenTest, AnEmailSignInKeepsItsDoorLit)
{
    start();
    AuthEmailForm* form = openForm();
    delays.hold = true;
    gateway->signIn = AuthAttempt::signedIn;
    type(form->emailField(), QStringLiteral("a@b.co"));
    type(form->passwordField(), QStringLiteral("secret"));
    input.click(form->submitButton());
    host.time().advance(300ms);
    ASSERT_EQ(auth->state().stateType, StateType::loading);
    EXPECT_FALSE(screen->googleButton()->tapEnabled());
    EXPECT_FALSE(screen->appleButton()->tapEnabled());
    EXPECT_DOUBLE_EQ(screen->doorOpacity(AuthScreen::Door::google), AuthScreen::fadedOpacity);
    EXPECT_DOUBLE_EQ(screen->doorOpacity(AuthScreen::Door::apple), AuthScreen::fadedOpacity);
    EXPECT_DOUBLE_EQ(screen->doorOpacity(AuthScreen::Door::email), 1);
    EXPECT_TRUE(form->submitLight()->isActive());
    delays.endAll();
}

TEST_F(AuthScreenTest, TheBannerScrollsIntoViewOncePerNewText)
{
    start();
    AuthEmailForm* form = openForm();
    gateway->signIn = AuthFailure(QStringLiteral("wrong-password"));
    type(form->emailField(), QStringLiteral("a@b.co"));
    type(form->passwordField(), QStringLiteral("x"));
    input.click(form->submitButton());
    settleAll();
    EXPECT_EQ(screen->bannerScrolls(), 1);
    // The same failure again: the error is cleared while the attempt runs, so the text is new again.
    input.click(form->submitButton());
    settleAll();
    EXPECT_EQ(screen->bannerScrolls(), 2);
    // A rebuild with the same text does not scroll.
    host.theme().setTheme(host.theme().theme());
    settleAll();
    EXPECT_EQ(screen->bannerScrolls(), 2);
}

TEST_F(AuthScreenTest, ThePageMayGoWhileTheSubmitWaits)
{
    start();
    AuthEmailForm* form = openForm();
    delays.hold = true;
    type(form->emailField(), QStringLiteral("a@b.co"));
    type(form->passwordField(), QStringLiteral("secret"));
    input.click(form->submitButton());
    host.time().advance(50ms);
    delete screen.data();
    delays.endAll();
    settleAll();
    EXPECT_FALSE(screen);
}

} // namespace
} // namespace qb
