// The sign-in screen driven through its widgets, over the real sign-in controller and a scripted gateway.
#include "core/app/config/app_config.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/links/site_links.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/controllers/make_controller.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_theme_scope.h"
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
#include "features/auth/screens/auth_terms_line.h"
#include "features/auth/screens/auth_unfold.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/borrowed.h"
#include "support/platform/recording_url_opener.h"
#include "support/qt_printers.h"
#include "support/ui/screen/screen_host.h"
#include "support/ui/window_input.h"
#include "toolkit/color_math.h"
#include "toolkit/focus_traversal.h"

#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <iterator>

namespace qb {
namespace {

using namespace std::chrono_literals;

class AuthScreenTest : public ScreenHost {
protected:
    AuthScreen* start()
    {
        auth = AuthStateController::make(sharedApi(), gateway, profile, tokens, borrowed(traces), preferences);
        new AuthScope(&host, auth);
        // Tall enough that the open form needs no scrolling.
        host.resize(900, 1000);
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
        input.key(Qt::Key_Backspace);
        input.typeText(text);
    }
    // Fills in both fields and presses the submit button.
    void submitWith(AuthEmailForm* form, const QString& email, const QString& password)
    {
        type(form->emailField(), email);
        type(form->passwordField(), password);
        input.click(form->submitButton());
    }
    void signUp(AuthEmailForm* form)
    {
        input.click(form->modeSelector()->slotButton(1));
        host.time().advance(300ms);
    }
    void settleAll() { host.time().advance(500ms); }
    // Saves the host's window under `name` where QB_SCREENSHOTS points, for a person to look at.
    void look(const QString& name)
    {
        if (const QByteArray folder = qgetenv("QB_SCREENSHOTS"); !folder.isEmpty())
            host.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
    }

    std::shared_ptr<ScriptedAuthGateway> gateway = std::make_shared<ScriptedAuthGateway>();
    std::shared_ptr<ProfileStateController> profile = makeController<ProfileStateController>(sharedApi());
    std::shared_ptr<AuthStateController> auth;
    QPointer<AuthScreen> screen;
    RecordingUrlOpener urls;
    ServiceOverride<UrlOpener> urlsInstalled{urls};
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
        gateway->calls.clear();
        submitWith(form, QString::fromUtf8(c.email), QString::fromUtf8(c.password));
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
    submitWith(form, QStringLiteral("a@b.co"), QStringLiteral("x"));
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
    // The longer label of the new mode gets its whole width.
    const QList<KitText*> labels = form->submitButton()->findChildren<KitText*>();
    const auto created = std::find_if(labels.begin(), labels.end(), [](const KitText* label) {
        return label->isVisible() && label->text() == QStringLiteral("Create Account");
    });
    ASSERT_NE(created, labels.end());
    EXPECT_GE((*created)->width(), (*created)->sizeHint().width());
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
    // The note follows a theme switch while it shows.
    host.theme().setTheme(AppTheme::of(Brightness::dark, host.theme().theme()->visualDensity));
    settleAll();
    auto* note = screen->browserWait()->child()->findChild<QLabel*>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->palette().color(QPalette::WindowText), AppThemeContext::textMuted(screen).bodySmall.color);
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
    submitWith(form, QStringLiteral("a@b.co"), QStringLiteral("secret"));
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
    submitWith(form, QStringLiteral("a@b.co"), QStringLiteral("x"));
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
    submitWith(form, QStringLiteral("a@b.co"), QStringLiteral("secret"));
    host.time().advance(50ms);
    delete screen.data();
    delays.endAll();
    settleAll();
    EXPECT_FALSE(screen);
}

// What assistive technology reads where the keyboard is.
struct Stop {
    QAccessible::Role role;
    QString name;
    bool disabled = false;
    bool selected = false;
    bool operator==(const Stop&) const = default;
};

void PrintTo(const Stop& stop, std::ostream* out)
{
    *out << "{role " << stop.role << ", \"" << stop.name.toStdString() << "\"" << (stop.disabled ? ", disabled" : "")
         << (stop.selected ? ", selected" : "") << "}";
}

Stop focusedStop()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return {QAccessible::NoRole, QStringLiteral("nothing focused")};
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
    // The terms line keeps the focus while the keyboard moves between its links.
    if (qobject_cast<AuthTermsLine*>(focused) && node->focusChild())
        node = node->focusChild();
    const QAccessible::State state = node->state();
    return {node->role(), node->text(QAccessible::Name), bool(state.disabled), bool(state.selected)};
}

TEST_F(AuthScreenTest, TheKeyboardWalksTheDoorsInReadingOrderAndEachSaysWhatItIs)
{
    using enum QAccessible::Role;
    start();
    const auto walk = [&](QWidget* from, int stops) {
        from->setFocus(Qt::TabFocusReason);
        QList<Stop> read;
        for (int i = 0; i < stops; ++i) {
            read.append(focusedStop());
            input.key(Qt::Key_Tab);
        }
        return read;
    };
    const Stop terms{Link, QStringLiteral("Terms of Service")};
    const Stop privacy{Link, QStringLiteral("Privacy Policy")};
    EXPECT_EQ(walk(screen->googleButton(), 5), (QList<Stop>{{Button, QStringLiteral("Continue with Google")},
                                                            {Button, QStringLiteral("Continue with Apple")},
                                                            {Button, QStringLiteral("Continue with email")},
                                                            terms,
                                                            privacy}));

    // Enter on the e-mail door does what a click does.
    screen->emailButton()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(400ms);
    AuthEmailForm* form = screen->emailForm();
    ASSERT_TRUE(form);
    // The selector is one stop, on the slot of the mode; the arrows move between its slots.
    EXPECT_EQ(walk(screen->googleButton(), 9), (QList<Stop>{{Button, QStringLiteral("Continue with Google")},
                                                            {Button, QStringLiteral("Continue with Apple")},
                                                            {Button, QStringLiteral("Sign in"), false, true},
                                                            {EditableText, QStringLiteral("Email")},
                                                            {EditableText, QStringLiteral("Password")},
                                                            {Button, QStringLiteral("Forgot password?")},
                                                            {Button, QStringLiteral("Sign in")},
                                                            terms,
                                                            privacy}));

    // Right moves to the other slot and Space chooses it; the slot of the mode reads selected.
    form->modeSelector()->slotButton(0)->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Right);
    EXPECT_EQ(focusedStop(), (Stop{Button, QStringLiteral("Sign up")}));
    input.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    settleAll();
    EXPECT_EQ(form->mode(), AuthFormMode::register_);
    EXPECT_EQ(focusedStop(), (Stop{Button, QStringLiteral("Sign up"), false, true}));
    // The slots keep their place in the walk after the change.
    EXPECT_EQ(walk(screen->appleButton(), 6), (QList<Stop>{{Button, QStringLiteral("Continue with Apple")},
                                                           {Button, QStringLiteral("Sign up"), false, true},
                                                           {EditableText, QStringLiteral("Email")},
                                                           {EditableText, QStringLiteral("Password")},
                                                           {Button, QStringLiteral("Create Account")},
                                                           terms}));

    // Enter in Email moves on to Password; Enter in Password sends.
    form->emailField()->editor()->setFocus(Qt::TabFocusReason);
    input.typeText(QStringLiteral("a@b.co"));
    input.key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->passwordField()->editor());
    delays.hold = true;
    input.typeText(QStringLiteral("secret7"));
    // The password is never read out.
    QAccessibleInterface* password = QAccessible::queryAccessibleInterface(form->passwordField()->editor());
    EXPECT_FALSE(password->text(QAccessible::Value).contains(QStringLiteral("secret7")));
    if (QAccessibleTextInterface* text = password->textInterface()) {
        EXPECT_FALSE(text->text(0, text->characterCount()).contains(QStringLiteral("secret7")));
    }
    input.key(Qt::Key_Return);
    host.time().advance(50ms);
    EXPECT_EQ(gateway->calls, QStringList{QStringLiteral("registerWithEmail")});

    // While busy the other doors read disabled.
    ASSERT_EQ(auth->state().stateType, StateType::loading);
    for (QWidget* door : {static_cast<QWidget*>(screen->googleButton()), static_cast<QWidget*>(screen->appleButton()),
                          static_cast<QWidget*>(form->submitButton())})
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(door)->state().disabled) << door->metaObject()->className();
    delays.endAll();
    settleAll();
}

// Keyboard only: each key leaves the focus where the person goes on from, never on the form's container
// or a door that waits.
TEST_F(AuthScreenTest, TheFocusGoesOnWhereEachKeyLeavesIt)
{
    using enum QAccessible::Role;
    gateway->browserWaits = true;
    start();
    const Stop google{Button, QStringLiteral("Continue with Google")};
    const Stop cancel{Button, QStringLiteral("Cancel")};
    const struct {
        const char* step;
        int key;
        Stop focused;
    } steps[] = {
        {"the door opens the form on its mode", Qt::Key_Return, {Button, QStringLiteral("Sign in"), false, true}},
        {"back to the doors", Qt::Key_Backtab, {Button, QStringLiteral("Continue with Apple")}},
        {"", Qt::Key_Backtab, google},
        {"a door that waits for the browser hands over to Cancel", Qt::Key_Return, cancel},
        {"the wait that ends leaves the focus on its door", Qt::Key_Return, google},
    };
    screen->emailButton()->setFocus(Qt::TabFocusReason);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(step.key),
                        step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        host.time().advance(500ms);
        EXPECT_EQ(focusedStop(), step.focused);
        if (step.focused == cancel) {
            // While the doors wait they are no stops; Cancel, below them, is the page's first stop and is read
            // before the form and the terms.
            EXPECT_EQ(FocusTraversal::stopsOf(&host).value(0), screen->cancelButton());
        }
    }
}

// The door's fill covers its whole tap area: the ring reached by Tab is drawn over it, plainly apart from
// both the door and the page.
TEST_F(AuthScreenTest, AProviderDoorReachedByTabShowsItsRingOverItsFill)
{
    start();
    AuthSocialButton* door = screen->googleButton();
    focusAfterAKey(door);
    settleAll();
    ASSERT_TRUE(door->showsFocusOutline());
    const QImage shot = host.grab().toImage();
    const QPoint top = door->mapTo(&host, QPoint(door->width() / 2, 0));
    const QColor ring = shot.pixelColor(top);
    const QColor page = shot.pixelColor(top - QPoint(0, 4));
    const QColor fill(AuthSocialButton::fill);
    EXPECT_EQ(ring.rgb(), KitThemeScope::maybeOf(door)->focusOutlineStyle.color.rgb());
    EXPECT_GE(contrastRatio(ring, fill), 3);
    EXPECT_GE(contrastRatio(ring, page), 3);
    look(QStringLiteral("auth-door-focus-light"));
}

TEST_F(AuthScreenTest, ThePressActionsOfTheProviderDoorsAndCancelDoWhatAClickDoes)
{
    gateway->browserWaits = true;
    start();
    screen->googleButton()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    host.time().advance(400ms);
    EXPECT_EQ(gateway->calls, QStringList{QStringLiteral("signInWithGoogle")});
    ASSERT_TRUE(auth->state().awaitingBrowser);
    settleAll();
    KitButton* cancel = screen->cancelButton();
    ASSERT_TRUE(cancel);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(cancel);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Cancel"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(screen->googleButton())->state().disabled);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settleAll();
    EXPECT_FALSE(auth->state().awaitingBrowser);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(screen->googleButton())->state().disabled);
}

TEST_F(AuthScreenTest, TheTermsLinksOpenTheirPagesFromTheKeyboardAndForAssistiveTechnology)
{
    start();
    AuthTermsLine* line = qobject_cast<AuthTermsLine*>(screen->termsLine());
    ASSERT_TRUE(line);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(line);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->text(QAccessible::Name), QStringLiteral("Terms of Service"));
    EXPECT_EQ(node->child(1)->role(), QAccessible::Link);
    node->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settleAll();
    screen->emailButton()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Tab);
    input.key(Qt::Key_Return);
    settleAll();
    EXPECT_EQ(urls.opened(), (QList<QUrl>{SiteLinks::privacyPolicy(), SiteLinks::termsOfService()}));
}

// Where the line itself takes the pointer as over the link `href`: the points of its words, probed
// every other pixel.
QList<QPoint> pointsOverLink(AuthTermsLine* line, const QString& href)
{
    QString hovered;
    const QMetaObject::Connection watch =
        QObject::connect(line, &QLabel::linkHovered, [&](const QString& link) { hovered = link; });
    QList<QPoint> points;
    for (int y = 0; y < line->height(); y += 2) {
        for (int x = 0; x < line->width(); x += 2) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(line->mapToGlobal(QPoint(x, y))), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(line, &move);
            if (hovered == href)
                points.append(QPoint(x, y));
        }
    }
    QObject::disconnect(watch);
    QMouseEvent away(QEvent::MouseMove, QPointF(-1, -1), QPointF(line->mapToGlobal(QPoint(-1, -1))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &away);
    return points;
}

template <class T> std::string described(const T& value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text.toStdString();
}

QRect boundsOf(const QList<QPoint>& points)
{
    QRect bounds;
    for (const QPoint point : points)
        bounds |= QRect(point, QSize(1, 1));
    return bounds;
}

// A link reached by Tab is ringed around its own words, one ring per line it takes, inside the line; a
// press of the pointer takes the ring away.
TEST_F(AuthScreenTest, ATermsLinkReachedByTabIsRingedAroundItsWordsOnEachOfItsLines)
{
    const struct {
        const char* name;
        int hostWidth;
        int termsLines;
        int privacyLines;
    } widths[] = {
        {"wide: Privacy Policy wraps", 900, 1, 2},
        {"narrow: neither link wraps", 340, 1, 1},
        {"narrower: Terms of Service wraps", 300, 2, 1},
    };
    start();
    AuthTermsLine* line = qobject_cast<AuthTermsLine*>(screen->termsLine());
    ASSERT_TRUE(line);
    const QString hrefs[] = {QString::fromLatin1(AuthTermsLine::termsHref),
                             QString::fromLatin1(AuthTermsLine::privacyHref)};
    for (const auto& width : widths) {
        SCOPED_TRACE(width.name);
        host.resize(width.hostWidth, 1000);
        settleAll();
        screen->emailButton()->setFocus(Qt::TabFocusReason);
        for (int link = 0; link < AuthTermsLine::linkCount; ++link) {
            SCOPED_TRACE(hrefs[link].toStdString());
            input.key(Qt::Key_Tab);
            ASSERT_EQ(line->focusedLink(), link);
            EXPECT_TRUE(KeyboardFocus::shownOn(line));
            const QList<QPoint> words = pointsOverLink(line, hrefs[link]);
            ASSERT_FALSE(words.isEmpty());
            look(QStringLiteral("auth-terms-ring-%1-%2").arg(width.hostWidth).arg(hrefs[link]));
            const QList<QRectF> boxes = line->outlineBoxes();
            EXPECT_EQ(boxes.size(), link == 0 ? width.termsLines : width.privacyLines);
            QList<QPoint> bare;
            std::ranges::copy_if(words, std::back_inserter(bare), [&](QPoint word) {
                return std::ranges::none_of(boxes, [&](const QRectF& box) { return box.contains(word); });
            });
            EXPECT_TRUE(bare.isEmpty()) << bare.size() << " points of the words outside every ring, as "
                                        << described(bare.value(0));
            for (const QRectF& box : boxes) {
                EXPECT_TRUE(QRectF(line->rect()).contains(box)) << described(box) << " leaves the line";
                // Hugging the words: a few pixels about the part of them it holds.
                QList<QPoint> held;
                std::ranges::copy_if(words, std::back_inserter(held), [&](QPoint word) { return box.contains(word); });
                EXPECT_TRUE(QRectF(boundsOf(held).adjusted(-8, -6, 8, 6)).contains(box))
                    << described(box) << " strays from " << described(boundsOf(held));
            }
            // Assistive technology finds the link where its words are, not over the whole line.
            const QRect read = QAccessible::queryAccessibleInterface(line)->child(link)->rect();
            const QRect whole(line->mapToGlobal(QPoint(0, 0)), line->size());
            EXPECT_TRUE(whole.contains(read)) << described(read);
            EXPECT_NE(read, whole);
            EXPECT_TRUE(read.contains(line->mapToGlobal(boundsOf(words).topLeft())) &&
                        read.contains(line->mapToGlobal(boundsOf(words).bottomRight())))
                << described(read) << " misses " << described(boundsOf(words));
        }
        const QPoint onTerms = input.pointOf(line, pointsOverLink(line, hrefs[0]).first());
        input.press(onTerms);
        EXPECT_FALSE(KeyboardFocus::shownOn(line));
        EXPECT_TRUE(line->outlineBoxes().isEmpty());
        input.release(onTerms);
        settleAll();
        EXPECT_TRUE(line->outlineBoxes().isEmpty()) << "a ring after a click";
        // Tab from the clicked link to the other stays in the line: the key shows the ring all the same.
        input.key(Qt::Key_Tab);
        EXPECT_EQ(line->focusedLink(), 1);
        EXPECT_TRUE(KeyboardFocus::shownOn(line));
        EXPECT_FALSE(line->outlineBoxes().isEmpty());
    }
}

TEST_F(AuthScreenTest, WhatTheMockBackEndCannotShowLooksRightInBothLanguagesAndThemes)
{
    // The glyphs of the e-mail door and of the banner come from the application's icon font.
    ASSERT_TRUE(AppFonts::registerAll());
    AppConfig config = AppConfig::current();
    config.supportEmail = QStringLiteral("help@quillbay.test");
    ServiceOverride<AppConfig> configured{config};
    gateway->browserWaits = true;
    start();
    for (const bool russianDark : {false, true}) {
        const QString tag = russianDark ? QStringLiteral("ru-dark") : QStringLiteral("en-light");
        if (russianDark) {
            host.theme().setTheme(AppTheme::of(Brightness::dark, host.theme().theme()->visualDensity));
            host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
            screen = open(new AuthScreen);
        }
        settleAll();
        look(QStringLiteral("signin-idle-") + tag);
        input.click(screen->googleButton());
        host.time().advance(1000ms);
        ASSERT_TRUE(auth->state().awaitingBrowser);
        EXPECT_TRUE(screen->googleLight()->sweeping());
        EXPECT_FALSE(screen->appleLight()->sweeping());
        look(QStringLiteral("signin-browser-wait-") + tag);
        input.click(screen->cancelButton());
        settleAll();

        gateway->browserWaits = false;
        gateway->signIn = AuthFailure(QStringLiteral("network-request-failed"));
        input.click(screen->appleButton());
        settleAll();
        ASSERT_TRUE(qobject_cast<AuthErrorBanner*>(screen->banner()->child()));
        EXPECT_FALSE(screen->appleLight()->sweeping());
        look(QStringLiteral("signin-network-error-") + tag);

        // The back end refuses the new session: the account is suspended for a while.
        gateway->signIn = AuthAttempt::signedIn;
        script("POST", "/api/auth/v1/introspect", 403,
               R"({"type":"about:blank","status":403,"code":"ACCOUNT_SUSPENDED","detail":"Suspended",)"
               R"("rule":"spam","until":"2026-03-09T12:00:00Z"})");
        AuthEmailForm* form = openForm();
        submitWith(form, QStringLiteral("a@b.co"), QStringLiteral("secret"));
        settleAll();
        ASSERT_TRUE(qobject_cast<AuthErrorBanner*>(screen->banner()->child()));
        look(QStringLiteral("signin-suspended-") + tag);

        signUp(form);
        submitWith(form, QString(), QString());
        settleAll();
        ASSERT_TRUE(form->emailError() && form->passwordError());
        look(QStringLiteral("signin-register-errors-") + tag);
        gateway->browserWaits = true;
    }
}

} // namespace
} // namespace qb
